// The report commands: the rows they write into the work tables, their
// preconditions, their template errors and what they leave behind.
#include "ReportFixture.h"

#include "data/Schema.h"
#include "reports/TFReport.h"
#include "session/Commands.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace zorel::reports::test {
namespace {

using data::Value;
using Rows = std::vector<std::vector<std::string>>;

// Case 1 with two reference points named by the header as "rp1" and "Пункт77". Traverse 1 has
// points 0, 1 and 2; the hanging points are 10 (Par 2), 11 (no Par), 12 (Par 2, Cont 1, Rast 0)
// and 13 (traverse 2). Point 14 belongs to case 2 and must appear nowhere. Side rows 1 and 2 give
// the boundary lengths and rhumbs.
class SummaryTable : public ReportFixture {
protected:
    SummaryTable() {
        auto& r = *s.refs;
        addRecord(r, {{"Name", "Rp1"}, {"X", 5000.1234}, {"Y", 3000.5}});
        addRecord(r, {{"Name", "Пункт77"}, {"X", 123456.5}, {"Y", 654321.25}});
        // Ish1 is spelled "rp1" while the stored name is Rp1. The expected row takes the
        // coordinates of Rp1 but keeps the header's spelling.
        addRecord(*s.headers, {{"Nd", 1}, {"Nh", 1}, {"Ish1", "rp1"}, {"Ish2", "Пункт77"}});
        auto& p = *s.points;
        // Traverse points of case 1, traverse 1 (0 is counted but not listed).
        addRecord(p, {{"Nd", 1}, {"Nh", 1}, {"Name", 0}, {"T", "t"}});
        addRecord(p, {{"Nd", 1},
                      {"Nh", 1},
                      {"Name", 1},
                      {"T", "t"},
                      {"Gr", 121},
                      {"Mn", 5},
                      {"Sek", 7},
                      {"Rast", 100.5},
                      {"X", 123456.1234},
                      {"Y", 2000.5},
                      {"Dangl", -3600.0},
                      {"Px", 10.25},
                      {"Py", -5.125}});
        addRecord(p, {{"Nd", 1},
                      {"Nh", 1},
                      {"Name", 2},
                      {"T", "t"},
                      {"Sek", 5},
                      {"X", 5000.0},
                      {"Y", 3000.0},
                      {"Dangl", 3599.9}});
        // Hanging points of the case.
        addRecord(p, {{"Nd", 1},
                      {"Nh", 1},
                      {"Name", 10},
                      {"Par", 2},
                      {"Rast", 15.0},
                      {"X", 10.0},
                      {"Y", 20.0}});
        addRecord(p,
                  {{"Nd", 1}, {"Nh", 1}, {"Name", 11}, {"Rast", 20.0}, {"X", 11.0}, {"Y", 21.0}});
        addRecord(p, {{"Nd", 1},
                      {"Nh", 1},
                      {"Name", 12},
                      {"Par", 2},
                      {"Rast", 0.0},
                      {"Cont", 1},
                      {"X", 12.0},
                      {"Y", 22.0}});
        addRecord(p, {{"Nd", 1},
                      {"Nh", 2},
                      {"Name", 13},
                      {"Par", 1},
                      {"Rast", 5.0},
                      {"X", 13.0},
                      {"Y", 23.0}});
        addRecord(p, {{"Nd", 2}, {"Nh", 1}, {"Name", 14}, {"Par", 1}, {"Rast", 5.0}});
        s.plan.sg.setRowCount(3);
        s.plan.sg.rows[1] = {"10-11", "12.35", "СВ:45°30'00"};
        s.plan.sg.rows[2] = {"11-13", "7.00", ""}; // incomplete: no rhumb
        s.survey.computedCase = 1;
        s.survey.computedTraverse = 1;
        s.survey.areaText = "100.00 кв.м.";
        s.reportData.compiledBy = "Иванов И.И.";
        select(1, 1);
    }
    // The report module that owns the work tables the commands fill.
    TFReport& module() { return *s.reports.module; }
};

// Worked rows: reference points keep 3 decimals, traverse and hanging points 4. Gr 121, Mn 5, Sek
// 7 give 121°5'7, and Dangl -3600 seconds, one degree below zero, prints as 359°0'. Point 10 is
// named from Par 2 as T2, and point 11, with no Par, from the second reference point. Points 12
// and 13 get "-".
TEST_F(SummaryTable, WritesTheSummaryRowsWithEveryRemarkRule) {
    ASSERT_EQ(session::runSummaryTable(s), ReportOutcome::Shown);
    // Name, X, Y, Dx, Dy, Angl, Dangl, Line, Prim
    const Rows expected = {
        {">rp1", "5000.123", "3000.500", "", "", "", "", "", "Исходный пункт"},
        {">Пункт77", "123456.500", "654321.250", "", "", "", "", "", "Смежный пункт"},
        {"T1", "123456.1234", "2000.5000", "10.2500", "-5.1250", "121°5'7", "359°0'", "100.5",
         "Точка хода"},
        {"T2", "5000.0000", "3000.0000", "0.0000", "0.0000", "0°0'5", "0°60'", "", "Точка хода"},
        {"10", "10.0000", "20.0000", "0.0000", "0.0000", "0°0'0", "0°0'", "15", "Из - T2"},
        {"11", "11.0000", "21.0000", "0.0000", "0.0000", "0°0'0", "0°0'", "20", "Из - Пункт77"},
        {"12", "12.0000", "22.0000", "0.0000", "0.0000", "0°0'0", "0°0'", "0", "-"},
        {"13", "13.0000", "23.0000", "0.0000", "0.0000", "0°0'0", "0°0'", "5", "-"},
    };
    EXPECT_EQ(allRows(*module().Table11), expected);
    // The point count covers traverse points 0, 1 and 2.
    EXPECT_EQ(s.reports.pointCountText, "3");
    EXPECT_EQ(s.reports.compiledByText, "Иванов И.И.");
}

// With the default leading contour, points 10, 11 and 13 form the boundary. Point 12 with Cont 1
// is left out, and a closing row repeats point 10 without rhumb or length. Point 10 takes side row
// 1: rhumb СВ:45°30'00 and length 12.35.
TEST_F(SummaryTable, WritesTheBoundaryRowsAndTheClosingRow) {
    ASSERT_EQ(session::runSummaryTable(s), ReportOutcome::Shown);
    // Name, Rumb, Rast, X, Y, Cont, Line. Point 11 meets a side row without
    // its rhumb: no rhumb, no length, and point 13 looks at the same row.
    const Rows expected = {
        {"10", "СВ:45°30'00", "", "10", "20", "0", "12.35"},
        {"11", "", "", "11", "21", "0", ""},
        {"13", "", "", "13", "23", "0", ""},
        {"10", "", "", "10", "20", "0", ""},
    };
    EXPECT_EQ(allRows(*module().Table4), expected);
}

// Leading contour 1 keeps only point 12. It takes side row 1, and the closing row repeats it with
// Cont 0.
TEST_F(SummaryTable, LeadingContourSelectsTheBoundaryPoints) {
    s.params.leading = "1";
    ASSERT_EQ(session::runSummaryTable(s), ReportOutcome::Shown);
    const Rows expected = {
        {"12", "СВ:45°30'00", "", "12", "22", "1", "12.35"},
        {"12", "", "", "12", "22", "0", ""},
    };
    EXPECT_EQ(allRows(*module().Table4), expected);
}

// No point has Cont 7, so only the closing row remains, filled with zeros.
TEST_F(SummaryTable, EmptyLeadingContourGivesOnlyAZeroClosingRow) {
    s.params.leading = "7";
    ASSERT_EQ(session::runSummaryTable(s), ReportOutcome::Shown);
    EXPECT_EQ(allRows(*module().Table4), (Rows{{"0", "", "", "0", "0", "0", ""}}));
}

// Pointing Ish2 at a name missing from the reference table keeps the row with that name and empty
// coordinates. Point 11, which has no Par, is then named from it too.
TEST_F(SummaryTable, UnknownReferencePointLeavesItsCoordinatesEmpty) {
    s.headers->setField("Ish2", "Нет");
    s.headers->post();
    ASSERT_EQ(session::runSummaryTable(s), ReportOutcome::Shown);
    auto rows = allRows(*module().Table11);
    EXPECT_EQ(rows[1],
              (std::vector<std::string>{">Нет", "", "", "", "", "", "", "", "Смежный пункт"}));
    EXPECT_EQ(rows[5][8], "Из - Нет");
}

// After the command, the points table is filtered back on the traverse points, all three work
// tables are closed, the printer is in portrait, one document went to the viewer and no message
// was shown.
TEST_F(SummaryTable, EndsOnTheTraversePointsWithTheTablesClosed) {
    ASSERT_EQ(session::runSummaryTable(s), ReportOutcome::Shown);
    EXPECT_EQ(s.points->filter(), "Nd='1' and Nh='1' and T='t'");
    EXPECT_FALSE(module().table11Open || module().table4Open || module().table3Open);
    EXPECT_TRUE(s.reports.printerPortrait);
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_TRUE(ui.messages().empty());
}

// Running twice must not carry the numbering on. In each document the rows go from 1 before point
// 10 to 4 before the closing point 10, with no row 5.
TEST_F(SummaryTable, TheDocumentHoldsBothPartsNumberedFromOne) {
    ASSERT_EQ(session::runSummaryTable(s), ReportOutcome::Shown);
    ASSERT_EQ(session::runSummaryTable(s), ReportOutcome::Shown);
    ASSERT_EQ(viewer.shown.size(), 2u);
    for (auto& doc : viewer.shown) {
        QString text = doc.plainText();
        EXPECT_TRUE(text.contains("СВОДНАЯ ТАБЛИЦА КООРДИНАТ"));
        EXPECT_TRUE(text.contains("КАТАЛОГ КООРДИНАТ"));
        EXPECT_TRUE(text.contains("Из - Пункт77"));
        EXPECT_TRUE(text.contains("100.00 кв.м."));
        // "Номер" restarts at 1 in each document: rows 1 to 4, no 5.
        EXPECT_TRUE(text.contains("\n1\n10\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("\n4\n10\n"));
        EXPECT_FALSE(text.contains("\n5\n"));
    }
}

// Case 3, traverse 1 with four traverse points. Dangl is in seconds: 162000 is 45°, 324000 is 90°,
// 7200 is 2°, and 1296000 - 60 is 359°59'. Ish1 "rp22" finds RP22; Ish2 "nope" finds nothing.
class AdjustmentDescription : public ReportFixture {
protected:
    AdjustmentDescription() {
        addRecord(*s.refs, {{"Name", "RP22"}, {"X", 5100.0}, {"Y", 3100.0}});
        addRecord(*s.headers, {{"Nd", 3}, {"Nh", 1}, {"Ish1", "rp22"}, {"Ish2", "nope"}});
        auto& p = *s.points;
        addRecord(p, {{"Nd", 3},
                      {"Nh", 1},
                      {"Name", 1},
                      {"T", "t"},
                      {"Gr", 100},
                      {"Rast", 100.0},
                      {"Rline", 100.02},
                      {"Dangl", 162000.0},
                      {"Px", 1.5},
                      {"Py", 2.5},
                      {"X", 10.0},
                      {"Y", 20.0}});
        addRecord(p, {{"Nd", 3},
                      {"Nh", 1},
                      {"Name", 2},
                      {"T", "t"},
                      {"Gr", 200},
                      {"Mn", 10},
                      {"Sek", 20},
                      {"Rast", 50.0},
                      {"Rline", 49.99},
                      {"Dangl", 324000.0},
                      {"Px", -1.0},
                      {"Py", 3.0},
                      {"X", 11.0},
                      {"Y", 21.0}});
        addRecord(p, {{"Nd", 3},
                      {"Nh", 1},
                      {"Name", 3},
                      {"T", "t"},
                      {"Gr", 180},
                      {"Rast", 30.0},
                      {"Rline", 29.9},
                      {"Dangl", 7200.0},
                      {"Px", 0.5},
                      {"Py", 0.25},
                      {"X", 12.0},
                      {"Y", 22.0}});
        addRecord(p, {{"Nd", 3},
                      {"Nh", 1},
                      {"Name", 4},
                      {"T", "t"},
                      {"Gr", 90},
                      {"Mn", 1},
                      {"Sek", 2},
                      {"Rline", 0.0},
                      {"Dangl", 1296000.0 - 60.0},
                      {"X", 13.0},
                      {"Y", 23.0}});
        auto& sv = s.survey;
        sv.adjustedCase = 3;
        sv.adjustedTraverse = 1;
        sv.angleCorrection = -2.5;
        sv.correctionKx = 0.0003; // with Ky: 0.5 mm of correction per metre
        sv.correctionKy = -0.0004;
        // The direction from (0, 0) to (100, 100) is 45°, which is the Dangl expected on the
        // adjacent point's row.
        sv.startPoints = {0, 0, 100, 100};
        select(3, 1);
    }
};

// Angles move up one row: the adjacent point shows T1's 100°0'0, T1 shows T2's 200°10'20, and the
// third point shows point 4's 90°1'2. Lengths and Dangl stay on their own rows, and Fa is the
// angle correction -2.5. Fdline magnitudes are 0.5 × Rline: 100.02 gives 50.01, 49.99 gives
// 24.995, 29.9 gives 14.95.
TEST_F(AdjustmentDescription, WritesTheRowsFromInitialToEndOrientationPoint) {
    ASSERT_EQ(session::runAdjustmentDescription(s), ReportOutcome::Shown);
    // Name, Angl, Line, Rline, Dangl, Fa, Fdline, Px, Py, X, Y. The adjacent
    // point is not in kroki: its coordinates stay empty. The End point row's
    // length correction is in millimetres and negative like a station's.
    const Rows expected = {
        {">rp22", "", "", "", "", "", "", "", "", "5100", "3100"},
        {">nope", "100°0'0", "", "", "45°0'", "-2.5", "", "", "", "", ""},
        {"T1", "200°10'20", "100", "100.02", "45°0'", "-2.5", "50.01", "1.5", "2.5", "10", "20"},
        {"T2", "180°0'0", "50", "49.99", "90°0'", "-2.5", "-24.995", "-1", "3", "11", "21"},
        {">3", "90°1'2", "30", "29.9", "2°0'", "-2.5", "-14.95", "0.5", "0.25", "12", "22"},
        {">4", "", "", "", "359°59'", "", "", "", "", "13", "23"},
    };
    EXPECT_EQ(allRows(*s.reports.module->Table3), expected);
    EXPECT_EQ(s.reports.pointCountText, "4");
    EXPECT_EQ(s.points->filter(), "Nd='3' and NH='1' and T='t'");
    EXPECT_FALSE(s.reports.module->table3Open);
}

// With only points 1 and 2, both become orientation rows and no T rows are written. With point 1
// alone, it fills both rows, and its own angle 100°0'0 appears on the adjacent point and on
// itself.
TEST_F(AdjustmentDescription, TwoRecordsGiveNoStationRowsAndOneRecordIsUsedTwice) {
    s.points->last();
    s.points->remove();
    s.points->last();
    s.points->remove();
    ASSERT_EQ(session::runAdjustmentDescription(s), ReportOutcome::Shown);
    auto names = [&] {
        std::vector<std::string> n;
        for (const auto& r : allRows(*s.reports.module->Table3)) {
            n.push_back(r[0] + " " + r[1]);
        }
        return n;
    };
    EXPECT_EQ(names(),
              (std::vector<std::string>{">rp22 ", ">nope 100°0'0", ">1 200°10'20", ">2 "}));
    s.points->last();
    s.points->remove();
    ASSERT_EQ(session::runAdjustmentDescription(s), ReportOutcome::Shown);
    EXPECT_EQ(names(), (std::vector<std::string>{">rp22 ", ">nope 100°0'0", ">1 100°0'0", ">1 "}));
}

// With both coefficients and the linear misclosure at zero, every Fdline cell is empty or 0, and
// the relative misclosure prints as 1/— instead of a ratio.
TEST_F(AdjustmentDescription, NoLinearMisclosureGivesZeroCorrectionsAndADash) {
    s.survey.correctionKx = s.survey.correctionKy = 0;
    s.survey.linearMisclosure = 0;
    ASSERT_EQ(session::runAdjustmentDescription(s), ReportOutcome::Shown);
    for (const auto& r : allRows(*s.reports.module->Table3)) {
        EXPECT_TRUE(r[6] == "" || r[6] == "0") << r[0] << ": " << r[6];
    }
    EXPECT_TRUE(viewer.shown.at(0).plainText().contains("1/—"));
}

// Rast of points 1 to 3 adds to 100 + 50 + 30 = 180, and 180 / 0.09 = 2000 gives 1/2000.
TEST_F(AdjustmentDescription, RelativeMisclosureWalksTheAdjustedTraverse) {
    s.survey.linearMisclosure = 0.09; // 180 m of sides
    ASSERT_EQ(session::runAdjustmentDescription(s), ReportOutcome::Shown);
    EXPECT_TRUE(viewer.shown.at(0).plainText().contains("1/2000"));
}

// Equal start points give no direction. The user is told so, and the adjacent point's Dangl
// becomes 180°0'.
TEST_F(AdjustmentDescription, CoincidentStartPointsShowTheMessageAnd180Degrees) {
    s.survey.startPoints = {5, 5, 5, 5};
    ASSERT_EQ(session::runAdjustmentDescription(s), ReportOutcome::Shown);
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"Исходные точки совмещены\rисходный угол = 180 градусов"}));
    EXPECT_EQ(allRows(*s.reports.module->Table3)[1][4], "180°0'");
}

