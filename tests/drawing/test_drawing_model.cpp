// The drawing model: automatic names, point limits, the editor operations and
// the units in which objects keep their geometry.
#include "DrawingFixtures.h"
#include "drawing/ActionPoints.h"
#include "drawing/DrawingErrors.h"
#include "drawing/NorthArrow.h"

#include <gtest/gtest.h>

#include <set>

using namespace zorel::drawing;

namespace {

// Returns the named object without const so a test can hand it to setObjectSelected. It
// dereferences the result of findObject straight away, so the name must exist.
TUGObject& obj(DrawingEditorModel& m, const std::string& name) {
    return const_cast<TUGObject&>(*m.findObject(name));
}

// Within one internal unit (0.26 mm).
void expectNear(SheetPoint a, SheetPoint b, double tol = 1 / kScreenScale) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

} // namespace

// A new name takes the lowest free number of its prefix. Deleting Line1 frees 1, so the third line
// is Line1 again. The fourth is Line3 because 1 and 2 are both in use.
TEST(DrawingNames, LinesAreNumberedAndAFreedNumberIsTakenAgain) {
    DrawingEditorModel m;
    EXPECT_EQ(m.addLine({0, 0}, {10, 10}), "Line1");
    EXPECT_EQ(m.addLine({0, 0}, {20, 10}), "Line2");
    m.setObjectSelected(obj(m, "Line1"), true);
    m.deleteSelection();
    EXPECT_EQ(m.addLine({0, 0}, {30, 10}), "Line1");
    EXPECT_EQ(m.addLine({0, 0}, {40, 10}), "Line3");
}

TEST(DrawingNames, PrefixesOfEveryKind) {
    struct Row {
        ObjectKind kind;
        const char* prefix;
    };
    const Row rows[] = {
        {ObjectKind::Group, "Fig"},       {ObjectKind::Line, "Line"},
        {ObjectKind::Rect, "Rect"},       {ObjectKind::Text, "Text"},
        {ObjectKind::Pict, "Pict"},       {ObjectKind::PolyLine, "Polyline"},
        {ObjectKind::Polygon, "Polygon"}, {ObjectKind::Circle, "Circ"},
        {ObjectKind::Arc, "Arc"},         {ObjectKind::Sect, "Sect"},
        {ObjectKind::Trace, "VOVozi"},
    };
    DrawingEditorModel m;
    // Each kind is added to the same model, but every prefix differs, so each first object ends in
    // 1.
    for (const auto& r : rows) {
        EXPECT_STREQ(namePrefix(r.kind), r.prefix);
        EXPECT_EQ(m.addObject(createObject(r.kind)), std::string(r.prefix) + "1");
    }
}

TEST(DrawingNames, UniqueAcrossLayersAndAfterUngrouping) {
    DrawingEditorModel m;
    m.addLine({0, 0}, {1, 1});
    m.layers().addLayer();
    m.layers().setActiveIndex(1);
    // Numbering looks at every layer: Line1 on layer 0 makes the new line on layer 1 Line2.
    EXPECT_EQ(m.addLine({0, 0}, {1, 1}), "Line2");
    m.selectAll();
    // selectAll reaches both layers, so one group Fig1 holds both lines and is the only selected
    // object.
    m.groupSelection();
    EXPECT_EQ(m.selectionCount(), 1u);
    EXPECT_EQ(m.addLine({0, 0}, {1, 1}), "Line1"); // members have no names
    m.deselectAll();
    m.setObjectSelected(obj(m, "Fig1"), true);
    // Ungrouping names the members again. Line1 is taken by the line added after grouping, so they
    // come back as Line2 and Line3, and the name Fig1 is gone.
    m.ungroupSelection();
    EXPECT_NE(m.findObject("Line2"), nullptr);
    EXPECT_NE(m.findObject("Line3"), nullptr);
    EXPECT_EQ(m.findObject("Fig1"), nullptr);
}

