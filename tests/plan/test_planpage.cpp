// The plan page's toolbar, popup menu and notify handler without a window:
// zoom steps, the size of the editor control, SetViewRect, each tool's
// handler, "Дубликат", "Изменить текст", and undo of hand edits.
#include "plan/PlanPageLogic.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zorel::plan {
namespace {

using drawing::kScreenScale;
using drawing::ObjectKind;
using drawing::SheetPoint;
using drawing::TTextObject;

// The page logic runs with no window. It is declared last because members are built in declaration
// order, so the model, state, params and UI it refers to already exist.
struct PlanPageTest : ::testing::Test {
    drawing::DrawingEditorModel d;
    PlanState state;
    data::Params params;
    RecordingUi ui;
    PlanPageLogic page{d, state, params, ui};

    // This is the first object of layer 0, for tests that hold exactly one object.
    const drawing::TUGObject& only() const { return d.layers().layer(0).object(0); }
};

struct ZoomCase {
    double start;
    int steps; // positive: zoom in, negative: zoom out
    double expected;
};
class ZoomSteps : public PlanPageTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomSteps, StepsOfATenth) {
    d.setZoom(GetParam().start);
    for (int i = 0; i < std::abs(GetParam().steps); ++i) {
        GetParam().steps > 0 ? page.zoomIn() : page.zoomOut();
    }
    EXPECT_NEAR(d.zoom(), GetParam().expected, 1e-9);
}

// The zoom moves by 0.1 per step and is capped at 8. From 7.95 one step reaches 8 and further
// steps stay there. From 0.1 a step out, which would give 0, is ignored.
INSTANTIATE_TEST_SUITE_P(Zoom, ZoomSteps,
                         ::testing::Values(ZoomCase{4, -4, 3.6}, ZoomCase{0.1, -1, 0.1},
                                           ZoomCase{0.04, -1, 0.06}, ZoomCase{7.95, 1, 8},
                                           ZoomCase{8, 3, 8}, ZoomCase{1, 2, 1.2}));

// The return value is true only when the zoom actually changed.
TEST_F(PlanPageTest, ZoomStepReportsOnlyEffectiveChanges) {
    d.setZoom(8);
    EXPECT_FALSE(page.zoomIn());
    EXPECT_TRUE(page.zoomOut());
    d.setZoom(0.1);
    EXPECT_FALSE(page.zoomOut()); // exactly 0 is ignored
}

struct SizeCase {
    bool vertical, a3;
    double zoom, w, h; // control size, sheet mm at zoom 1
};
class ControlSize : public PlanPageTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ControlSize, ZoomHandlerSizesTheControl) {
    const auto c = GetParam();
    params.vertical = c.vertical;
    params.a3 = c.a3;
    d.setZoom(c.zoom);
    auto [w, h] = page.controlSize();
    // Each side is lround(zoom × sheet mm × kScreenScale). For example, horizontal A4 at zoom 2 is
    // lround(580 × kScreenScale) wide.
    EXPECT_EQ(w, std::lround(c.zoom * c.w * kScreenScale));
    EXPECT_EQ(h, std::lround(c.zoom * c.h * kScreenScale));
}

// A3 is 420 by 290 in both orientations. A4 is 210 by 290 upright and 290 by 210 lying.
INSTANTIATE_TEST_SUITE_P(Sheets, ControlSize,
                         ::testing::Values(SizeCase{true, false, 1, 210, 290},
                                           SizeCase{true, true, 1, 420, 290},
                                           SizeCase{false, false, 2, 290, 210},
                                           SizeCase{false, true, 0.5, 420, 290}));

TEST_F(PlanPageTest, WholePageOfAnUprightA3IsItsLeftHalf) {
    params.a3 = true;
    // With a3 set and the other params at their defaults, the whole page is 210 by 297 mm, half of
    // the 420 mm sheet width.
    PageSheet s = pageSheet(params);
    EXPECT_EQ(s.pageW, 210);
    EXPECT_EQ(s.pageH, 297);
}

TEST_F(PlanPageTest, ViewRectFillsTheViewportAndScrollsToItsCorner) {
    auto pos = page.setViewRect({100, 100}, {50, 50}, 400, 400);
    ASSERT_TRUE(pos);
    // The pixel width is the difference of the separately rounded screen coordinates. The zoom is
    // the viewport of 400 divided by it.
    double w = std::lround(100 * kScreenScale) - std::lround(50 * kScreenScale);
    double factor = 400 / w;
    EXPECT_NEAR(d.zoom(), factor, 1e-9);
    // The corners may come in either order. The smaller one, 50, becomes the scroll origin, scaled
    // by the new zoom; the square rectangle makes y equal to x.
    EXPECT_EQ(pos->x, std::lround(std::lround(50 * kScreenScale) * factor));
    EXPECT_EQ(pos->y, pos->x);
}