// ---- preconditions and template failures

struct PreconditionCase {
    // Used as the test name suffix and printed by PrintTo.
    const char* name;
    // The command under test, run on the session.
    ReportOutcome (*run)(session::Session&);
};

void PrintTo(const PreconditionCase& c, std::ostream* os) {
    *os << c.name;
}

class Preconditions : public ReportFixture,
                      public ::testing::WithParamInterface<PreconditionCase> {};

// Computed and adjusted traverse 2 differ from the selected traverse 1. Each command then returns
// NotRun with no message or preview, leaves the points filter as select set it, and sets no point
// count.
TEST_P(Preconditions, AnotherTraverseDoesNothingSilently) {
    addRecord(*s.points, {{"Nd", 1}, {"Nh", 1}, {"Name", 1}, {"T", "t"}});
    addRecord(*s.points, {{"Nd", 1}, {"Nh", 2}, {"Name", 1}, {"T", "t"}});
    s.survey.computedCase = s.survey.adjustedCase = 1;
    s.survey.computedTraverse = s.survey.adjustedTraverse = 2;
    select(1, 1);
    EXPECT_EQ(GetParam().run(s), ReportOutcome::NotRun);
    EXPECT_TRUE(ui.entries.empty());
    EXPECT_TRUE(viewer.shown.empty());
    EXPECT_EQ(s.points->filter(), "ND='1' and NH='1' and T='t'");
    EXPECT_EQ(s.reports.pointCountText, "");
}

