// "Расчет и построение", data part: hanging points, leading contour, area,
// the hand-over to the plan and the endings of the command.
#include "SurveyFixture.h"
#include "survey/Compute.h"
#include "survey/Traverse.h"

using namespace zorel;
using namespace zorel::survey;
using namespace zorel::survey::testing;

namespace {

// Seconds of arc of an angle measured clockwise from the back-sight, for a
// hanging point in direction theta (degrees) from a parent reached by a side
// of direction arriving (degrees).
int hangingAngle(double theta, double arriving) {
    double s = (theta - arriving + 180.0) * 3600.0;
    while (s < 0)
        s += 1296000;
    while (s >= 1296000)
        s -= 1296000;
    return static_cast<int>(s);
}

struct ComputeTest : SurveyFixture {
    std::vector<std::string> calls;

    ComputeTest() {
        // Initial (900, 1000), Adjacent (1000, 1000): start direction north.
        addHeader(1, 1, "101", 900, 1000, "102", 1000, 1000);
        addPoint({.name = 1, .gr = 180, .rast = 100}); // (1100, 1000), side due north
        addPoint({.name = 2, .gr = 270, .rast = 50});  // (1100, 1050), side due east
        ctx.plan.begin = [this] { calls.push_back("begin"); };
        ctx.plan.layOut = [this] {
            calls.push_back("layOut " + state.areaText);
            return true;
        };
        ctx.plan.selectMagnifier = [this] { calls.push_back("magnifier"); };
        ctx.plan.end = [this] { calls.push_back("end"); };
    }

    // A hanging point from traverse point 1 (side arriving due north).
    void hangingFrom1(int name, double theta, std::optional<double> len,
                      std::optional<int> cont = {}, int nh = 1) {
        const int a = hangingAngle(theta, 0);
        addPoint({.nh = nh,
                  .name = name,
                  .t = "",
                  .cont = cont,
                  .par = 1,
                  .gr = a / 3600,
                  .mn = a % 3600 / 60,
                  .sek = a % 60,
                  .rast = len});
    }

    void squareOf10(std::optional<int> cont = {}) {
        hangingFrom1(11, 90, 10, cont);                  // (1100, 1010)
        hangingFrom1(12, 45, 10 * std::sqrt(2.0), cont); // (1110, 1010)
        hangingFrom1(13, 0, 10, cont);                   // (1110, 1000)
        hangingFrom1(14, 0, 0.0, cont);                  // (1100, 1000), at the parent
    }

    ComputeOutcome run() {
        choose("1", "1");
        return computeAndBuild(ctx, editor);
    }
};

} // namespace

TEST_F(ComputeTest, SquarePlotGivesAreaTextAndHandsOverToThePlan) {
    squareOf10();
    hangingFrom1(21, 180, 30, 1); // contour 1 elsewhere
    hangingFrom1(22, 200, 30, 1);
    hangingFrom1(23, 190, 40, 1);
    params.useInitial = true;
    state.scaleText = "1:1000";
    const ComputeOutcome out = run();
    EXPECT_EQ(out.result, RunResult::Completed);
    EXPECT_TRUE(out.areaComputed);
    EXPECT_NEAR(state.plotArea, 100.0, 1e-3);
    EXPECT_EQ(state.areaText, "100.00 кв.м.");
    EXPECT_EQ(calls,
              (std::vector<std::string>{"begin", "layOut 100.00 кв.м.", "magnifier", "end"}));
    EXPECT_FALSE(params.useInitial);
    EXPECT_EQ(state.planScale, 1.0);
    EXPECT_EQ(state.hangingMode, 1);
    EXPECT_EQ(state.computedCase, 1);
    EXPECT_EQ(state.computedTraverse, 1);
    EXPECT_TRUE(showsTraverse(1, 1));
    EXPECT_FALSE(editorState.insidePoint);
    EXPECT_TRUE(editorState.enterEnabled);
    EXPECT_EQ(editorState.displayFrozen, 0);
    ASSERT_GE(ui.entries.size(), 2u);
    EXPECT_EQ(ui.entries.front().kind, "progressBegin");
    EXPECT_EQ(ui.entries.front().text, "Немного подождите");
    EXPECT_EQ(ui.entries.back().kind, "progressEnd");
    EXPECT_TRUE(ui.messages().empty());
    // The traverse is computed as a hanging traverse (no correction).
    EXPECT_NEAR(stored(1, 1, 1).x, 1100, 1e-4);
    EXPECT_NEAR(stored(1, 1, 2).y, 1050, 1e-4);
    const auto p12 = stored(1, 1, 12, "");
    EXPECT_NEAR(p12.x, 1110, 1e-4);
    EXPECT_NEAR(p12.y, 1010, 1e-4);
    EXPECT_NEAR(p12.dangl, 162000, 1e-4);
}

