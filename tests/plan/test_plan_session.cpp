// The plan through the session: "Расчет и построение" ending with the plan,
// the other contours, the scale field, the scheme command, the report data
// and the sheet saved as a drawing file and as a PDF printable at scale.
#include "../data/TempDir.h"
#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/Ui.h"
#include "data/Table.h"
#include "plan/Scheme.h"
#include "session/Commands.h"
#include "session/PlanCommands.h"
#include "session/Session.h"
#include "session/SurveyCommands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

namespace zorel::session {
namespace {

using drawing::ObjectKind;

struct PlanSessionTest : ::testing::Test {
    TempDir dir;
    RecordingUi ui;
    std::unique_ptr<Session> s;

    PlanSessionTest() {
        // The comma separator is set before the session is built, so that assertions can compare
        // texts such as "100,00 кв.м." and "10,00" exactly.
        setDecimalSeparator(',');
        s = std::make_unique<Session>(dir.path, ui);
        auto& p = *s->points;
        // Nd is always 1. Cont and Par are written only when given, so the two traverse rows have
        // neither field and the plot rows have no Cont.
        auto add = [&](int nh, int name, const char* t, std::optional<int> cont,
                       std::optional<int> par, double x, double y) {
            p.append();
            p.setField("Nd", 1);
            p.setField("Nh", nh);
            p.setField("Name", name);
            p.setField("T", t);
            if (cont)
                p.setField("Cont", *cont);
            if (par)
                p.setField("Par", *par);
            p.setField("X", x);
            p.setField("Y", y);
            p.post();
        };
        // Only these two rows have T "t", so only they survive the traverse filter. The hanging
        // rows point to them through Par 1 or 2.
        add(1, 1, "t", {}, {}, 1000, 1000);
        add(1, 2, "t", {}, {}, 1000, 1050);
        // The plot (no contour): a square of side 10 m, west edge at Y 1010.
        add(1, 11, "", {}, 1, 1020, 1010);
        add(1, 12, "", {}, 1, 1020, 1020);
        add(1, 13, "", {}, 2, 1010, 1020);
        add(1, 14, "", {}, 2, 1010, 1010);
        // Contour 1 (three points), contour 2 (one point), contour 4.
        add(1, 21, "", 1, 2, 1030, 1030);
        add(1, 22, "", 1, 2, 1030, 1040);
        add(1, 23, "", 1, 2, 1035, 1035);
        add(1, 31, "", 2, 2, 1040, 1040);
        add(1, 41, "", 4, 2, 1050, 1050);
        // The header row is written through a table opened straight on the database, and the
        // session's headers view is then invalidated before any command reads it.
        auto h = s->db->openTable(data::headerTableDef());
        h->append();
        h->setField("Nd", 1);
        h->setField("Nh", 1);
        h->setField("Ish1", "101");
        h->setField("Ish2", "102");
        h->setField("Xa", 990.0);
        h->setField("Ya", 990.0);
        h->setField("Xb", 995.0);
        h->setField("Yb", 1000.0);
        h->setField("Prov", "Петров");
        h->setField("N_uch", "47");
        h->setField("Zem_p", "Иванов");
        h->setField("Adr", "ул. Садовая");
        h->setField("Gran", "по забору");
        h->post();
        s->headers->invalidate();
        s->reportData.compiledBy = "Кузнецова";
        s->reportData.committee = "Комитет";
        // The traverse is selected before the log is cleared, so each test sees only the messages
        // its own commands produce.
        selectTraverse(*s, "1", "1");
        ui.clear();
    }