// Removing every template name the three commands use makes each one stop with a single error
// naming the missing file in the test directory. installDataFiles puts the files back, and the
// same command then shows its document without messages.
TEST_P(Preconditions, AMissingTemplateShowsTheFileErrorAndStops) {
    addRecord(*s.points, {{"Nd", 1}, {"Nh", 1}, {"Name", 1}, {"T", "t"}});
    s.survey.computedCase = s.survey.adjustedCase = 1;
    s.survey.computedTraverse = s.survey.adjustedTraverse = 1;
    s.survey.startPoints = {0, 0, 10, 10};
    select(1, 1);
    for (const char* f : {"report.frf", "report1.frf", "urav.frf", "akt.frf"}) {
        std::filesystem::remove(dir.path / f);
    }
    EXPECT_EQ(GetParam().run(s), ReportOutcome::TemplateMissing);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.entries[0].icon, MsgIcon::Error);
    EXPECT_EQ(ui.messages()[0].rfind("Не удается открыть файл \"" + dir.path.string() + "/", 0), 0u)
        << ui.messages()[0];
    EXPECT_NE(ui.messages()[0].find(".frf\". Не удается найти указанный файл."), std::string::npos);
    EXPECT_TRUE(viewer.shown.empty());
    EXPECT_EQ(s.points->filter(), "ND='1' and NH='1' and T='t'");
    EXPECT_EQ(s.reports.pointCountText, "");
    // Putting the file back lets the next run proceed.
    session::installDataFiles(dir.path);
    ui.clear();
    EXPECT_EQ(GetParam().run(s), ReportOutcome::Shown);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_P(Preconditions, AMalformedTemplateShowsTheEngineErrorAndNoPreview) {
    addRecord(*s.points, {{"Nd", 1}, {"Nh", 1}, {"Name", 1}, {"T", "t"}});
    s.survey.computedCase = s.survey.adjustedCase = 1;
    s.survey.computedTraverse = s.survey.adjustedTraverse = 1;
    s.survey.startPoints = {0, 0, 10, 10};
    select(1, 1);
    for (const char* f : {"report1.frf", "urav.frf", "akt.frf"}) {
        std::ofstream(dir.path / f) << "<p>\n{{#band frDBDataSet2}}\n<p>no end</p>\n";
    }
    EXPECT_EQ(GetParam().run(s), ReportOutcome::PrepareFailed);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].find(", строка 2: блок {{#band}} не закрыт меткой {{/band}}"),
              std::string::npos)
        << ui.messages()[0];
    EXPECT_TRUE(viewer.shown.empty());
}

