// The plan sheet as built: frames, north arrow, crosses, points, sides,
// texts, the side table and the groups the layout leaves.
#include "PlanFixture.h"

#include "drawing/DrawingErrors.h"
#include "plan/PlanLayout.h"

namespace zorel::plan::test {
namespace {

// A square of side 10 m; point 2 lies 10 m east of the westernmost points.
const std::vector<Pt> kSquare = {{1, 100, 200}, {2, 100, 210}, {3, 90, 210}, {4, 90, 200}};

struct LayoutTest : PlanFixture {
    void build() {
        points->setFilter("ND='1' and T<>'t' and Cont=Null");
        drawing.context().setFontSize(10);
        drawing.setZoom(4);
        if (params.vertical) {
            vertical(ctx);
        } else {
            horisontal(ctx);
        }
    }
    // Index of the first object after the side table group and the north arrow.
    std::size_t firstCross() const { return 1 + northArrowCount(); }
};

struct FrameCase {
    const char* label;
    bool vertical, a3;
    std::size_t lines, texts;
    SheetPoint firstFrom, firstTo;   // frame top
    SheetPoint lastFrom, lastTo;     // the last line of the table
    SheetPoint scaleCaption;         // "Масштаб"
    SheetPoint scaleBox1, scaleBox2; // the scale text
    SheetPoint sideTable;            // top left of the side table
    double pageW, pageH;             // sheet millimetres
};

const FrameCase kFrames[] = {
    {"A4 upright",
     true,
     false,
     14,
     9,
     {17.27, 1.18},
     {202.32, 1.18},
     {181.18, 241.29},
     {181.18, 260.26},
     {144.44, 243.5},
     {145, 253},
     {165, 265},
     {110, 130},
     210,
     297},
    {"A4 lying",
     false,
     false,
     15,
     9,
     {5.13, 19.78},
     {284.81, 19.78},
     {99.32, 151.54},
     {99.32, 204.77},
     {226.44, 168.58},
     {230, 178},
     {250, 190},
     {195, 30},
     297,
     210},
    {"A3 upright",
     true,
     true,
     15,
     9,
     {5, 20},
     {415, 20},
     {230, 230},
     {230, 285},
     {356, 247},
     {358, 257},
     {363, 262},
     {318, 26},
     420,
     297},
    {"A3 lying",
     false,
     true,
     15,
     9,
     {5, 20},
     {415, 20},
     {230, 230},
     {230, 285},
     {356, 247},
     {358, 257},
     {363, 262},
     {318, 26},
     420,
     297},
};

TEST_F(LayoutTest, FrameTitleBlockScaleTextAndSideTableOfEachFormat) {
    addContour(kSquare);
    for (const auto& fc : kFrames) {
        SCOPED_TRACE(fc.label);
        params.vertical = fc.vertical;
        params.a3 = fc.a3;
        drawing.clearLayer(0);
        build();
        auto objs = objects();
        // The frame is one group, the last object.
        ASSERT_EQ(objs.back()->kind(), ObjectKind::Group);
        const auto& frame = static_cast<const TGroupObject&>(*objs.back()).members();
        ASSERT_EQ(frame.size(), fc.lines + fc.texts);
        EXPECT_TRUE(isLine(drawing, *frame[0], fc.firstFrom, fc.firstTo));
        EXPECT_TRUE(isLine(drawing, *frame[fc.lines - 1], fc.lastFrom, fc.lastTo));
        const TTextObject* caption = asText(frame[fc.lines + 4].get());
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), "Масштаб");
        EXPECT_EQ(caption->font().height, 12);
        EXPECT_TRUE(near(drawing, caption->points()[0], fc.scaleCaption));
        EXPECT_TRUE(
            near(drawing, caption->points()[1], {fc.scaleCaption.x + 5, fc.scaleCaption.y + 5}));
        // The scale text comes just before the frame, font 12, no word break.
        const TTextObject* scale = asText(objs[objs.size() - 2]);
        ASSERT_NE(scale, nullptr);
        EXPECT_EQ(scale->text(), "1:500");
        EXPECT_EQ(scale->font().height, 12);
        EXPECT_EQ(scale->textFlags() & drawing::kTextWordBreak, 0);
        EXPECT_TRUE(near(drawing, scale->points()[0], fc.scaleBox1));
        EXPECT_TRUE(near(drawing, scale->points()[1], fc.scaleBox2));
        // The side table is one group, the first object; its top line first.
        ASSERT_EQ(objs.front()->kind(), ObjectKind::Group);
        const auto& table = static_cast<const TGroupObject&>(*objs.front()).members();
        EXPECT_TRUE(
            isLine(drawing, *table[0], fc.sideTable, {fc.sideTable.x + 52, fc.sideTable.y}));
        EXPECT_NEAR(drawing.pageWidthMm(), fc.pageW, 0.5);
        EXPECT_NEAR(drawing.pageHeightMm(), fc.pageH, 0.5);
    }
}

