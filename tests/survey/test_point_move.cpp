// "Изменение границ": the checks of MovePoint in their order with their
// messages and box kinds, the move, the new point, and where the editor ends.
#include "SurveyFixture.h"
#include "survey/Geometry.h"
#include "survey/PointMove.h"

using namespace zorel;
using namespace zorel::survey;
using namespace zorel::survey::testing;

namespace {

// Case 1 has headers for traverses 1 and 2. Traverse 1 holds points 1 and 2, and traverse 2 holds
// point 1. Every check below expects these five hanging points in case 1: the 10 by 10 square
// 11–14 under traverse 1 and 21 with contour 3 under traverse 2.
struct MoveTest : SurveyFixture {
    MoveTest() {
        addHeader(1, 1, "101", 0, 0, "102", 1, 1);
        addHeader(1, 2, "101", 0, 0, "102", 1, 1);
        addPoint({.nh = 1, .name = 1, .rast = 5});
        addPoint({.nh = 1, .name = 2, .rast = 5});
        addPoint({.nh = 2, .name = 1, .rast = 5});
        // The plot of traverse 1 (no contour): Q = 11 at (0, 0), P = 12 at (10, 0).
        addPoint({.nh = 1, .name = 11, .t = "", .par = 1, .x = 0.0, .y = 0.0});
        addPoint({.nh = 1, .name = 12, .t = "", .par = 1, .x = 10.0, .y = 0.0});
        addPoint({.nh = 1, .name = 13, .t = "", .par = 1, .x = 10.0, .y = 10.0});
        addPoint({.nh = 1, .name = 14, .t = "", .par = 1, .x = 0.0, .y = 10.0});
        // A point of contour 3 in traverse 2.
        addPoint({.nh = 2, .name = 21, .t = "", .cont = 3, .par = 1, .x = 20.0, .y = 0.0});
        choose("1", "1");
    }
    // The fields read as P, Q, length, new name, then the degrees, minutes and seconds of the
    // angle.
    RunResult move(MoveFields f) { return movePoint(ctx, editor, f); }
};

} // namespace

// With Q at (0, 0) and P at (10, 0), moving 5 further puts P at (15, 0). The shoelace sum over
// (0,0), (15,0), (10,10), (0,10) is 250, which gives an area of 125.
TEST_F(MoveTest, MovesPOnAlongTheLineFromQ) {
    EXPECT_EQ(move({"12", "11", "5"}), RunResult::Completed);
    const auto p = stored(1, 1, 12, "");
    EXPECT_NEAR(p.x, 15, 1e-9);
    EXPECT_NEAR(p.y, 0, 1e-9);
    EXPECT_TRUE(ui.messages().empty() || ui.messages() == std::vector<std::string>{});
    EXPECT_NEAR(state.plotArea, 125, 1e-6); // the area is rebuilt from the moved point
    EXPECT_TRUE(showsTraverse(1, 1));
    EXPECT_FALSE(editorState.insidePoint);
}

TEST_F(MoveTest, AngleIsCountedAnticlockwiseFromTheLine) {
    EXPECT_EQ(move({"12", "11", "5", "", "90", "0", "0"}), RunResult::Completed);
    const auto p = stored(1, 1, 12, "");
    EXPECT_NEAR(p.x, 10, 1e-9);
    EXPECT_NEAR(p.y, -5, 1e-9);
}

// With a new name, P stays put and the new point takes P's Par and Cont. It goes into P's traverse
// 2, which also becomes the chosen traverse.
TEST_F(MoveTest, NewPointTakesParentTraverseAndContourOfP) {
    EXPECT_EQ(move({"21", "11", "5", "7", "90", "", ""}), RunResult::Completed);
    const auto n = stored(1, 2, 7, "");
    ASSERT_TRUE(n.found);
    EXPECT_NEAR(n.x, 20, 1e-9); // line 11 -> 21 runs north; 90° anticlockwise is west
    EXPECT_NEAR(n.y, -5, 1e-9);
    EXPECT_EQ(n.par, 1);
    EXPECT_EQ(n.cont, 3);
    EXPECT_EQ(stored(1, 2, 21, "").x, 20);    // P stays
    EXPECT_EQ(editorState.traverseText, "2"); // P's traverse is the current one
    EXPECT_TRUE(showsTraverse(1, 2));
    // A new point from a point without contour gets no contour.
    EXPECT_EQ(move({"12", "11", "5", "8"}), RunResult::Completed);
    EXPECT_TRUE(stored(1, 1, 8, "").contNull);
}

