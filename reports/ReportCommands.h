#pragma once
// The three report commands of the main window, without a window: each fills
// its work tables, loads its template and shows the document through the
// viewer of the context.
//
//   M24Click  "Сводная таблица"                  report.frf + report1.frf
//   N14Click  "Описание уравненных ходов"        urav.frf
//   N31Click  "Акт установления и согласования"  akt.frf
#include <filesystem>

namespace zorel {
class UiServices;
}
namespace zorel::data {
class Database;
class Table;
struct Params;
struct ReportData;
} // namespace zorel::data
namespace zorel::survey {
struct EditorState;
struct SurveyState;
} // namespace zorel::survey
namespace zorel::plan {
struct SideTable;
}

namespace zorel::reports {

struct ReportState;
class ReportViewer;

// Everything a report command reads and writes, owned by the caller (the
// session of the window or of zorel-cli).
struct ReportContext {
    std::filesystem::path dataDir; // where the templates are
    UiServices& ui;
    data::Database& db;
    data::Table& points;  // the Point view
    data::Table& headers; // traverse header of the current point
    data::Table& refs;    // reference points, unfiltered
    const data::Params& params;
    const data::ReportData& reportData;
    const survey::EditorState& editor; // case and traverse fields
    const survey::SurveyState& survey;
    const plan::SideTable& sg;
    ReportState& state;
    ReportViewer* viewer = nullptr; // nothing is shown while null
};

enum class ReportOutcome {
    NotRun,          // the precondition did not hold: nothing happened
    TemplateMissing, // a template could not be read: its message was shown
    PrepareFailed,   // the engine could not prepare: its message was shown
    Shown,           // the document was prepared and shown
};

// "Сводная таблица", for the traverse last computed by "Расчет и построение".
ReportOutcome M24Click(ReportContext& ctx);
// "Описание уравненных ходов", for the traverse last adjusted.
ReportOutcome N14Click(ReportContext& ctx);
// "Акт установления и согласования", for the traverse last computed.
ReportOutcome N31Click(ReportContext& ctx);

// Template file names.
inline constexpr const char* kSummaryTemplate = "report.frf";
inline constexpr const char* kBoundaryTemplate = "report1.frf";
inline constexpr const char* kAdjustmentTemplate = "urav.frf";
inline constexpr const char* kActTemplate = "akt.frf";

} // namespace zorel::reports