// Each command runs all three cases; the test name comes from the case name.
INSTANTIATE_TEST_SUITE_P(EachCommand, Preconditions,
                         ::testing::Values(PreconditionCase{"summary", session::runSummaryTable},
                                           PreconditionCase{"description",
                                                            session::runAdjustmentDescription},
                                           PreconditionCase{"act", session::runAct}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second run reads the rewritten akt.frf, not what the first run loaded. The angle brackets in
// the position come out as literal text, so variable values are escaped.
TEST_F(ReportFixture, AnEditedTemplateTakesEffectAtTheNextCommand) {
    addRecord(*s.points, {{"Nd", 1}, {"Nh", 1}, {"Name", 1}, {"T", "t"}});
    s.survey.computedCase = s.survey.computedTraverse = 1;
    select(1, 1);
    ASSERT_EQ(session::runAct(s), ReportOutcome::Shown);
    std::ofstream(dir.path / "akt.frf") << "<p>Утверждаю: {{Руководитель}} {{ФИО}}</p>";
    s.reportData.approverPosition = "Председатель <комитета>";
    s.reportData.approverName = "Петров П.П.";
    ASSERT_EQ(session::runAct(s), ReportOutcome::Shown);
    EXPECT_EQ(viewer.shown.at(1).plainText(), "Утверждаю: Председатель <комитета> Петров П.П.");
}

// Case 4, traverse 2 has no header record yet. owner and plot-number create it with Zem_p and
// N_uch, while compiled-by only goes to reportData. known is an output this test leaves unchecked.
TEST_F(ReportFixture, HeaderSettingsCreateTheHeaderOfTheChosenTraverse) {
    select(4, 2);
    bool known = false;
    ASSERT_TRUE(session::applySetting(s, "owner", "ООО «Ромашка»", known));
    ASSERT_TRUE(session::applySetting(s, "plot-number", "17", known));
    ASSERT_TRUE(session::applySetting(s, "compiled-by", "Сидоров", known));
    auto h = s.db->openTable(data::headerTableDef());
    h->setFilter("Nd='4' and Nh='2'");
    ASSERT_EQ(h->recordCount(), 1);
    EXPECT_EQ(h->asString("Zem_p"), "ООО «Ромашка»");
    EXPECT_EQ(h->asString("N_uch"), "17");
    EXPECT_EQ(s.reportData.compiledBy, "Сидоров");
}

} // namespace
} // namespace zorel::reports::test