TEST(DrawingLimits, PolylineTakesAtMost4096Points) {
    TPolyLineObject p;
    p.setPointCount(4096);
    EXPECT_EQ(p.points().size(), 4096u);
    try {
        // 4096 is the largest count accepted, and 4097 must throw PointCountError with the message
        // checked below.
        p.setPointCount(4097);
        FAIL() << "4097 points accepted";
    } catch (const PointCountError& e) {
        EXPECT_STREQ(e.what(), "Недопустимое количество точек");
    }
    EXPECT_THROW(p.setPointCount(10), PointCountError); // fewer than it holds
    // A rejected count or point list leaves the 4096 points as they were.
    EXPECT_EQ(p.points().size(), 4096u);
    EXPECT_THROW(p.setPoints(std::vector<IntPoint>(4097)), PointCountError);
    EXPECT_EQ(p.points().size(), 4096u);

    DrawingEditorModel m;
    std::vector<SheetPoint> many(4097, SheetPoint{1, 1});
    // The model checks the limit before it adds anything, so a rejected polygon leaves no object
    // on any layer.
    EXPECT_THROW(m.addShape(ObjectKind::Polygon, many), PointCountError);
    EXPECT_EQ(m.layers().objectCount(), 0u);
}

TEST(DrawingAttributes, NewObjectsCopyTheContext) {
    DrawingEditorModel m;
    auto& c = m.context();
    // Context values are copied into each object when it is created. A line width of 2 pixels is
    // kept as 16 in the pen, 8 per pixel, and pixelWidth gives back 2.
    c.setLineWidth(2);
    c.setLineColour(0x0000FF);
    // Fill style 3 turns into a hatched brush with hatch index 1.
    c.setFillStyle(3);
    c.setFillColour(0xFF0000);
    auto& line = static_cast<const TLineObject&>(*m.findObject(m.addLine({0, 0}, {5, 5})));
    EXPECT_EQ(line.pen().width, 16);
    EXPECT_EQ(line.pixelWidth(), 2);
    EXPECT_EQ(line.pen().colour, 0x0000FF);
    EXPECT_TRUE(line.filled());
    EXPECT_EQ(line.brush().style, BrushHatched);
    EXPECT_EQ(line.brush().hatch, 1);

    // A dashed pen draws one pixel wide whatever width the context holds.
    c.setPenStyle(PenDash);
    auto& dashed = static_cast<const TLineObject&>(*m.findObject(m.addLine({0, 0}, {5, 5})));
    EXPECT_EQ(dashed.pen().width, 0);
    EXPECT_EQ(dashed.pen().style, PenDash);

    // A font size of 12 is kept as 96 in fontSize, again 8 per unit, while font().height keeps 12.
    c.setFontSize(12);
    c.setWordBreak(false);
    c.setAlignment(TextAlign::Right);
    auto& t = static_cast<const TTextObject&>(*m.findObject(m.addText({1, 2}, {3, 4}, "1:500")));
    EXPECT_EQ(t.fontSize(), 96);
    EXPECT_EQ(t.font().height, 12);
    EXPECT_EQ(t.textFlags() & kTextWordBreak, 0);
    EXPECT_EQ(t.textFlags() & kTextAlignMask, kTextRight);
    EXPECT_EQ(t.text(), "1:500");
}

TEST(DrawingUnits, SheetMillimetresRoundTripThroughInternalUnits) {
    DrawingEditorModel m;
    auto& line = *m.findObject(m.addLine({17.27, 1.18}, {202.32, 280.24}));
    // With kScreenScale of about 3.7795 units per mm, 17.27 mm is 65.27 units and is stored as 65.
    // Reading it back is exact only to within one unit.
    EXPECT_EQ(line.points()[0].x, 65); // round(17.27 x 3.7795)
    auto pts = m.sheetPoints(line);
    expectNear(pts[0], {17.27, 1.18});
    expectNear(pts[1], {202.32, 280.24});
    // The editor's pixel position scales with the zoom; geometry does not.
    m.setZoom(4);
    // The pixel position is mm × kScreenScale × zoom, rounded: 10 × 3.7795 × 4 = 151.18 gives 151,
    // and 20 mm gives 302.36, so 302.
    EXPECT_EQ(m.sheetToPixel({10, 20}).x, 151);
    EXPECT_EQ(m.sheetToPixel({10, 20}).y, 302);
    EXPECT_EQ(line.points()[0].x, 65);
}

TEST(DrawingZoom, AbsoluteValueCappedAndZeroIgnored) {
    struct Row {
        double set;
        double expect;
        bool changed;
    };
    // Traced in order: 4 and 3.6 are taken; 0 is ignored and returns false; -2 becomes 2; 9 is
    // capped at 8; then 8 equals the current zoom and returns false.
    const Row rows[] = {{4, 4, true},  {3.6, 3.6, true}, {0, 3.6, false},
                        {-2, 2, true}, {9, 8, true},     {8, 8, false}};
    DrawingEditorModel m;
    for (const auto& r : rows) {
        EXPECT_EQ(m.setZoom(r.set), r.changed) << r.set;
        EXPECT_DOUBLE_EQ(m.zoom(), r.expect) << r.set;
    }
    EXPECT_DOUBLE_EQ(m.step(), 1.0);
    // The width at zoom is the page width times the final zoom of 8.
    EXPECT_EQ(m.pageWidthAtZoom(), 8 * m.pageWidth());
}

