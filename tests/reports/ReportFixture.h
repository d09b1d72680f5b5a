#pragma once
// A session on a fresh data directory with the report commands registered,
// a recording message box and a viewer that keeps what it was shown.
#include "common/NumberFormat.h"
#include "common/Ui.h"
#include "data/Table.h"
#include "reports/ReportEngine.h"
#include "reports/ReportState.h"
#include "session/ReportCommands.h"
#include "session/Session.h"
#include "tests/data/TempDir.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace zorel::reports::test {

class RecordingViewer : public ReportViewer {
public:
    void show(PreparedDocument& doc) override { shown.push_back(doc); }
    std::vector<PreparedDocument> shown;
};

using Fields = std::initializer_list<std::pair<const char*, data::Value>>;

inline void addRecord(data::Table& t, Fields fields) {
    t.append();
    for (const auto& [name, v] : fields) {
        t.setField(name, v);
    }
    t.post();
}

// One row of a work table as texts, in field order; empty fields as "".
inline std::vector<std::string> rowTexts(const data::Table& t) {
    std::vector<std::string> out;
    for (const auto& f : t.def().fields) {
        out.push_back(t.asString(f.name));
    }
    return out;
}

inline std::vector<std::vector<std::string>> allRows(data::Table& t) {
    std::vector<std::vector<std::string>> rows;
    t.setFilter("");
    for (t.first(); !t.eof(); t.next()) {
        rows.push_back(rowTexts(t));
    }
    return rows;
}

class ReportFixture : public ::testing::Test {
protected:
    ReportFixture() : s(dir.path, ui) {
        setDecimalSeparator('.');
        s.reports.viewer = &viewer;
    }
    ~ReportFixture() override { s.reports.viewer = nullptr; }

    // Chooses case and traverse and puts the Point view on its traverse points.
    void select(int nd, int nh) {
        s.editor.caseText = std::to_string(nd);
        s.editor.traverseText = std::to_string(nh);
        s.points->setFilter("ND='" + s.editor.caseText + "' and NH='" + s.editor.traverseText +
                            "' and T='t'");
    }

    TempDir dir;
    RecordingUi ui;
    RecordingViewer viewer;
    session::Session s;
};

} // namespace zorel::reports::test
