// The editor's mouse handling driven without a window: selections, the click
// cycle, frames, moves, resizes, point moves, figure modes, grid, orthogonal
// option and cursors.
#include "drawing/EditorMouse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zorel::drawing {
namespace {

// Each test drives the mouse over a fresh model. Mode 1 selects; the tests also use 2 (add), 3
// (remove), 4 (text), 5 (line) and 8 (polyline). notifies and edits count the two callbacks.
struct MouseTest : ::testing::Test {
    DrawingEditorModel model;
    EditorMouse mouse{model};
    int notifies = 0;
    int edits = 0;

    void SetUp() override {
        model.context().editMode = 1;
        mouse.onNotify = [this] { ++notifies; };
        mouse.onBeforeEdit = [this] { ++edits; };
    }
    IntPoint at(double xMm, double yMm) const { return model.sheetToInternal({xMm, yMm}); }
    const TUGObject& obj(const std::string& name) const { return *model.findObject(name); }
    // A click is a left press and release at the same point, with no move in between.
    void click(IntPoint p) {
        mouse.press(p);
        mouse.release(p);
    }
    void drag(IntPoint from, IntPoint to) {
        mouse.press(from);
        // One move with the button held, so a drag is a single step from start to end.
        mouse.move(to, true);
        mouse.release(to);
    }
};

TEST_F(MouseTest, PressOnEmptyPaperDeselectsWithOneNotifyOnly) {
    model.addLine({10, 10}, {50, 10});
    model.addLine({10, 20}, {50, 20});
    model.selectAll();
    // Tells the mouse the selection changed outside it, so it builds handles from the model's
    // selection.
    mouse.selectionChanged();
    mouse.press(at(100, 100));
    EXPECT_EQ(model.selectionCount(), 0u);
    EXPECT_EQ(notifies, 1);
    EXPECT_EQ(mouse.actionPoints().count(), 0u); // no handles to hand over
    mouse.release(at(100, 100));
    EXPECT_EQ(notifies, 1);
    EXPECT_EQ(model.selectionCount(), 0u);
}

TEST_F(MouseTest, RepeatedClicksStepThroughOverlappingObjects) {
    std::string a = model.addLine({10, 50}, {90, 50});
    std::string b = model.addLine({50, 10}, {50, 90});
    model.addLine({10, 200}, {90, 200}); // elsewhere, never hit
    const IntPoint cross = at(50, 50);
    // Both lines pass through the crossing. Each click takes the next object under the pointer and
    // selects it alone, and each change notifies once.
    click(cross);
    EXPECT_TRUE(obj(a).selected());
    EXPECT_FALSE(obj(b).selected());
    click(cross);
    EXPECT_FALSE(obj(a).selected());
    EXPECT_TRUE(obj(b).selected());
    click(cross); // wraps to the first object again
    EXPECT_TRUE(obj(a).selected());
    EXPECT_FALSE(obj(b).selected());
    EXPECT_EQ(notifies, 3);
    EXPECT_EQ(model.selectionCount(), 1u);
}

TEST_F(MouseTest, ClickOnTheOnlyObjectUnderThePointerChangesNothingTheSecondTime) {
    model.addLine({10, 50}, {90, 50});
    click(at(30, 50));
    // With one object under the pointer, a second click selects the same object again, so it
    // raises no notify.
    click(at(30, 50));
    EXPECT_EQ(notifies, 1);
    EXPECT_EQ(model.selectionCount(), 1u);
}

TEST_F(MouseTest, ClickSelectsTheFirstObjectAndCountsMembersAsTheirGroup) {
    model.addLine({10, 50}, {90, 50});
    model.addLine({10, 60}, {90, 60});
    model.selectAll();
    model.groupSelection();
    model.deselectAll();
    mouse.selectionChanged();
    // Hitting a member selects the group that holds it.
    click(at(30, 60));
    ASSERT_EQ(model.selection().size(), 1u);
    EXPECT_EQ(model.selection().front()->kind(), ObjectKind::Group);
    // A group has no own points: it gets the eight frame handles.
    EXPECT_TRUE(mouse.frameHandles());
    EXPECT_EQ(mouse.actionPoints().count(), 8u);
}

// A frame narrower or lower than 2 units is a click at the press point.
struct FrameCase {
    std::int32_t dx, dy;
    std::size_t selected;
};
class FrameSize : public MouseTest, public ::testing::WithParamInterface<FrameCase> {};

// Three lines: one through the press point, one 100 units below, one 100 units right. A frame
// takes the lines it reaches even partly: the {2, 200} frame is two units wide and still picks up
// the line below.
TEST_P(FrameSize, NarrowFrameIsAClick) {
    const IntPoint p = at(50, 50);
    model.addLine({50, 40}, {50, 60}); // through the press point
    model.addLine({40, 50 + 100 / kScreenScale}, {60, 50 + 100 / kScreenScale}); // 100 units below
    model.addLine({50 + 100 / kScreenScale, 40}, {50 + 100 / kScreenScale, 60}); // 100 units right
    const auto c = GetParam();
    drag(p, {p.x + c.dx, p.y + c.dy});
    EXPECT_EQ(model.selectionCount(), c.selected);
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameSize,
                         ::testing::Values(FrameCase{1, 200, 1}, FrameCase{200, 1, 1},
                                           FrameCase{0, 0, 1}, FrameCase{2, 200, 2},
                                           FrameCase{200, 2, 2}, FrameCase{-200, -200, 1},
                                           FrameCase{200, 200, 3}));

TEST_F(MouseTest, SelectionModesAddAndRemove) {
    std::string a = model.addLine({10, 50}, {90, 50});
    std::string b = model.addLine({10, 80}, {90, 80});
    click(at(30, 50));
    model.context().editMode = 2;
    // Mode 2 adds the hit object to the selection; mode 3 below removes it.
    click(at(30, 80));
    EXPECT_TRUE(obj(a).selected());
    EXPECT_TRUE(obj(b).selected());
    model.context().editMode = 3;
    click(at(30, 50));
    EXPECT_FALSE(obj(a).selected());
    EXPECT_TRUE(obj(b).selected());
    click(at(150, 150)); // nothing hit: nothing changes, nothing raised
    EXPECT_EQ(notifies, 3);
    EXPECT_EQ(model.selectionCount(), 1u);
}

TEST_F(MouseTest, DragMovesTheSelectionAndKeepsOneUndoStep) {
    std::string a = model.addLine({10, 50}, {90, 50});
    click(at(30, 50));
    const IntPoint before = obj(a).points()[0];
    const IntPoint p = at(30, 50);
    mouse.press(p);
    // Two moves during one drag call onBeforeEdit once, and the object ends 10 right and 4 down,
    // the sum of the moves.
    mouse.move({p.x + 5, p.y}, true);
    mouse.move({p.x + 10, p.y + 4}, true);
    mouse.release({p.x + 10, p.y + 4});
    EXPECT_EQ(obj(a).points()[0], (IntPoint{before.x + 10, before.y + 4}));
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(notifies, 1); // the click only; a move raises nothing
    EXPECT_EQ(model.selectionCount(), 1u);
    // After the move the handles are the object's own points at their new places.
    EXPECT_EQ(mouse.handles(), obj(a).points());
}

TEST_F(MouseTest, PressOverTheSelectionGetsAnUndoStepReadyAndDropsItWithoutAMove) {
    std::vector<bool> prepared;
    mouse.onPrepareEdit = [&](bool ready) { prepared.push_back(ready); };
    model.addLine({10, 50}, {90, 50});
    click(at(30, 50)); // not yet selected: nothing to get ready
    EXPECT_TRUE(prepared.empty());
    // A press on an object already selected calls onPrepareEdit with true; a release with no move
    // calls it with false to drop the step.
    click(at(30, 50));
    EXPECT_EQ(prepared, (std::vector<bool>{true, false}));
    prepared.clear();
    drag(at(30, 50), at(40, 60));
    EXPECT_EQ(prepared, (std::vector<bool>{true})); // taken by the move
    EXPECT_EQ(edits, 1);
}

TEST_F(MouseTest, MovingOnePointOfASingleSelectedObject) {
    std::string a = model.addLine({10, 50}, {90, 50});
    click(at(30, 50));
    ASSERT_EQ(mouse.handles().size(), 2u);
    const IntPoint end = obj(a).points()[1];
    // A single selected object shows its own points as handles, and the pointer over one has the
    // SizeAll shape.
    EXPECT_EQ(mouse.cursorAt(end).shape, EditorCursor::SizeAll);
    // Dragging a handle moves only that point; the other end stays where it was.
    drag(end, {end.x, end.y + 40});
    EXPECT_EQ(obj(a).points()[1], (IntPoint{end.x, end.y + 40}));
    EXPECT_EQ(obj(a).points()[0], at(10, 50));
    EXPECT_EQ(mouse.handles()[1], obj(a).points()[1]);
}

TEST_F(MouseTest, ResizeByTheRightBottomHandleScalesFromTheLeftTop) {
    model.addLine({10, 10}, {20, 10});
    model.addLine({10, 20}, {20, 20});
    model.selectAll();
    mouse.selectionChanged();
    ASSERT_TRUE(mouse.frameHandles());
    const IntRect f0 = *mouse.selectionFrame();
    // Frame handles are indexed: 4 is the right-bottom corner, 1 and 7 are side handles and 2 is a
    // corner, with the cursor shapes checked below.
    const IntPoint h4 = mouse.handles()[4];
    EXPECT_EQ(h4, (IntPoint{f0.right, f0.bottom}));
    EXPECT_EQ(mouse.cursorAt(h4).shape, EditorCursor::SizeNWSE);
    EXPECT_EQ(mouse.cursorAt(mouse.handles()[1]).shape, EditorCursor::SizeWE);
    EXPECT_EQ(mouse.cursorAt(mouse.handles()[2]).shape, EditorCursor::SizeNESW);
    EXPECT_EQ(mouse.cursorAt(mouse.handles()[7]).shape, EditorCursor::SizeNS);
    // Dragging the corner to twice the frame's size scales from the left-top corner. Left and top
    // stay put while right and bottom follow the pointer.
    const IntPoint far{f0.left + 2 * (f0.right - f0.left), f0.top + 2 * (f0.bottom - f0.top)};
    drag(h4, far);
    const IntRect f1 = *mouse.selectionFrame();
    EXPECT_EQ(f1.left, f0.left);
    EXPECT_EQ(f1.top, f0.top);
    EXPECT_EQ(f1.right, far.x);
    EXPECT_EQ(f1.bottom, far.y);
    EXPECT_EQ(edits, 1);
}

TEST_F(MouseTest, LineModeDeliversTheTwoPressPoints) {
    model.context().editMode = 5;
    const IntPoint p1 = at(10, 10), p2 = at(40, 30);
    mouse.press(p1);
    ASSERT_TRUE(mouse.temporary());
    // In line mode points come from presses only. A move updates the last point of the temporary
    // line, and a press on the first point again is skipped.
    mouse.release(p1); // releases do nothing
    mouse.move(at(20, 20), false);
    EXPECT_EQ(mouse.temporary()->points.back(), at(20, 20));
    mouse.press(p1); // on the first point: ignored
    EXPECT_EQ(notifies, 0);
    // The second distinct press ends the line: one notify and the temporary is cleared.
    mouse.press(p2);
    EXPECT_EQ(notifies, 1);
    EXPECT_FALSE(mouse.temporary());
    // actionPointsMm turns the pressed points back into mm, accurate to a unit of rounding.
    auto pts = mouse.actionPointsMm();
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_NEAR(pts[0].x, 10, 0.2);
    EXPECT_NEAR(pts[0].y, 10, 0.2);
    EXPECT_NEAR(pts[1].x, 40, 0.2);
    EXPECT_NEAR(pts[1].y, 30, 0.2);
    EXPECT_EQ(model.layers().objectCount(), 0u); // the temporary line never joins the drawing
}

TEST_F(MouseTest, ChangeOfModeInTheMiddleOfAFigureStartsAFreshOne) {
    model.addLine({10, 50}, {90, 50});
    model.context().editMode = 5;
    mouse.press(at(10, 10));
    model.context().editMode = 1; // switched without ending the line
    click(at(30, 50));
    model.context().editMode = 5;
    mouse.press(at(20, 20));
    // The press at (10, 10) from before the mode change is dropped. The new line has the press at
    // (20, 20) and the double-click point at (30, 30).
    mouse.doubleClick(at(30, 30));
    EXPECT_EQ(notifies, 2); // the selection, then the new line's two presses
    auto pts = mouse.actionPointsMm();
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_NEAR(pts[0].x, 20, 0.2);
    EXPECT_NEAR(pts[1].x, 30, 0.2);
}

TEST_F(MouseTest, TextModeNotifiesAtOnceWithOnePoint) {
    model.context().editMode = 4;
    // Text mode needs one point, so the first press notifies.
    mouse.press(at(25, 35));
    EXPECT_EQ(notifies, 1);
    ASSERT_EQ(mouse.actionPoints().count(), 1u);
    EXPECT_NEAR(mouse.actionPointsMm()[0].y, 35, 0.2);
}

TEST_F(MouseTest, PolylineEndsWithADoubleClick) {
    model.context().editMode = 8;
    mouse.press(at(10, 10));
    mouse.press(at(20, 10));
    mouse.press(at(20, 20));
    EXPECT_EQ(notifies, 0);
    // The double-click adds its point to the three pressed ones, ends the polyline and notifies
    // once.
    mouse.doubleClick(at(30, 20));
    EXPECT_EQ(notifies, 1);
    EXPECT_EQ(mouse.actionPoints().count(), 4u);
    EXPECT_FALSE(mouse.temporary());
}

TEST_F(MouseTest, GridSnapMovesThePointToTheGrid) {
    model.context().editMode = 4;
    model.context().gridStepX = model.context().gridStepY = 4.0f;
    model.context().setOption(doSnapToGrid, true);
    // Snapped to a 4 mm grid: 9.1 goes to 8 and 13.5 / 4 = 3.375 rounds to 3, giving 12.
    mouse.press(at(9.1, 13.5));
    auto p = mouse.actionPointsMm().at(0);
    // Internal points are whole units (0.26 mm): the grid point to within one.
    EXPECT_NEAR(p.x, 8, 0.27);
    EXPECT_NEAR(p.y, 12, 0.27);
}

TEST_F(MouseTest, OrthogonalOptionKeepsTheTemporaryLineStraight) {
    model.context().editMode = 5;
    model.context().setOption(doOrto, true);
    const IntPoint p1 = at(10, 10);
    mouse.press(p1);
    mouse.move({p1.x + 50, p1.y + 10}, false);
    // The larger of the two offsets wins: 50 across against 10 down keeps the line horizontal at
    // the y of the first point.
    EXPECT_EQ(mouse.temporary()->points.back(), (IntPoint{p1.x + 50, p1.y}));
    mouse.move({p1.x + 10, p1.y + 10}, false); // equal distances: the x of the last point
    EXPECT_EQ(mouse.temporary()->points.back(), (IntPoint{p1.x, p1.y + 10}));
}

struct CursorCase {
    int mode;
    std::uint8_t options;
    const char* name;
};
class CursorTable : public MouseTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorTable, CursorOfModeAndOptions) {
    // The cursor depends only on mode and options here: modes 4, 5, 6 and 10 share the pen family,
    // 2 is add and 3 is remove.
    model.context().editMode = static_cast<std::uint8_t>(GetParam().mode);
    model.context().options = GetParam().options;
    auto c = mouse.cursorAt(at(100, 100));
    EXPECT_EQ(c.shape, EditorCursor::Table);
    EXPECT_STREQ(cursorName(c.tableIndex), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Cursors, CursorTable,
    ::testing::Values(CursorCase{1, 0, ""}, CursorCase{1, doOrto, "ORTO"},
                      CursorCase{1, doSnapToGrid, "GRID"},
                      CursorCase{1, doOrto | doSnapToGrid, "GRID_ORTO"}, CursorCase{2, 0, "ADD"},
                      CursorCase{2, doOrto | doSnapToGrid, "ADD_GRID_ORTO"},
                      CursorCase{3, doSnapToGrid, "SUB_GRID"}, CursorCase{4, 0, "PEN"},
                      CursorCase{5, doOrto, "PEN_ORTO"}, CursorCase{6, doSnapToGrid, "PEN_GRID"},
                      CursorCase{10, doOrto | doSnapToGrid, "PEN_GRID_ORTO"}));

TEST_F(MouseTest, AddModeKeepsItsCursorOverAHandle) {
    model.addLine({10, 10}, {20, 10});
    model.addLine({10, 20}, {20, 20});
    model.selectAll();
    mouse.selectionChanged();
    model.context().editMode = 2;
    // In add mode a handle doesn't change the cursor: it stays the table cursor for mode 2.
    EXPECT_EQ(mouse.cursorAt(mouse.handles()[0]), (EditorCursor{EditorCursor::Table, 4}));
    model.context().editMode = 1;
    // In select mode the pointer over a selected object shows the move cursor.
    EXPECT_EQ(mouse.cursorAt(at(12, 10)).shape, EditorCursor::SizeAll);
}

TEST_F(MouseTest, RightButtonDoesNothing) {
    model.addLine({10, 50}, {90, 50});
    // false marks a right button press, which neither selects nor notifies.
    mouse.press(at(30, 50), false);
    mouse.release(at(30, 50), false);
    EXPECT_EQ(model.selectionCount(), 0u);
    EXPECT_EQ(notifies, 0);
}

TEST_F(MouseTest, DirtyRectangleCoversOldAndNewPlaceOfAMovedObject) {
    std::string a = model.addLine({10, 50}, {20, 50});
    click(at(15, 50));
    // Takes the dirty area of the click, so the next takeDirty covers only the move.
    mouse.takeDirty();
    const IntPoint p = at(15, 50);
    mouse.press(p);
    mouse.move({p.x + 100, p.y}, true);
    auto d = mouse.takeDirty();
    ASSERT_TRUE(d);
    EXPECT_LE(d->left, at(10, 50).x);
    EXPECT_GE(d->right, at(20, 50).x + 100);
    // The line is about 38 units long, so old and new places span about 138 units; a limit of 400
    // shows only the moved area is repainted.
    EXPECT_LT(d->right - d->left, 400); // not the whole page
}

} // namespace
} // namespace zorel::drawing