    // Each test goes through the same lookup and runCommand path by command name. The arguments
    // are passed as given.
    CmdStatus run(const std::string& name, std::vector<std::string> args = {}) {
        const CommandInfo* c = findCommand(name);
        EXPECT_NE(c, nullptr) << name;
        return runCommand(*s, *c, args);
    }
    // Settings go through the "set" command as "key=value". An ASSERT inside this void helper
    // returns from the helper only, not from the calling test.
    void set(const std::string& kv) { ASSERT_EQ(run("set", {kv}), CmdStatus::Completed); }
    // Only Text objects on layer 0 are collected, in drawing order. hasText then needs an exact
    // match, so "1:500" does not match "Масштаб: 1:500".
    std::vector<std::string> texts() const {
        std::vector<std::string> v;
        for (const auto& o : s->drawing.layers().layer(0).objects())
            if (o->kind() == ObjectKind::Text)
                v.push_back(static_cast<const drawing::TTextObject&>(*o).text());
        return v;
    }
    bool hasText(const std::string& t) const {
        auto v = texts();
        return std::find(v.begin(), v.end(), t) != v.end();
    }
};

// The command runs through the shell, and its whole stdout is read in 4096-byte chunks. If popen
// fails, the result is empty and the find-based expectations fail instead of crashing.
std::string readCommand(const std::string& cmd) {
    std::string out;
    if (FILE* f = popen(cmd.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0)
            out.append(buf, n);
        pclose(f);
    }
    return out;
}

TEST_F(PlanSessionTest, ComputeEndsWithThePlanAndTheOtherContours) {
    s->drawing.addLine({1, 1}, {2, 2}); // the plan replaces it
    set("leading=");
    ASSERT_EQ(run("compute"), CmdStatus::Completed);
    EXPECT_TRUE(s->plan.planShown);
    EXPECT_FALSE(s->plan.drawingHidden);
    EXPECT_EQ(s->plan.editTool, plan::ToolMagnifier);
    EXPECT_EQ(s->survey.areaText, "100,00 кв.м.");
    // After compute, the point view is left on case 1, traverse 1 and T 't'.
    EXPECT_EQ(s->points->filter(), "ND='1' and NH='1' and T='t'");
    // Row 0 comes before the sides. The four plot points fill rows 1 to 4, and the last side,
    // 14-11, closes the outline back to the first point.
    ASSERT_EQ(s->plan.sg.rowCount(), 5);
    EXPECT_EQ(s->plan.sg.rows[4][0], "14-11");
    // The numbers of the plot, of contours 1 and 2; contour 4 follows a gap.
    for (const char* n : {"11", "14", "21", "23", "31", "100,00 кв.м.", "1:500"})
        EXPECT_TRUE(hasText(n)) << n;
    EXPECT_FALSE(hasText("41"));
    // Plot point 12 lies 10 m east of the westernmost: sheet x 65.
    for (const auto& o : s->drawing.layers().layer(0).objects()) {
        if (o->kind() == ObjectKind::Text &&
            static_cast<const drawing::TTextObject&>(*o).text() == "12") {
            // Geodetic Y runs along sheet x. Point 12's Y is 10 m past 11's, and at 1:500
            // (planScale 2, 2 mm per metre) that is 20 mm, which puts the western edge at x 45
            // with a 0.3 mm tolerance.
            EXPECT_NEAR(s->drawing.sheetPoints(*o)[0].x, 65, 0.3);
        }
    }
}

TEST_F(PlanSessionTest, PlanPageIsShownAndWholeAfterEachBuild) {
    int pageShown = 0, wholePage = 0;
    bool hiddenWhileBuilt = false;
    s->plan.showPlanPage = [&] { ++pageShown; };
    s->plan.showWholePage = [&] {
        ++wholePage;
        // drawingHidden is captured at the moment the whole page is shown. This proves the drawing
        // is still hidden then and is unhidden only afterwards.
        hiddenWhileBuilt = s->plan.drawingHidden;
    };
    ASSERT_EQ(run("compute"), CmdStatus::Completed);
    EXPECT_EQ(pageShown, 1);
    EXPECT_EQ(wholePage, 1);
    EXPECT_TRUE(hiddenWhileBuilt);
    EXPECT_FALSE(s->plan.drawingHidden);
    ASSERT_EQ(run("scheme"), CmdStatus::Completed);
    EXPECT_EQ(pageShown, 2);
    EXPECT_EQ(wholePage, 2);
    // A traverse without hanging points: the command ends early, the plan
    // page is not shown, the whole page and PlanShown still follow.
    s->plan.planShown = false;
    // No point row has Nh 9.
    selectTraverse(*s, "1", "9");
    ASSERT_EQ(run("compute"), CmdStatus::Completed);
    EXPECT_EQ(pageShown, 2);
    EXPECT_EQ(wholePage, 3);
    EXPECT_TRUE(s->plan.planShown);
}

TEST_F(PlanSessionTest, MovingAPointRebuildsThePlan) {
    ASSERT_EQ(run("compute"), CmdStatus::Completed);
    // Row 1 is side 11-12, from (1020, 1010) to (1020, 1020): 10 m.
    EXPECT_EQ(s->plan.sg.rows[1][1], "10,00");
    // planShown is cleared so the check below shows that the move itself rebuilt the plan.
    s->plan.planShown = false;
    // Point 12 moves 5 m further along the line from 11 through 12.
    ASSERT_EQ(run("move-point", {"12", "11", "5"}), CmdStatus::Completed) << ui.messages().size();
    EXPECT_EQ(s->plan.sg.rows[1][0], "11-12");
    // The old 10 m plus the 5 m move gives 15,00.
    EXPECT_EQ(s->plan.sg.rows[1][1], "15,00");
    EXPECT_TRUE(hasText("15,00"));
    EXPECT_TRUE(s->plan.planShown);
}

TEST_F(PlanSessionTest, LeadingContourTwoDrawsTheOthersAsOutlines) {
    set("leading=2");
    ASSERT_EQ(run("compute"), CmdStatus::Completed);
    EXPECT_EQ(s->plan.sg.rowCount(), 2); // the one point of contour 2
    // A contour of a single point gives one side running from that point back to itself.
    EXPECT_EQ(s->plan.sg.rows[1][0], "31-31");
    for (const char* n : {"11", "14", "21", "31"})
        EXPECT_TRUE(hasText(n)) << n;
    EXPECT_FALSE(hasText("41"));
}

TEST_F(PlanSessionTest, ScaleSettingAndScaleMenu) {
    struct Row {
        const char* text;
        double planScale;
    };
    // The rows run in order, and each depends on the one before. 1:750 changes scaleText but
    // leaves planScale at the 0.04 set by 1:25000, and 1:300 is compared exactly with 3.333333,
    // not with 1000/300.
    const Row rows[] = {{"1:100", 10},    {"1:300", 3.333333}, {"1:500", 2},
                        {"1:1000", 1},    {"1:2000", 0.5},     {"1:5000", 0.2},
                        {"1:10000", 0.1}, {"1:25000", 0.04},   {"1:750", 0.04}};
    for (const auto& r : rows) {
        set(std::string("scale=") + r.text);
        EXPECT_EQ(s->survey.scaleText, r.text);
        EXPECT_EQ(s->survey.planScale, r.planScale) << r.text;
    }
    // After the plan a scale from the menu rebuilds the plan...
    set("scale=1:500");
    run("compute");
    // After compute the menu scale rebuilds the plan: planShown stays true and the new scale text
    // appears.
    ASSERT_EQ(choosePlanScale(*s, "1:1000"), CmdStatus::Completed);
    EXPECT_TRUE(hasText("1:1000"));
    EXPECT_TRUE(s->plan.planShown);
    // ...after the scheme it rebuilds the scheme.
    ASSERT_EQ(run("scheme"), CmdStatus::Completed);
    // The scheme clears planShown, and this is what sends the next menu scale to the scheme
    // instead of the plan.
    EXPECT_FALSE(s->plan.planShown);
    ASSERT_EQ(choosePlanScale(*s, "1:2000"), CmdStatus::Completed);
    EXPECT_TRUE(hasText("Масштаб: 1:2000"));
    EXPECT_FALSE(s->plan.planShown);
}

TEST_F(PlanSessionTest, SchemeCommandNeedsCaseTraverseAndPoints) {
    // With no traverse text, scheme changes nothing, so the stray line stays as the only object.
    s->editor.traverseText = "";
    s->drawing.addLine({1, 1}, {2, 2});
    ASSERT_EQ(run("scheme"), CmdStatus::Completed);
    EXPECT_EQ(s->drawing.layers().objectCount(), 1u); // nothing happened
    s->editor.traverseText = "1";
    ASSERT_EQ(run("scheme"), CmdStatus::Completed);
    EXPECT_TRUE(hasText("T1"));
    // "101" is the header's Ish1 value.
    EXPECT_TRUE(hasText("101"));
}

TEST_F(PlanSessionTest, ReportDataOnTheSheet) {
    set("orientation=horizontal");
    set("format=A4");
    run("compute");
    ASSERT_EQ(run("apply-report-data"), CmdStatus::Completed);
    // These are the header's Prov and Gran, the report data's compiledBy and committee, and a
    // title that joins N_uch, Zem_p and Adr with spaces.
    for (const char* t : {"Петров", "Кузнецова", "Комитет", "по забору",
                          "План установленных границ земельного участка 47 Иванов ул. Садовая"})
        EXPECT_TRUE(hasText(t)) << t;
    bool unknown = false;
    // Values outside the accepted set are rejected with false.
    EXPECT_FALSE(applySetting(*s, "orientation", "diagonal", unknown));
    EXPECT_FALSE(applySetting(*s, "format", "A5", unknown));
}

// A4 upright, A4 lying and A3 pages; the texts extractable; a side of 10 m
// at 1:500 measures 20 mm on the page.
TEST_F(PlanSessionTest, PdfPageSizeTextsAndScale) {
    struct Row {
        const char* orientation;
        const char* format;
        const char* pageSize; // as pdfinfo reports it, points
    };
    // Vertical A3 is expected as 1191 x 842, wider than tall. Horizontal A4 swaps the two A4
    // sides.
    const Row rows[] = {{"vertical", "A4", "595 x 842 pts (A4)"},
                        {"horizontal", "A4", "842 x 595 pts (A4)"},
                        {"vertical", "A3", "1191 x 842 pts (A3)"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.orientation) + " " + r.format);
        set(std::string("orientation=") + r.orientation);
        set(std::string("format=") + r.format);
        ASSERT_EQ(run("compute"), CmdStatus::Completed);
        // Each row writes the same file again, so every check reads the output of its own row.
        auto pdf = dir.path / "plan.pdf";
        ASSERT_EQ(run("save-plan", {pdf.string()}), CmdStatus::Completed);
        // pdfinfo and pdftotext must be on the PATH. The path is single-quoted for the shell.
        std::string info = readCommand("pdfinfo '" + pdf.string() + "'");
        EXPECT_NE(info.find(r.pageSize), std::string::npos) << info;
        std::string text = readCommand("pdftotext '" + pdf.string() + "' -");
        for (const char* t : {"Масштаб", "1:500", "Румб", "Составил", "11-12"})
            EXPECT_NE(text.find(t), std::string::npos) << t;
        // The numbers of points 11 (west) and 12 (10 m east): their words
        // start 20 mm = 56.69 pt apart.
        std::string bbox = readCommand("pdftotext -bbox '" + pdf.string() + "' -");
        // The lambda scans the -bbox output for the first word element whose text is exactly the
        // given word, and parses the number after xMin=". It returns -1 when the word is absent.
        auto xMinOf = [&](const std::string& word) {
            std::istringstream in(bbox);
            std::string line;
            while (std::getline(in, line)) {
                if (line.find(">" + word + "</word>") != std::string::npos) {
                    auto p = line.find("xMin=\"");
                    return std::stod(line.substr(p + 6));
                }
            }
            return -1.0;
        };
        // 20 mm is 20 / 25.4 * 72 ≈ 56.69 pt; the tolerance is half a point.
        EXPECT_NEAR(xMinOf("12") - xMinOf("11"), 20 / 25.4 * 72, 0.5);
    }
}

TEST_F(PlanSessionTest, DrawingFileRoundTrip) {
    run("compute");
    auto uch = dir.path / "plan.uch";
    ASSERT_EQ(run("save-plan", {uch.string()}), CmdStatus::Completed);
    // A successful save to a drawing file clears the modified flag.
    EXPECT_FALSE(s->drawing.modified());
    drawing::DrawingEditorModel loaded;
    loaded.loadFromFile(uch);
    // A fresh model loaded from the file must serialize to the same bytes as the session's
    // drawing.
    EXPECT_EQ(loaded.saveToBytes(), s->drawing.saveToBytes());
    // The format follows the extension: .pdf and .uch are accepted, .doc throws ZorelError.
    EXPECT_THROW(savePlan(*s, dir.path / "plan.doc"), ZorelError);
}

} // namespace
} // namespace zorel::session
