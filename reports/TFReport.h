#pragma once
// The report module: the three work tables, the two report components with
// their variable handlers, and the composite report that joins them. It is
// never shown; the first report command creates it and it lives until the
// end of the run.
#include "reports/ReportEngine.h"

#include <memory>

namespace zorel::data {
class Database;
class Table;
struct ReportData;
} // namespace zorel::data
namespace zorel::survey {
struct SurveyState;
}

namespace zorel::reports {

struct ReportState;

// What the variable handlers read: the report state, the last adjustment and
// computation, the report-data texts (read at the moment the engine asks)
// and the Point view (walked by "Отн").
struct ReportSources {
    ReportState* state = nullptr;
    const survey::SurveyState* survey = nullptr;
    const data::ReportData* reportData = nullptr;
    data::Table* points = nullptr;
};

struct TFReport {
    // Points the work tables at the data directory of db (the cursors stay
    // closed until a command opens them).
    explicit TFReport(data::Database& db);
    ~TFReport();

    std::unique_ptr<data::Table> Table11; // Sresult.DB, summary rows
    std::unique_ptr<data::Table> Table4;  // result.db, boundary rows
    std::unique_ptr<data::Table> Table3;  // urav.DB, adjustment rows
    bool table11Open = false, table4Open = false, table3Open = false;

    Report FastRep1{"FastRep1"};
    Report FastRep2{"FastRep2"};
    CompositeReport Composite;

    ReportSources sources;

    // Opening reads the table's rows; closing forgets the view.
    void openTable(data::Table& t);
    void closeTable(data::Table& t);

    // Variables of "report.frf", "urav.frf" and "akt.frf". Names are matched
    // exactly, with letter case; any other name leaves the slot as it is.
    void FastRep1GetValue(const std::string& name, ReportValue& value);
    // Variables of "report1.frf": "Номер" (then counted on), "Площадь", "Выч".
    void FastRep2GetValue(const std::string& name, ReportValue& value);
    // "Номер" starts again at 1 in every document.
    void FastRep2BeginDoc();
};

} // namespace zorel::reports