TEST_F(LayoutTest, GroupsAsTheLayoutLeavesThem) {
    addContour(kSquare);
    build();
    auto objs = objects();
    const std::size_t arrow = northArrowCount();
    // side table group, the north arrow, 30 cross lines, 4 points of
    // (number, 2 mark lines), 3 sides with their lengths, the closing line,
    // the area text, the closing length, the scale text, the frame group.
    ASSERT_EQ(objs.size(), 1 + arrow + 30 + 4 * 3 + 3 * 2 + 1 + 1 + 1 + 1 + 1);
    std::size_t groups = 0;
    for (std::size_t i = 1 + arrow; i + 1 < objs.size(); ++i) {
        groups += objs[i]->kind() == ObjectKind::Group ? 1 : 0;
    }
    EXPECT_EQ(groups, 0u);
    // Side table: top line, 4 column lines, 3 headers, 4 rows of a line and
    // 3 cells, the bottom line.
    const auto& table = static_cast<const TGroupObject&>(*objs.front()).members();
    EXPECT_EQ(table.size(), 1 + 4 + 3 + 4 * 4 + 1u);
    EXPECT_EQ(drawing.selectionCount(), objs.size() - 1); // all but the side table
}

TEST_F(LayoutTest, NorthArrowIsMovedIntoPlace) {
    addContour(kSquare);
    for (bool upright : {true, false}) {
        params.vertical = upright;
        drawing.clearLayer(0);
        build();
        drawing::DrawingEditorModel original;
        original.loadFromFile(dir.path / "rosa.ug");
        const auto& first = original.layers().layer(0).object(0);
        SheetPoint p = original.sheetPoints(first)[0];
        SheetPoint move = upright ? SheetPoint{20, 2.5} : SheetPoint{7, 21.5};
        EXPECT_TRUE(near(drawing, objects()[1]->points()[0], {p.x + move.x, p.y + move.y}));
    }
}