TEST(DrawingEdit, GroupUngroupDuplicateAndMoveKeepSheetPositions) {
    DrawingEditorModel m;
    m.addLine({10, 10}, {20, 30});
    m.addText({40, 50}, {60, 55}, "Текст");
    m.selectAll();
    m.groupSelection();
    m.selectAll();
    // The group goes to the model's own clipboard, so deleting it afterwards doesn't lose it.
    m.copySelectionToClipboard();
    m.deleteSelection();
    EXPECT_EQ(m.layers().objectCount(), 0u);
    // Pasting with true selects the pasted group. Ungrouping it selects its two members in their
    // old order, line first and text second, with their sheet positions unchanged.
    m.pasteFromClipboard(true);
    m.ungroupSelection();
    ASSERT_EQ(m.selectionCount(), 2u);
    auto sel = m.selection();
    expectNear(m.sheetPoints(*sel[0])[1], {20, 30});
    expectNear(m.sheetPoints(*sel[1])[0], {40, 50});

    // "Дубликат": copy, then move the copies 1 mm right and down.
    m.deselectAll();
    m.setObjectSelected(*sel[0], true);
    // The duplicate becomes the whole selection, so only the copy moves by 1 mm and the original
    // stays at (10, 10).
    m.duplicateSelection();
    m.moveSelection(1, 1);
    ASSERT_EQ(m.layers().objectCount(), 3u);
    auto copy = m.selection();
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_NE(copy[0]->name(), sel[0]->name());
    expectNear(m.sheetPoints(*sel[0])[0], {10, 10});
    expectNear(m.sheetPoints(*copy[0])[0], {11, 11});
    expectNear(m.sheetPoints(*copy[0])[1], {21, 31});
}

TEST(DrawingEdit, PasteSelectTakesOnlyThePastedObjects) {
    DrawingEditorModel m;
    m.addLine({0, 0}, {1, 1});
    m.selectAll();
    // copySelection returns the clipboard bytes as a string instead of storing them.
    std::string bytes = m.copySelection();
    m.addLine({5, 5}, {6, 6});
    m.selectAll();
    // Pasting with true replaces the selection with the pasted object. Its name is Line3 because
    // Line1 and Line2 exist.
    m.paste(bytes, true);
    EXPECT_EQ(m.selectionCount(), 1u);
    EXPECT_EQ(m.selection()[0]->name(), "Line3");
    // Pasting with false adds the object but leaves the selection as it was.
    m.paste(bytes, false);
    EXPECT_EQ(m.selectionCount(), 1u);
    EXPECT_EQ(m.layers().objectCount(), 4u);
    // Malformed clipboard bytes add nothing.
    std::string broken = bytes.substr(0, bytes.size() - 5);
    // Bytes cut 5 short make paste throw DataReadError before any object is added.
    EXPECT_THROW(m.paste(broken, true), DataReadError);
    EXPECT_EQ(m.layers().objectCount(), 4u);
}

TEST(DrawingEdit, ClearLayerRefusesALayerThatIsNotEditable) {
    DrawingEditorModel m;
    m.addLine({0, 0}, {1, 1});
    // Clearing the modified flag first shows that a refused clear leaves it unset.
    m.setModified(false);
    m.layers().layer(0).setEditable(false);
    EXPECT_FALSE(m.clearLayer(0));
    EXPECT_EQ(m.layers().objectCount(), 1u);
    EXPECT_FALSE(m.modified());
    // Only layer 0 exists, so index 3 is refused too.
    EXPECT_FALSE(m.clearLayer(3));
    m.layers().layer(0).setEditable(true);
    EXPECT_TRUE(m.clearLayer(0));
    EXPECT_EQ(m.layers().objectCount(), 0u);
    EXPECT_TRUE(m.modified());
}