TEST_F(ComputeTest, RadialPointWithoutLengthKeepsItsCoordinates) {
    squareOf10();
    addPoint({.name = 15, .t = "", .par = 1, .gr = 90, .x = 1234.5, .y = 987.25}); // no length
    hangingFrom1(16, 270, 5);
    params.useInitial = true;
    run();
    const auto kept = stored(1, 1, 15, "");
    EXPECT_EQ(kept.x, 1234.5);
    EXPECT_EQ(kept.y, 987.25);
    EXPECT_NEAR(kept.dangl, 90 * 3600 + 0 - 648000, 1e-4); // direction still written
    EXPECT_NEAR(stored(1, 1, 16, "").y, 995, 1e-4);
}

TEST_F(ComputeTest, PointsWithCoordinatesAndOptionClearedAreNotRecomputed) {
    squareOf10();
    params.useInitial = true;
    run();
    // Move a point by hand; the next run keeps it and only the area changes.
    points->setFilter("ND='1' and T<>'t'");
    points->locate("Name", 12);
    points->setField("X", 1120.0);
    points->post();
    calls.clear();
    run();
    EXPECT_EQ(stored(1, 1, 12, "").x, 1120.0);
    EXPECT_NEAR(state.plotArea, 150.0, 1e-3);
}

TEST_F(ComputeTest, LeadingContourSelectsItsPoints) {
    hangingFrom1(11, 90, 10, 2);
    hangingFrom1(12, 45, 10 * std::sqrt(2.0), 2);
    hangingFrom1(13, 0, 10, 2);
    hangingFrom1(14, 0, 0.0, 2);
    hangingFrom1(21, 180, 30, 1);
    hangingFrom1(22, 200, 30, 1);
    hangingFrom1(41, 180, 60, 4);
    hangingFrom1(31, 270, 30); // no contour
    params.leading = "2";
    params.useInitial = true;
    run();
    EXPECT_NEAR(state.plotArea, 100.0, 1e-3);
}

TEST_F(ComputeTest, StopsWithTheMessagesOfItsTable) {
    squareOf10();
    struct Row {
        const char* leading;
        const char* message;
    } rows[] = {{"5", "Неверный ведущий контур"},
                {"abc", "Неверный ведущий контур"},
                {"1' or T='t", "Неверный ведущий контур"}};
    for (const auto& r : rows) {
        ui.clear();
        calls.clear();
        params.leading = r.leading;
        const ComputeOutcome out = run();
        EXPECT_EQ(out.result, RunResult::StoppedOnInput) << r.leading;
        EXPECT_EQ(ui.messages(), std::vector<std::string>{r.message}) << r.leading;
        EXPECT_FALSE(out.areaComputed);
        EXPECT_EQ(calls, (std::vector<std::string>{"begin", "end"}));
        EXPECT_TRUE(showsTraverse(1, 1));
    }
    // The coordinates computed before the stop stay.
    EXPECT_FALSE(stored(1, 1, 11, "").xNull);
}