TEST_F(PlanPageTest, ViewRectWithoutWidthOrHeightChangesNothing) {
    d.setZoom(1.5);
    // A rectangle of zero width or zero height returns no position and keeps the zoom.
    EXPECT_FALSE(page.setViewRect({10, 10}, {10, 80}, 400, 400));
    EXPECT_FALSE(page.setViewRect({10, 10}, {80, 10}, 400, 400));
    EXPECT_DOUBLE_EQ(d.zoom(), 1.5);
}

TEST_F(PlanPageTest, ViewRectAtTheZoomCapScrollsByTheZoomReached) {
    // A 1 mm square in an 800 pixel viewport asks for far more than 8. The zoom stops at 8 and the
    // scroll uses that capped factor.
    auto pos = page.setViewRect({100, 100}, {101, 101}, 800, 800);
    ASSERT_TRUE(pos);
    EXPECT_DOUBLE_EQ(d.zoom(), 8);
    EXPECT_EQ(pos->x, std::lround(std::lround(100 * kScreenScale) * 8.0));
}

struct ToolCase {
    int tool, mode;
};
class Tools : public PlanPageTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(Tools, EachToolSetsItsEditMode) {
    page.selectTool(GetParam().tool);
    EXPECT_EQ(page.editTool(), GetParam().tool);
    EXPECT_EQ(d.context().editMode, GetParam().mode);
}

// Select and delete share edit mode 1; magnifier, line and text use 6, 5 and 4.
INSTANTIATE_TEST_SUITE_P(Page, Tools,
                         ::testing::Values(ToolCase{ToolSelect, 1}, ToolCase{ToolMagnifier, 6},
                                           ToolCase{ToolLine, 5}, ToolCase{ToolText, 4},
                                           ToolCase{ToolDelete, 1}));

TEST_F(PlanPageTest, NotifyWithoutPointsDoesNothing) {
    // The loop relies on the tool ids from ToolSelect to ToolDelete being consecutive integers.
    for (int tool = ToolSelect; tool <= ToolDelete; ++tool) {
        page.selectTool(tool);
        auto out = page.notify({}, 400, 400);
        EXPECT_FALSE(out.colourBoxBlack);
        EXPECT_FALSE(out.drawingChanged);
    }
    EXPECT_TRUE(ui.entries.empty());
}

TEST_F(PlanPageTest, SelectToolSetsTheColourBoxBlack) {
    page.selectTool(ToolSelect);
    EXPECT_TRUE(page.notify({{1, 1}, {2, 2}}, 400, 400).colourBoxBlack);
}

TEST_F(PlanPageTest, MagnifierZoomsToTheRectangleOnlyWithTwoDistinctCorners) {
    page.selectTool(ToolMagnifier);
    // Corners with the same x make no rectangle, so the zoom stays 1 and nothing scrolls.
    EXPECT_FALSE(page.notify({{10, 10}, {10, 50}}, 400, 400).scroll);
    EXPECT_DOUBLE_EQ(d.zoom(), 1);
    auto out = page.notify({{10, 10}, {60, 50}}, 400, 400);
    EXPECT_TRUE(out.scroll);
    EXPECT_GT(d.zoom(), 1);
}

TEST_F(PlanPageTest, LineToolAddsTheLineAndUndoTakesItAway) {
    page.selectTool(ToolLine);
    EXPECT_TRUE(page.notify({{10, 10}, {40, 30}}, 400, 400).drawingChanged);
    ASSERT_EQ(d.layers().objectCount(), 1u);
    // The second clicked point is stored in internal units through sheetToInternal.
    EXPECT_EQ(only().points()[1], d.sheetToInternal({40, 30}));
    EXPECT_TRUE(page.undo());
    EXPECT_EQ(d.layers().objectCount(), 0u);
    EXPECT_TRUE(page.redo());
    EXPECT_EQ(d.layers().objectCount(), 1u);
}

TEST_F(PlanPageTest, CancelledTextInsertsAnEmptyTextAtTheClickPoint) {
    d.context().setFontSize(8);
    d.context().setWordBreak(true);
    page.selectTool(ToolText);
    page.notify({{30, 40}}, 400, 400);
    ASSERT_EQ(ui.entries.size(), 1u);
    // The input box is logged as title, prompt and default joined by "|". With no answer queued it
    // counts as cancelled, and an empty text is inserted anyway.
    EXPECT_EQ(ui.entries[0].text, "Вставка текста|Текст:|");
    ASSERT_EQ(d.layers().objectCount(), 1u);
    const auto& t = static_cast<const TTextObject&>(only());
    ASSERT_EQ(t.kind(), ObjectKind::Text);
    EXPECT_EQ(t.text(), "");
    EXPECT_EQ(t.points()[0], d.sheetToInternal({30, 40}));
    // Font size 8 in the context becomes 12 × 8 = 96 on the text, and the context's word-break
    // setting is not carried over.
    EXPECT_EQ(t.fontSize(), 12 * 8);
    EXPECT_EQ(t.textFlags() & drawing::kTextWordBreak, 0);
}

