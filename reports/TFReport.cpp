/*
 * Builds the report module. The three work tables are opened from the database, and both reports
 * get all three under the same data-source names. The reports' variable and begin-document
 * callbacks are routed to the module's own handlers. The handlers read everything through sources
 * and dereference its pointers without checks, so those pointers must be set before any report is
 * prepared. The "Номер" counter lives in ReportState rather than in the module.
 */
#include "reports/TFReport.h"

#include "data/Database.h"
#include "data/Params.h"
#include "data/Schema.h"
#include "data/Table.h"
#include "reports/ReportState.h"
#include "reports/Variables.h"
#include "survey/SurveyState.h"

namespace zorel::reports {

TFReport::TFReport(data::Database& db)
    : Table11(db.openTable(data::summaryTableDef())),
      Table4(db.openTable(data::boundaryTableDef())),
      Table3(db.openTable(data::adjustmentTableDef())) {
    // Registering every table on both reports lets either template name any of the three sources.
    for (Report* r : {&FastRep1, &FastRep2}) {
        r->setDataSet("frDBDataSet1", Table11.get());
        r->setDataSet("frDBDataSet2", Table4.get());
        r->setDataSet("frDBDataSet3", Table3.get());
    }
    // The lambdas capture this, so the reports call back into the module that owns them.
    FastRep1.onGetValue = [this](const std::string& n, ReportValue& v) { FastRep1GetValue(n, v); };
    FastRep2.onGetValue = [this](const std::string& n, ReportValue& v) { FastRep2GetValue(n, v); };
    FastRep2.onBeginDoc = [this] { FastRep2BeginDoc(); };
}

TFReport::~TFReport() = default;

void TFReport::openTable(data::Table& t) {
    // Clearing the filter makes a band walk every row of the table.
    t.setFilter("");
    (&t == Table11.get() ? table11Open : &t == Table4.get() ? table4Open : table3Open) = true;
}

void TFReport::closeTable(data::Table& t) {
    // Pending changes are posted before the table is marked closed.
    t.post();
    (&t == Table11.get() ? table11Open : &t == Table4.get() ? table4Open : table3Open) = false;
}

void TFReport::FastRep1GetValue(const std::string& name, ReportValue& value) {
    const ReportState& st = *sources.state;
    const survey::SurveyState& sv = *sources.survey;
    // Names are compared exactly. A name that matches no branch leaves value as the caller passed
    // it.
    if (name == "Выч") {
        value = st.compiledByText;
    } else if (name == "Кол-во") {
        value = st.pointCountText;
    } else if (name == "Руководитель") {
        value = sources.reportData->approverPosition;
    } else if (name == "ФИО") {
        value = sources.reportData->approverName;
    } else if (name == "Площадь") {
        value = sv.areaText;
    } else if (name == "У_нев") {
        value = angularMisclosureText(sv.angularMisclosure);
    } else if (name == "Д_нев") {
        value = allowableMisclosureText(sv.allowableAngularMisclosure);
    } else if (name == "Фх") {
        value = centimetresText(sv.misclosureX);
    } else if (name == "Фу") {
        value = centimetresText(sv.misclosureY);
    } else if (name == "Лин") {
        value = centimetresText(sv.linearMisclosure);
    } else if (name == "Отн") {
        // Walks the Point view that is current while the report is prepared.
        auto r = relativeMisclosure(data::sumDB(*sources.points, "Rast"), sv.linearMisclosure);
        if (const auto* n = std::get_if<std::int64_t>(&r)) {
            value = *n;
        } else {
            value = std::get<std::string>(r);
        }
    }
}

void TFReport::FastRep2GetValue(const std::string& name, ReportValue& value) {
    ReportState& st = *sources.state;
    if (name == "Номер") {
        // Each request returns the current number and then advances it. After FastRep2BeginDoc
        // sets 1, a band that asks once per row numbers its rows 1, 2, 3…
        value = static_cast<std::int64_t>(st.rowNumber);
        ++st.rowNumber;
    } else if (name == "Площадь") {
        value = sources.survey->areaText;
    } else if (name == "Выч") {
        value = st.compiledByText;
    }
}

void TFReport::FastRep2BeginDoc() {
    sources.state->rowNumber = 1;
}

} // namespace zorel::reports