TEST_F(ComputeTest, HeaderWithoutReferenceNamesStopsBeforeAnyChange) {
    squareOf10();
    auto h = db->openTable(data::headerTableDef());
    h->setFilter("");
    h->setNull("Ish2");
    h->post();
    headers->invalidate();
    const ComputeOutcome out = run();
    EXPECT_EQ(out.result, RunResult::StoppedOnInput);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Задайте исходные пункты"});
    EXPECT_EQ(calls, std::vector<std::string>{"end"});
    EXPECT_TRUE(stored(1, 1, 11, "").xNull);
    EXPECT_TRUE(stored(1, 1, 1).xNull);
}

TEST_F(ComputeTest, NoHangingPointsEndsSilently) {
    const ComputeOutcome out = run();
    EXPECT_EQ(out.result, RunResult::Completed);
    EXPECT_TRUE(out.started);
    EXPECT_FALSE(out.areaComputed);
    EXPECT_TRUE(ui.entries.empty());
    EXPECT_EQ(calls, std::vector<std::string>{"end"});
    EXPECT_TRUE(stored(1, 1, 1).xNull);
    choose("1", "");
    EXPECT_FALSE(computeAndBuild(ctx, editor).started);
}

TEST_F(ComputeTest, WithoutPlanHooksTheDataPartRuns) {
    squareOf10();
    ctx.plan = {};
    params.useInitial = true;
    EXPECT_EQ(run().result, RunResult::Completed);
    EXPECT_EQ(state.areaText, "100.00 кв.м.");
}

TEST_F(ComputeTest, ErrorInsideAPointComputationIsReportedAndTheCommandGoesOn) {
    // Traverse point 1 lies 5e14 m out; a hanging point 5e14 m further on has
    // a coordinate too large for its field.
    points->setFilter("");
    points->locate("Name", 1);
    points->setField("Rast", 5.0e14);
    points->post();
    hangingFrom1(11, 90, 10);
    hangingFrom1(12, 0, 5.0e14);
    hangingFrom1(13, 10, 10);
    hangingFrom1(14, 0, 0.0);
    params.useInitial = true;
    const ComputeOutcome out = run();
    const auto m = ui.messages();
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m[0], "Ошибка в расчете");
    for (const auto& e : ui.entries) {
        if (e.text == "Ошибка в расчете") {
            EXPECT_EQ(e.icon, MsgIcon::Information);
        }
    }
    // Directions of all hanging points were stored by the first pass; the
    // point before the failing one has its coordinates, those after have none.
    EXPECT_FALSE(stored(1, 1, 11, "").xNull);
    EXPECT_TRUE(stored(1, 1, 12, "").xNull);
    EXPECT_TRUE(stored(1, 1, 13, "").xNull);
    EXPECT_NEAR(stored(1, 1, 13, "").dangl, 36000, 1e-9);
    EXPECT_TRUE(out.started);
    EXPECT_EQ(calls.back(), "end");
}

TEST_F(ComputeTest, LeavesNoPlaceholderAndKeepsARealPointNinetyNine) {
    squareOf10();
    addPoint({.name = 99, .t = "", .par = 2, .gr = 90, .rast = 3}); // a real point 99 of station 2
    choose("1", "1");
    points->first(); // traverse point 1 has hanging points, 2 has point 99
    params.useInitial = true;
    run();
    EXPECT_TRUE(stored(1, 1, 99, "").found);
    EXPECT_EQ(count("ND='1' and T<>'t'"), 5);
}

TEST_F(ComputeTest, ComputeAfterEnteringAnEmptyPointLeavesNoPlaceholder) {
    squareOf10();
    choose("1", "1");
    points->locate("Name", 2);
    editor.enterPoint(); // point 2 has no hanging points: placeholder 99 appended
    ASSERT_EQ(count("ND='1' and NH='1' and Par='2'"), 1);
    params.useInitial = true;
    computeAndBuild(ctx, editor);
    EXPECT_EQ(count("ND='1' and NH='1' and Par='2'"), 0);
    EXPECT_FALSE(editorState.insidePoint);
}