TEST_F(LayoutTest, PointTenMetresEastAtOneToFiveHundredLiesAtSixtyFive) {
    addContour(kSquare);
    build();
    auto objs = objects();
    std::size_t i = firstCross() + 30;
    // Point 1: number at (45, 40) (northernmost, westernmost), font 8.
    const TTextObject* n1 = asText(objs[i]);
    ASSERT_NE(n1, nullptr);
    EXPECT_EQ(n1->text(), "1");
    EXPECT_EQ(n1->font().height, 8);
    EXPECT_TRUE(near(drawing, n1->points()[0], {45, 40}));
    EXPECT_TRUE(near(drawing, n1->points()[1], {75, 50}));
    // Its mark: width 2 (16 eighths), arms of PointCrossSize.
    const double c = plan.pointCrossSize;
    EXPECT_TRUE(isLine(drawing, *objs[i + 1], {45 - c, 40}, {45 + c, 40}));
    EXPECT_TRUE(isLine(drawing, *objs[i + 2], {45, 40 - c}, {45, 40 + c}));
    EXPECT_EQ(static_cast<const drawing::TDrawObject*>(objs[i + 1])->pen().width, 16);
    // Point 2: the side from 1, then its number at x 65.
    EXPECT_TRUE(isLine(drawing, *objs[i + 3], {45, 40}, {65, 40}));
    EXPECT_EQ(static_cast<const drawing::TDrawObject*>(objs[i + 3])->pen().width, 0);
    const TTextObject* n2 = asText(objs[i + 4]);
    ASSERT_NE(n2, nullptr);
    EXPECT_EQ(n2->text(), "2");
    EXPECT_TRUE(near(drawing, n2->points()[0], {65, 40}));
    // The length of side 1-2 at its midpoint, font 10.
    const TTextObject* len = asText(objs[i + 7]);
    ASSERT_NE(len, nullptr);
    EXPECT_EQ(len->text(), "10,00");
    EXPECT_EQ(len->font().height, 10);
    EXPECT_TRUE(near(drawing, len->points()[0], {55, 40}));
    EXPECT_TRUE(near(drawing, len->points()[1], {75, 46}));
    // Closing line from point 4 (45, 60) to point 1, then the area text.
    std::size_t closing = i + 3 + 3 * 5;
    EXPECT_TRUE(isLine(drawing, *objs[closing], {45, 60}, {45, 40}));
    const TTextObject* area = asText(objs[closing + 1]);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->text(), "100,00 кв.м.");
    EXPECT_EQ(area->font().height, 12);
    EXPECT_TRUE(near(drawing, area->points()[1], {10, 10}));
    // The closing side's length at its midpoint (45, 50).
    const TTextObject* closeLen = asText(objs[closing + 2]);
    ASSERT_NE(closeLen, nullptr);
    EXPECT_EQ(closeLen->text(), "10,00");
    EXPECT_TRUE(near(drawing, closeLen->points()[0], {45, 50}));
    // The fill of later objects: colour $FF0000, none.
    EXPECT_EQ(drawing.context().fillColour(), 0xFF0000);
    EXPECT_EQ(drawing.context().fillStyle(), 0);
}

// The crosses: for the first point (x, y) and a scale, the sheet point of the
// first cross; every other lies a whole 100 mm step from it.
struct CrossCase {
    const char* scale;
    double planScale;
    double x, y;   // the first point, metres (also the westernmost and northernmost)
    double gx, gy; // the first cross, sheet mm
};

const CrossCase kCrosses[] = {
    {"1:500", 2, 1234.5, 5678.9, 45 - 2 * 78.9, 40 + 2 * 34.5},
    {"1:1000", 1, 1234.5, 5678.9, 45 - 78.9, 40 + 34.5},
    {"1:100", 10, 150, 250, 45 - 10 * 50, 40 + 10 * 50},
    {"1:25000", 0.04, 150, 250, 45 - 0.04 * 50, 40 + 0.04 * 50},
    // Negative coordinates are cut toward zero: -150 gives -100, not -200.
    {"1:500", 2, -150, -250, 45 + 2 * 50, 40 - 2 * 50},
    {"1:1000", 1, -99, 99, 45 - 99, 40 - 99},
};

TEST_F(LayoutTest, CrossesAreOneHundredMillimetresApartAtEveryScale) {
    static constexpr double kWalk[15][2] = {
        {0, 0},      {0, -100},   {0, -200}, {100, -200}, {200, -200},
        {200, -100}, {100, -100}, {100, 0},  {200, 0},    {200, 100},
        {200, 200},  {100, 200},  {0, 200},  {0, 100},    {100, 100},
    };
    for (const auto& cc : kCrosses) {
        SCOPED_TRACE(std::string(cc.scale) + " " + std::to_string(cc.x));
        points->setFilter("");
        while (!points->isEmpty())
            points->remove();
        add(1, 1, 1, cc.x, cc.y);
        survey.scaleText = cc.scale;
        survey.planScale = cc.planScale;
        drawing.clearLayer(0);
        build();
        auto objs = objects();
        std::size_t i = firstCross();
        for (const auto& w : kWalk) {
            SheetPoint c{cc.gx + w[0], cc.gy + w[1]};
            EXPECT_TRUE(isLine(drawing, *objs[i], {c.x - 5, c.y}, {c.x + 5, c.y}));
            EXPECT_TRUE(isLine(drawing, *objs[i + 1], {c.x, c.y - 5}, {c.x, c.y + 5}));
            i += 2;
        }
    }
}