TEST(DrawingEdit, ReadOnlyEditorAddsAndChangesNothing) {
    DrawingEditorModel m;
    m.addLine({0, 0}, {1, 1});
    m.context().setOption(doReadOnly, true);
    // In read-only mode addLine returns an empty name. Deleting and moving the selection leave the
    // object's count and points as they were.
    EXPECT_EQ(m.addLine({0, 0}, {1, 1}), "");
    m.selectAll();
    m.deleteSelection();
    m.moveSelection(5, 5);
    EXPECT_EQ(m.layers().objectCount(), 1u);
    EXPECT_EQ(m.layers().layer(0).object(0).points()[0], (IntPoint{0, 0}));
}

TEST(DrawingEdit, FocusedTextAndSelectionPen) {
    DrawingEditorModel m;
    std::string line = m.addLine({0, 0}, {1, 1});
    std::string text = m.addText({0, 0}, {0, 0}, "старый");
    m.setObjectSelected(obj(m, line), true);
    // Only the line is selected, so there is no focused text, and setFocusedText leaves the text
    // object alone.
    EXPECT_EQ(m.focusedText(), "");
    m.setFocusedText("новый");
    EXPECT_EQ(static_cast<const TTextObject*>(m.findObject(text))->text(), "старый");
    m.setObjectSelected(obj(m, text), true);
    // Once a text object is also selected, focusedText reads it and setFocusedText writes it.
    EXPECT_EQ(m.focusedText(), "старый");
    m.setFocusedText("новый");
    EXPECT_EQ(m.focusedText(), "новый");

    m.setSelectionColor(0x00FF00);
    // Selection colour and width go onto every selected object's pen. Width 2 is stored as 16, as
    // for a new object.
    m.setSelectionLineWidth(2);
    auto& l = static_cast<const TLineObject&>(*m.findObject(line));
    EXPECT_EQ(l.pen().colour, 0x00FF00);
    EXPECT_EQ(l.pen().width, 16);
    EXPECT_EQ(l.pixelWidth(), 2);
}

TEST(DrawingEdit, GroupsHandColourToTheirMembersAndMoveWhole) {
    DrawingEditorModel m;
    fixtures::fillEveryKind(m);
    const TGroupObject* outer = nullptr;
    // The loop keeps the last group on layer 0. The fixture is expected to give it two members,
    // the first of them a group.
    for (const auto& o : m.layers().layer(0).objects()) {
        if (o->kind() == ObjectKind::Group) {
            outer = static_cast<const TGroupObject*>(o.get());
        }
    }
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->members().size(), 2u);
    auto& inner = static_cast<const TGroupObject&>(*outer->members()[0]);
    ASSERT_EQ(inner.kind(), ObjectKind::Group);
    auto before = m.sheetPoints(*inner.members()[1]);
    m.setObjectSelected(const_cast<TGroupObject&>(*outer), true);
    // Colour and move are applied through both levels of grouping and reach the inner text, the
    // second member of the inner group.
    m.setSelectionColor(0x123456);
    m.moveSelection(-5, 2.5);
    auto& t = static_cast<const TTextObject&>(*inner.members()[1]);
    EXPECT_EQ(t.pen().colour, 0x123456);
    expectNear(m.sheetPoints(t)[0], {before[0].x - 5, before[0].y + 2.5});
}

TEST(DrawingActionPoints, HoldAtMost4096) {
    ActionPoints pts;
    for (int i = 0; i < 4096; ++i) {
        pts.add({i, i});
    }
    try {
        pts.add({0, 0});
        FAIL() << "4097 points accepted";
    } catch (const ActionPointLimitError& e) {
        EXPECT_STREQ(e.what(), "Point count exceed limit");
    }
    EXPECT_EQ(pts.count(), 4096u);
}