TEST_F(PlanPageTest, DeleteToolDeletesTheSelectionOnly) {
    d.addLine({10, 10}, {20, 20});
    d.addLine({30, 30}, {40, 40});
    page.selectTool(ToolDelete);
    // The tool acts on the selection, not on the clicked points, so with nothing selected the
    // click changes nothing.
    EXPECT_FALSE(page.notify({{10, 10}}, 400, 400).drawingChanged); // nothing selected
    d.setObjectSelected(d.layers().layer(0).object(1), true);
    EXPECT_TRUE(page.notify({{30, 30}, {40, 40}}, 400, 400).drawingChanged);
    EXPECT_EQ(d.layers().objectCount(), 1u);
    page.undo();
    EXPECT_EQ(d.layers().objectCount(), 2u);
}

TEST_F(PlanPageTest, DuplicateLiesOneMillimetreRightAndDown) {
    d.addLine({10, 10}, {20, 20});
    d.selectAll();
    page.duplicate();
    ASSERT_EQ(d.layers().objectCount(), 2u);
    const auto& a = d.layers().layer(0).object(0);
    const auto& b = d.layers().layer(0).object(1);
    // The copy is offset by mmToInternal(1) on both axes, and the selection moves from the
    // original to the copy.
    EXPECT_EQ(b.points()[0].x - a.points()[0].x, d.mmToInternal(1));
    EXPECT_EQ(b.points()[0].y - a.points()[0].y, d.mmToInternal(1));
    EXPECT_TRUE(b.selected());
    EXPECT_FALSE(a.selected());
    page.undo();
    EXPECT_EQ(d.layers().objectCount(), 1u);
}

TEST_F(PlanPageTest, ChangeTextWithALineSelectedShowsAnEmptyBoxAndChangesNothing) {
    d.addLine({10, 10}, {20, 20});
    d.selectAll();
    // The queued answer is consumed by the box but not applied, because the selection holds no
    // text.
    ui.inputAnswers.push_back("новый");
    const std::string before = d.saveToBytes();
    page.changeText();
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text, "Изменение текста|Новое значение:|");
    EXPECT_EQ(d.saveToBytes(), before);
    EXPECT_FALSE(page.canUndo());
}

TEST_F(PlanPageTest, ChangeTextOfATextAndCancel) {
    d.addText({10, 10}, {10, 10}, "Участок");
    d.selectAll();
    // With no answer queued the box is cancelled, the old text stays, and no undo step is
    // recorded.
    page.changeText(); // cancelled: the default comes back
    EXPECT_EQ(d.focusedText(), "Участок");
    EXPECT_FALSE(page.canUndo());
    ui.inputAnswers.push_back("Дом");
    page.changeText();
    EXPECT_EQ(ui.entries.back().text, "Изменение текста|Новое значение:|Участок");
    EXPECT_EQ(d.focusedText(), "Дом");
    page.undo();
    EXPECT_EQ(static_cast<const TTextObject&>(only()).text(), "Участок");
}

TEST_F(PlanPageTest, ColourAndBoldLinesOfTheSelection) {
    d.addLine({10, 10}, {20, 20});
    // A colour change with nothing selected records no undo step.
    page.setSelectionColor(0x0000FF); // nothing selected: no step
    EXPECT_FALSE(page.canUndo());
    d.selectAll();
    page.setSelectionColor(0x0000FF);
    // Colour and bold are two separate undo steps, so two undos bring the colour back to 0.
    page.boldLines();
    const auto& line = static_cast<const drawing::TDrawObject&>(only());
    EXPECT_EQ(line.pen().colour, 0x0000FF);
    EXPECT_EQ(line.pen().width, 16);
    page.undo();
    page.undo();
    EXPECT_EQ(static_cast<const drawing::TDrawObject&>(only()).pen().colour, 0);
}

TEST_F(PlanPageTest, PasteOfMalformedBytesAddsNothingAndKeepsNoStep) {
    d.addLine({10, 10}, {20, 20});
    d.selectAll();
    const std::string bytes = d.copySelection();
    // The three malformed bytes throw, and no undo step is left behind.
    EXPECT_ANY_THROW(page.paste(std::string("\x01\x00\x05", 3)));
    EXPECT_FALSE(page.canUndo());
    page.paste(bytes);
    EXPECT_EQ(d.layers().objectCount(), 2u);
    // After the paste, only the pasted object is selected. One undo removes it.
    EXPECT_EQ(d.selectionCount(), 1u);
    page.undo();
    EXPECT_EQ(d.layers().objectCount(), 1u);
}

} // namespace
} // namespace zorel::plan