TEST_F(LayoutTest, SideTableRowsAndItsDrawing) {
    // 6 -> 7 due east 30 m, 7 -> 8 south-west, closing 8 -> 6 north.
    addContour({{6, 100, 100}, {7, 100, 130}, {8, 80, 100}});
    build();
    const auto& sg = plan.sg;
    ASSERT_EQ(sg.rowCount(), 4);
    EXPECT_EQ(sg.heightPx, 5 * 22 + 7);
    EXPECT_EQ(sg.rows[0], (std::array<std::string, 3>{"", "", ""}));
    EXPECT_EQ(sg.rows[1], (std::array<std::string, 3>{"6-7", "30,00", "СВ:90°0'00"}));
    EXPECT_EQ(sg.rows[2], (std::array<std::string, 3>{"7-8", "36,06", "ЮЗ:56°18'36"}));
    // Closing side 8 -> 6 runs due north.
    EXPECT_EQ(sg.rows[3], (std::array<std::string, 3>{"8-6", "20,00", "СЗ:0°0'00"}));

    // The drawing of row 2 at (110, 130): row line at y 138, cells from
    // x0 + 2, 14, 29, each 1 mm wide, reaching down to y0 + 8 * 2 + 2.
    const auto& table = static_cast<const TGroupObject&>(*objects().front()).members();
    const std::size_t row2 = 1 + 4 + 3 + 4;
    EXPECT_TRUE(isLine(drawing, *table[row2], {110, 138}, {162, 138}));
    const double xs[3] = {112, 124, 139};
    for (std::size_t k = 0; k < 3; ++k) {
        const TTextObject* cell = asText(table[row2 + 1 + k].get());
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(), sg.rows[2][k]);
        EXPECT_EQ(cell->font().height, 9);
        EXPECT_TRUE(near(drawing, cell->points()[0], {xs[k], 138}));
        EXPECT_TRUE(near(drawing, cell->points()[1], {xs[k] + 1, 148}));
    }
    // Column lines run from y0 to y0 + 4R, the bottom line closes the table.
    EXPECT_TRUE(isLine(drawing, *table[4], {162, 130}, {162, 146}));
    EXPECT_TRUE(isLine(drawing, *table.back(), {110, 146}, {162, 146}));
    EXPECT_EQ(asText(table[5].get())->text(), "№");
}

struct ClosingCase {
    double dX, dY; // first -> last, metres
    const char* text;
};

TEST(PointCrossSize, WholeDeviceUnitsAtMostOneMillimetre) {
    EXPECT_DOUBLE_EQ(pointCrossSizeFor(96 / 25.4), 3 / (96 / 25.4));
    EXPECT_DOUBLE_EQ(pointCrossSizeFor(2.5), 0.8);
    EXPECT_DOUBLE_EQ(pointCrossSizeFor(0.5), 0.0);
    EXPECT_DOUBLE_EQ(pointCrossSizeFor(4), 1.0);
}