// The sequence of editor operations that lays out a plan sheet: the frame
// kept as a group on the clipboard, the north arrow loaded and moved, the plan
// drawn, grouped with the frame, the side table grouped, the plan pasted back
// and ungrouped once.
TEST(DrawingEdit, PlanLayoutSequenceLeavesFrameAndTableGroupsAndLooseObjects) {
    // Zoom and font size are set as the editor would have them; the zoom does not change stored
    // geometry.
    DrawingEditorModel m;
    m.setZoom(4);
    m.context().setFontSize(12);
    m.addLine({17.27, 1.18}, {202.32, 1.18});
    m.addLine({17.27, 280.24}, {202.32, 280.24});
    m.addText({22.52, 253.15}, {27.52, 258.15}, "Составил");
    m.selectAll();
    m.groupSelection();
    m.selectAll();
    m.copySelectionToClipboard();
    // The frame group now lives only on the clipboard. That leaves layer 0 empty before the north
    // arrow is loaded, so arrowObjects counts only the arrow.
    m.deleteSelection();

    m.loadFromBytes(northArrowFileBytes());
    std::size_t arrowObjects = m.layers().objectCount();
    m.selectAll();
    m.moveSelection(20, 2.5);
    m.deselectAll();
    m.addLine({45, 40}, {95, 60}); // a side of the plot
    m.addText({45, 40}, {75, 50}, "1");

    // The frame comes back as one group. selectAll and groupSelection then wrap it, the arrow, the
    // side and the number into a single outer group, which is moved to the clipboard.
    m.pasteFromClipboard(false);
    m.selectAll();
    m.groupSelection();
    m.selectAll();
    m.copySelectionToClipboard();
    m.deleteSelection();
    m.addLine({150, 200}, {202, 200}); // the side table
    m.addText({152, 200}, {153, 202}, "1-2");
    m.selectAll();
    m.groupSelection();
    // The pasted outer group is the only object selected, so ungrouping it once leaves the frame
    // group whole and sets the arrow objects, side and number loose.
    m.pasteFromClipboard(true);
    m.ungroupSelection();

    std::size_t groups = 0, loose = 0;
    for (const auto& o : m.layers().layer(0).objects()) {
        if (o->kind() == ObjectKind::Group) {
            ++groups;
        } else {
            ++loose;
        }
    }
    EXPECT_EQ(groups, 2u);               // frame and side table
    EXPECT_EQ(loose, arrowObjects + 2u); // north arrow, side and number
    // The north arrow ended where it was moved to, 20 mm right and 2.5 mm down.
    const TUGObject* letter = nullptr;
    for (const auto& o : m.layers().layer(0).objects()) {
        if (o->kind() == ObjectKind::Text && static_cast<const TTextObject&>(*o).text() == "С") {
            letter = o.get();
        }
    }
    ASSERT_NE(letter, nullptr);
    // The tolerance of 0.3 mm is a little over one internal unit of rounding in the load and the
    // move.
    EXPECT_NEAR(m.sheetPoints(*letter)[0].x, 24.5, 0.3);
    EXPECT_NEAR(m.sheetPoints(*letter)[0].y, 2.7, 0.3);
    // Every name is unique.
    std::set<std::string> names;
    for (const auto& o : m.layers().layer(0).objects()) {
        // insert returns false for a name already in the set, so any duplicate fails here.
        EXPECT_TRUE(names.insert(o->name()).second) << o->name();
    }
}

TEST(DrawingEdit, SelectionFrameAndGridForTheMouseHandling) {
    DrawingEditorModel m;
    EXPECT_FALSE(m.selectionFrame().has_value());
    m.addLine({10, 10}, {20, 30});
    m.addText({40, 5}, {60, 15}, "x");
    m.selectAll();
    auto frame = m.selectionFrame();
    ASSERT_TRUE(frame.has_value());
    // The frame is the union of the bounding boxes. Left comes from the line at x 10 and top from
    // the text at y 5; right comes from the text at x 60 and bottom from the line at y 30.
    EXPECT_EQ(frame->left, m.sheetToInternal({10, 10}).x);
    EXPECT_EQ(frame->top, m.sheetToInternal({40, 5}).y);
    EXPECT_EQ(frame->right, m.sheetToInternal({60, 15}).x);
    EXPECT_EQ(frame->bottom, m.sheetToInternal({20, 30}).y);
    // A line hit near its middle, not far from it.
    const TUGObject& line = m.layers().layer(0).object(0);
    // (15, 20) is the middle of the line from (10, 10) to (20, 30). 0.2 mm off is under one unit,
    // inside the tolerance of 3 units, while 10 mm off is not.
    EXPECT_TRUE(line.hits(m.sheetToInternal({15, 20.2}), 3));
    EXPECT_FALSE(line.hits(m.sheetToInternal({25, 20}), 3));

    m.context().gridStepX = 4;
    m.context().gridStepY = 4;
    // With a 4 mm grid, 9.1 / 4 = 2.275 rounds to 2, giving 8, and 6.1 / 4 = 1.525 rounds to 2,
    // also giving 8.
    IntPoint snapped = m.snapToGrid(m.sheetToInternal({9.1, 6.1}));
    auto mm = m.internalToSheet(snapped);
    EXPECT_NEAR(mm.x, 8, 0.15);
    EXPECT_NEAR(mm.y, 8, 0.15);
}
