#pragma once
// The state that the commands of the program share: what the main window
// holds for the whole run. It needs no window, so zorel-cli and the tests run
// the same commands on it as the window does.
#include "common/Ui.h"
#include "data/Database.h"
#include "data/Params.h"
#include "data/Table.h"
#include "drawing/Drawing.h"
#include "plan/PlanState.h"
#include "reports/ReportState.h"
#include "survey/EditorState.h"
#include "survey/SurveyState.h"

#include <filesystem>
#include <memory>

namespace zorel::session {

struct Session {
    // Opens the tables in dataDir (creating missing ones) and writes the
    // program's own files (north arrow, templates, help) into a data
    // directory that lacks them. Does not read od.ini: the window does that
    // when it creates the report-data dialog, zorel-cli at start.
    Session(std::filesystem::path dataDir, UiServices& ui);
    ~Session();

    std::filesystem::path dataDir;
    UiServices& ui;

    std::unique_ptr<data::Database> db;
    std::unique_ptr<data::Table> points;  // angle.DB: the Point view
    std::unique_ptr<data::Table> headers; // angle_2.DB, detail of the current point
    std::unique_ptr<data::Table> refs;    // kroki.DB, unfiltered

    data::Params params;
    data::ReportData reportData;
    survey::EditorState editor;
    survey::SurveyState survey;
    drawing::Drawing drawing;
    plan::PlanState plan;
    reports::ReportState reports;

    // Closes and reopens the tables (after writing what is committed).
    void reopenTables();
};

// Writes the program's own files into dir where they are missing.
void installDataFiles(const std::filesystem::path& dir);

} // namespace zorel::session