TEST(ClosingRhumb, QuarterNamesReadTheOppositeWay) {
    // The side from the last point back to the first runs the other way.
    const ClosingCase cases[] = {
        {-10, 0, "СЗ:0°0'00"},  // last -> first due north
        {10, 0, "ЮЗ:0°0'00"},   // due south
        {0, -10, "ЮВ:90°0'00"}, // due east
        {0, 10, "ЮЗ:90°0'00"},  // due west
        {0, 0, "ЮЗ:0°0'00"},    // one point
        {10, 10, "ЮЗ:45°0'00"}, // last -> first south-west
        {-10, -10, "СВ:45°0'00"}, {-10, 10, "СЗ:45°0'00"}, {10, -10, "ЮВ:45°0'00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(closingRhumbText(c.dX, c.dY), c.text) << c.dX << " " << c.dY;
    }
}

TEST_F(LayoutTest, OnePointContour) {
    add(1, 1, 5, 100, 200);
    build();
    auto objs = objects();
    std::size_t i = firstCross() + 30;
    EXPECT_EQ(asText(objs[i])->text(), "5");
    const double c = plan.pointCrossSize;
    EXPECT_TRUE(isLine(drawing, *objs[i + 1], {45 - c, 40}, {45 + c, 40}));
    EXPECT_TRUE(isLine(drawing, *objs[i + 2], {45, 40 - c}, {45, 40 + c}));
    EXPECT_TRUE(isLine(drawing, *objs[i + 3], {45, 40}, {45, 40})); // closing, zero length
    EXPECT_EQ(asText(objs[i + 4])->text(), "100,00 кв.м.");
    EXPECT_EQ(asText(objs[i + 5])->text(), "0,00");
    ASSERT_EQ(plan.sg.rowCount(), 2);
    EXPECT_EQ(plan.sg.rows[1], (std::array<std::string, 3>{"5-5", "0,00", "ЮЗ:0°0'00"}));
}

TEST_F(LayoutTest, ScaleChangesThePlanButNotTheFrameArrowOrTable) {
    addContour(kSquare);
    build();
    auto objsBefore = objects();
    auto rectOf = [](const TUGObject* o) { return o->boundingRect(); };
    auto tableRect = rectOf(objsBefore.front());
    auto frameRect = rectOf(objsBefore.back());
    auto arrowRect = rectOf(objsBefore[1]);
    auto pointRect = rectOf(objsBefore[firstCross() + 30 + 3]);
    drawing.clearLayer(0);
    survey.scaleText = "1:1000";
    survey.planScale = 1;
    build();
    auto objs = objects();
    EXPECT_EQ(rectOf(objs.front()), tableRect);
    EXPECT_EQ(rectOf(objs.back()), frameRect);
    EXPECT_EQ(rectOf(objs[1]), arrowRect);
    EXPECT_NE(rectOf(objs[firstCross() + 30 + 3]), pointRect);
}

TEST_F(LayoutTest, BuildingKeepsWhatTheUserCopied) {
    addContour(kSquare);
    drawing.addLine({1, 1}, {2, 2});
    drawing.selectAll();
    drawing.copySelectionToClipboard();
    const std::string copied = drawing.clipboard();
    drawing.clearLayer(0);
    build();
    EXPECT_EQ(drawing.clipboard(), copied);
}

TEST_F(LayoutTest, MissingNorthArrowStopsTheBuild) {
    addContour(kSquare);
    std::filesystem::remove(dir.path / "rosa.ug");
    EXPECT_THROW(build(), ZorelError);
}

TEST_F(LayoutTest, DomKeepsTheLayoutsTransformAlsoWhenItsMinimumIsZero) {
    // The leading contour has its minimum X at 0: a real coordinate.
    addContour({{1, 0, 0}, {2, 0, 10}, {3, -0.0, 20}});
    add(1, 1, 10, 50, 50, "", 1);
    points->setFilter("ND='1' and T<>'t' and Cont=Null");
    build();
    EXPECT_TRUE(plan.transformComputed);
    EXPECT_EQ(plan.planMinX, 0);
    points->setFilter("ND='1' and T<>'t' and Cont='1'");
    std::size_t before = objects().size();
    Dom(ctx);
    auto objs = objects();
    // number, 2 mark lines, closing line; the point lies 50 m north and east
    // of the plan's origin, not at the contour's own origin.
    ASSERT_EQ(objs.size(), before + 4);
    EXPECT_TRUE(near(drawing, objs[before]->points()[0], {45 + 100, 40 - 100}));
    EXPECT_TRUE(isLine(drawing, *objs[before + 3], {145, -60}, {145, -60}));
}

TEST_F(LayoutTest, DomComputesATransformWhenNoneWasComputed) {
    addContour({{1, 10, 10}, {2, 10, 20}});
    points->setFilter("ND='1'");
    Dom(ctx);
    auto objs = objects();
    // point 1: number, 2 marks; point 2: side, number, 2 marks; closing.
    ASSERT_EQ(objs.size(), 3 + 4 + 1u);
    EXPECT_TRUE(isLine(drawing, *objs[3], {45, 40}, {65, 40}));
    EXPECT_TRUE(isLine(drawing, *objs[7], {65, 40}, {45, 40}));
    points->setFilter("ND='2'");
    Dom(ctx); // an empty view draws nothing
    EXPECT_EQ(objects().size(), 8u);
}

} // namespace
} // namespace zorel::plan::test