// Each row stops at a later check, and every message is compared as well. An empty Q name fails
// before the bad length "x". A missing P fails before a missing Q. A bad length wins over a bad
// angle and a bad name. 21 exists only in traverse 2, yet it still blocks the new name. Only the
// length and new-name errors use the Error icon.
TEST_F(MoveTest, ChecksInTheirOrderWithMessagesAndBoxKinds) {
    struct Row {
        MoveFields f;
        const char* message;
        MsgIcon icon;
    } rows[] = {
        {{"12a", "11", "5"}, "Неправильное имя точек", MsgIcon::None},
        {{"12", "", "x"}, "Неправильное имя точек", MsgIcon::None},
        {{"777", "778", "x"}, "Точка перемещения неверна", MsgIcon::None},
        {{"777", "11", "x"}, "Точка ориентирования неверна", MsgIcon::None},
        {{"12", "11", "5.5.5", "n", "x"}, "Неверно указана длина", MsgIcon::Error},
        {{"12", "11", "5", "n", "1", "2", "3.5"}, "Неверный угол", MsgIcon::None},
        {{"12", "11", "5", "n"}, "Имя полученной точки не верно", MsgIcon::Error},
        {{"12", "11", "5", "99999"}, "Имя полученной точки не верно", MsgIcon::Error},
        {{"12", "11", "5", "13"}, "Точка уже существует", MsgIcon::None},
        {{"12", "11", "5", "21"}, "Точка уже существует", MsgIcon::None},
    };
    for (const auto& r : rows) {
        ui.clear();
        EXPECT_EQ(move(r.f), RunResult::StoppedOnInput) << r.message;
        ASSERT_EQ(ui.entries.size(), 1u) << r.message;
        EXPECT_EQ(ui.entries[0].text, r.message);
        EXPECT_EQ(ui.entries[0].icon, r.icon) << r.message;
        // After every stop nothing has moved: P keeps x 10 and there are still five hanging rows.
        EXPECT_EQ(stored(1, 1, 12, "").x, 10) << r.message;
        EXPECT_EQ(count("ND='1' and T<>'t'"), 5) << r.message;
        EXPECT_TRUE(showsTraverse(1, 1));
        EXPECT_FALSE(editorState.insidePoint);
    }
}

// P = 21 is found in traverse 2, and the switch to that traverse persists even though the length
// check stops the move.
TEST_F(MoveTest, TraverseOfPStaysCurrentWhenALaterCheckStops) {
    choose("1", "1");
    EXPECT_EQ(move({"21", "11", "abc"}), RunResult::StoppedOnInput);
    EXPECT_EQ(editorState.traverseText, "2");
    EXPECT_TRUE(showsTraverse(1, 2));
}

// When P equals Q, the coincidence message appears and the direction is 180°, so P moves from x 10
// to 5.
TEST_F(MoveTest, CoincidentPointsMoveOnWithHalfCircle) {
    EXPECT_EQ(move({"12", "12", "5"}), RunResult::Completed);
    EXPECT_EQ(ui.messages().front(), coincidenceMessage());
    EXPECT_NEAR(stored(1, 1, 12, "").x, 5, 1e-9); // 180°: due south
}

// Entering point 2 adds its placeholder. The move ends at the top level with the placeholder
// removed and enter and exit reset.
TEST_F(MoveTest, EndsAtTheTopLevelWithoutPlaceholderEvenFromInsideAnEmptyPoint) {
    points->locate("Name", 2); // traverse point 2 has no hanging points
    editor.enterPoint();
    ASSERT_EQ(count("ND='1' and Par='2'"), 1);
    EXPECT_EQ(move({"12", "11", "1"}), RunResult::Completed);
    EXPECT_EQ(count("ND='1' and Par='2'"), 0);
    EXPECT_FALSE(editorState.insidePoint);
    EXPECT_TRUE(editorState.enterEnabled);
    EXPECT_FALSE(editorState.exitEnabled);
}

// The ranges 48–57 and 96–105 are probed at both ends, and the codes just outside each range clear
// the name.
TEST_F(MoveTest, DialogRules) {
    EXPECT_TRUE(canOpenMoveDialog(ctx, editor));
    choose("1", "");
    points->setFilter("ND='5'");
    EXPECT_FALSE(canOpenMoveDialog(ctx, editor));
    EXPECT_TRUE(moveDialogAccepts({"1", "2", "3"}));
    EXPECT_FALSE(moveDialogAccepts({"1", "", "3"}));
    EXPECT_FALSE(moveDialogAccepts({"1", "2", ""}));
    for (int key : {48, 57, 96, 105})
        EXPECT_FALSE(moveNameKeyClears(key)) << key;
    for (int key : {8, 9, 37, 46, 65, 47, 58, 95, 106})
        EXPECT_TRUE(moveNameKeyClears(key)) << key;
}
