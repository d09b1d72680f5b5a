// Commands of the report layer for zorel-cli and the window: the three
// documents, the settings of the report data, and the template files the
// program writes into a data directory that lacks them.
#include "session/ReportCommands.h"

#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "data/Schema.h"
#include "reports/BuiltinTemplates.h"
#include "reports/ReportEngine.h"
#include "session/Commands.h"
#include "session/Session.h"

#include <iostream>

namespace zorel::session {

// Built fresh on every call, so a viewer swapped into s.reports beforehand is the one the context
// receives.
reports::ReportContext reportContext(Session& s) {
    return reports::ReportContext{s.dataDir, s.ui,      *s.db,           *s.points, *s.headers,
                                  *s.refs,   s.params,  s.reportData,    s.editor,  s.survey,
                                  s.plan.sg, s.reports, s.reports.viewer};
}

namespace {

// Used by the run functions below, which the window calls directly rather than through runCommand.
// The transaction lasts for the whole report call.
template <class Fn> reports::ReportOutcome inTransaction(Session& s, Fn fn) {
    data::Transaction tx(*s.db);
    auto ctx = reportContext(s);
    return fn(ctx);
}

CmdStatus reportCmd(Session& s, const std::vector<std::string>& a) {
    const std::string& kind = a[0];
    // An unknown kind throws here, before the viewer is swapped, so the session's viewer is
    // untouched.
    reports::ReportOutcome (*fn)(reports::ReportContext&) = nullptr;
    if (kind == "summary") {
        fn = reports::M24Click;
    } else if (kind == "description") {
        fn = reports::N14Click;
    } else if (kind == "act") {
        fn = reports::N31Click;
    } else {
        throw ZorelError("Неизвестный отчет: " + kind + " (summary, description, act)");
    }
    reports::PdfFileViewer pdf(a[1]);
    // The PDF viewer is a local object, so the previous viewer is put back on both the normal and
    // the throwing path. Otherwise s.reports.viewer would keep a pointer to it after return.
    reports::ReportViewer* saved = s.reports.viewer;
    s.reports.viewer = &pdf;
    reports::ReportOutcome out;
    try {
        auto ctx = reportContext(s);
        out = fn(ctx);
    } catch (...) {
        s.reports.viewer = saved;
        throw;
    }
    s.reports.viewer = saved;
    if (out == reports::ReportOutcome::NotRun) {
        std::cerr << "zorel-cli: report " << kind
                  << ": the current traverse is not the one the report belongs to"
                     " (last computed, or last adjusted for the description); nothing written\n";
    }
    // Shown counts as completed. NotRun and every other outcome count as a stop; only NotRun
    // prints the explanation.
    return out == reports::ReportOutcome::Shown ? CmdStatus::Completed : CmdStatus::StoppedOnInput;
}

// Sets a text field of the traverse header of the current point; when the
// current point has no header, one is created for the case and traverse of
// the main window's fields.
bool setHeaderField(Session& s, const char* field, const std::string& value) {
    // With a current header, the field is written to that record and posted, and nothing else
    // changes.
    if (!s.headers->isEmpty()) {
        s.headers->setField(field, value);
        s.headers->post();
        return true;
    }
    int nd = 0, nh = 0;
    // Without a header, both the case and the traverse field must be whole numbers. Otherwise the
    // setter returns false and `set` reports an unacceptable value.
    if (!parseInteger(s.editor.caseText, nd) || !parseInteger(s.editor.traverseText, nh)) {
        return false;
    }
    auto h = s.db->openTable(data::headerTableDef());
    // Example: case "3" and traverse "7" give the filter "Nd='3' and Nh='7'". A new record is
    // appended only when no header matches.
    h->setFilter("Nd='" + std::to_string(nd) + "' and Nh='" + std::to_string(nh) + "'");
    if (h->isEmpty()) {
        h->append();
        h->setField("Nd", nd);
        h->setField("Nh", nh);
    }
    h->setField(field, value);
    h->post();
    // The session's header detail is invalidated, so it reads the record written through the
    // separate table.
    s.headers->invalidate();
    return true;
}

} // namespace

reports::ReportOutcome runSummaryTable(Session& s) {
    return inTransaction(s, reports::M24Click);
}
reports::ReportOutcome runAdjustmentDescription(Session& s) {
    return inTransaction(s, reports::N14Click);
}
reports::ReportOutcome runAct(Session& s) {
    return inTransaction(s, reports::N31Click);
}

void registerReportCommands() {
    registerCommand({"report", 2, 2, "report summary|description|act FILE.pdf",
                     "prepare the summary table, the description of the adjusted traverse or the "
                     "act as the menu command does, and write it as PDF",
                     reportCmd});

    // Builds a setter for one ReportData text member from a pointer to member. Every such setter
    // accepts any text, empty included.
    auto odText = [](std::string data::ReportData::*member) {
        return [member](Session& s, const std::string& v) {
            s.reportData.*member = v;
            return true;
        };
    };
    registerSetting("compiled-by", "\"Составил:\" (od.ini line 1)",
                    odText(&data::ReportData::compiledBy));
    registerSetting("committee", "\"Название земельного комитета:\" (od.ini line 2)",
                    odText(&data::ReportData::committee));
    registerSetting("approver-position", "approver's position for the act (od.ini line 3)",
                    odText(&data::ReportData::approverPosition));
    registerSetting("approver-name", "approver's surname and initials (od.ini line 4)",
                    odText(&data::ReportData::approverName));

    auto header = [](const char* field) {
        // The field name is captured as a pointer, so it must outlive the setter; the names given
        // below are string literals.
        return [field](Session& s, const std::string& v) { return setHeaderField(s, field, v); };
    };
    registerSetting("owner", "\"Владелец:\" of the current traverse header (Zem_p)",
                    header("Zem_p"));
    registerSetting("address", "\"Адрес:\" of the current traverse header (Adr)", header("Adr"));
    registerSetting("checked-by", "\"Проверил:\" of the current traverse header (Prov)",
                    header("Prov"));
    registerSetting("plot-number", "\"№ Участка:\" of the current traverse header (N_uch)",
                    header("N_uch"));
    registerSetting("boundaries", "\"ОПИСАНИЕ ГРАНИЦ\" of the current traverse header (Gran)",
                    header("Gran"));

    // Each template's name becomes a data file whose bytes are the template's text, copied into
    // the callback.
    for (const auto& [name, text] : reports::builtinTemplates()) {
        registerDataFile(std::string(name), [text] { return std::string(text); });
    }
}

} // namespace zorel::session
