// The scheme of ties: reference points and start direction, the chain of
// traverse points, the dotted rays, the contours, the titles and the state
// it leaves.
#include "PlanFixture.h"

#include "plan/Scheme.h"

namespace zorel::plan::test {
namespace {

using drawing::TDrawObject;

struct SchemeTest : PlanFixture {
    // Traverse 1 of case 1 with start points A1 (1000, 1000) and B2
    // (1000, 1100); traverse points 1..3; hanging points 11, 12 shot from 1
    // and 21 from 2, with no contour.
    void oneTraverse() {
        addHeader(1, 1, 1000, 1000, 1000, 1100, "A1", "B2");
        add(1, 1, 1, 1050, 1100, "t");
        add(1, 1, 2, 1050, 1150, "t");
        add(1, 1, 3, 1000, 1150, "t");
        add(1, 1, 11, 1060, 1110, "", std::nullopt, 1);
        add(1, 1, 12, 1060, 1120, "", std::nullopt, 1);
        add(1, 1, 21, 1060, 1150, "", std::nullopt, 2);
    }
    SchemeEnd run(const std::string& traverse = "1") {
        points->setFilter("ND='1' and NH='" + traverse + "' and T='t'");
        return shema(ctx, "1", traverse);
    }
    SheetPoint at(double x, double y) const { return toSheet(plan, survey.planScale, x, y); }
    std::vector<const TDrawObject*> lines(drawing::Colour colour, int width, int style) const {
        std::vector<const TDrawObject*> v;
        for (auto* o : objects()) {
            if (o->kind() != ObjectKind::Line)
                continue;
            auto* d = static_cast<const TDrawObject*>(o);
            if (d->pen().colour == colour && d->pen().width == width && d->pen().style == style)
                v.push_back(d);
        }
        return v;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> v;
        for (auto* o : objects())
            if (auto* t = asText(o))
                v.push_back(t->text());
        return v;
    }
};

TEST_F(SchemeTest, OneTraverse) {
    oneTraverse();
    drawing.addLine({1, 1}, {2, 2}); // replaced by the scheme
    plan.planShown = true;
    survey.scaleText = "1:1000";
    ASSERT_EQ(run(), SchemeEnd::Finished);
    EXPECT_EQ(survey.planScale, 1);
    EXPECT_EQ(plan.planMinX, 1000);
    EXPECT_EQ(plan.planMinY, 1100);
    EXPECT_EQ(plan.planRangeX, 50);

    auto objs = objects();
    // Red, width 3: A's mark, B's mark, the start direction B -> A.
    auto red = lines(255, 24, 0);
    ASSERT_EQ(red.size(), 5u);
    EXPECT_TRUE(isLine(drawing, *red[4], at(1000, 1100), at(1000, 1000)));
    const double c = plan.pointCrossSize;
    EXPECT_TRUE(isLine(drawing, *objs[0], {-55 - c, 90}, {-55 + c, 90}));
    // Blue, width 0: B -> T1, the chain and the zero-length line at T3.
    auto blue = lines(0xFF0000, 0, 0);
    ASSERT_EQ(blue.size(), 4u);
    EXPECT_TRUE(isLine(drawing, *blue[0], at(1000, 1100), at(1050, 1100)));
    EXPECT_TRUE(isLine(drawing, *blue[1], at(1050, 1100), at(1050, 1150)));
    EXPECT_TRUE(isLine(drawing, *blue[2], at(1050, 1150), at(1000, 1150)));
    EXPECT_TRUE(isLine(drawing, *blue[3], at(1000, 1150), at(1000, 1150)));
    EXPECT_EQ(lines(0xFF0000, 16, 0).size(), 6u); // marks of the traverse points
    // Dotted rays in black, walking backward: from T2, then T1 twice.
    auto rays = lines(0, 0, drawing::PenDot);
    ASSERT_EQ(rays.size(), 3u);
    EXPECT_TRUE(isLine(drawing, *rays[0], at(1050, 1150), at(1060, 1150)));
    EXPECT_TRUE(isLine(drawing, *rays[1], at(1050, 1100), at(1060, 1110)));
    EXPECT_TRUE(isLine(drawing, *rays[2], at(1050, 1100), at(1060, 1120)));
    // Names, labels, the contour's numbers and the two overlapping titles.
    EXPECT_EQ(texts(),
              (std::vector<std::string>{"A1", "B2", "T1", "T2", "T3", "11", "12", "21",
                                        "СХЕМА ПРИВЯЗОК УГЛОВ ПОВОРОТОВ\rГРАНИЦ ЗЕМЛЕПОЛЬЗОВАНИЯ",
                                        "Масштаб: 1:1000"}));
    const TTextObject* title = asText(objs[objs.size() - 2]);
    const TTextObject* scale = asText(objs.back());
    EXPECT_EQ(title->font().height, 16);
    EXPECT_EQ(scale->font().height, 12);
    for (auto* t : {title, scale}) {
        EXPECT_TRUE(near(drawing, t->points()[0], {40, 30}));
        EXPECT_TRUE(near(drawing, t->points()[1], {160, 40}));
        EXPECT_EQ(t->textFlags() & drawing::kTextAlignMask, drawing::kTextCenter);
        EXPECT_NE(t->textFlags() & drawing::kTextWordBreak, 0);
    }
    // What it leaves behind.
    EXPECT_EQ(points->filter(), "ND='1' and NH='1' and T='t'");
    EXPECT_FALSE(plan.planShown);
    EXPECT_EQ(drawing.context().lineColour(), 0);
    EXPECT_EQ(drawing.context().penStyle(), 0);
    EXPECT_EQ(drawing.zoom(), 4);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SchemeTest, TwoTraversesChainFromTheSecondAdjacentPoint) {
    oneTraverse();
    addHeader(1, 2, 900, 900, 950, 950, "C3", "D4");
    add(1, 2, 1, 980, 980, "t");
    add(1, 2, 2, 990, 1000, "t");
    add(1, 2, 31, 985, 985, "", 1, 1);
    ASSERT_EQ(run("2"), SchemeEnd::Finished);
    // No marks or names for the second traverse's reference points.
    EXPECT_EQ(lines(255, 24, 0).size(), 5u);
    auto t = texts();
    EXPECT_EQ(std::count(t.begin(), t.end(), "C3"), 0);
    EXPECT_EQ(std::count(t.begin(), t.end(), "D4"), 0);
    auto blue = lines(0xFF0000, 0, 0);
    ASSERT_EQ(blue.size(), 6u);
    // After T3 of traverse 1 the chain starts at D4 and runs to T1 of traverse 2.
    EXPECT_TRUE(isLine(drawing, *blue[3], at(950, 950), at(980, 980)));
    EXPECT_TRUE(isLine(drawing, *blue[5], at(990, 1000), at(990, 1000)));
    // The hanging points of every point of the same number in the case are
    // joined to each point of that number: walking backward, traverse 2's
    // point 2 gets 21 (of traverse 1), its point 1 gets 11, 12 and 31, then
    // traverse 1's points 3, 2 and 1 their own and 31 again.
    auto rays = lines(0, 0, drawing::PenDot);
    ASSERT_EQ(rays.size(), 1u + 3u + 0u + 1u + 3u);
    EXPECT_TRUE(isLine(drawing, *rays[0], at(990, 1000), at(1060, 1150)));
    EXPECT_TRUE(isLine(drawing, *rays[1], at(980, 980), at(1060, 1110)));
    EXPECT_TRUE(isLine(drawing, *rays[3], at(980, 980), at(985, 985)));
    EXPECT_TRUE(isLine(drawing, *rays[4], at(1050, 1150), at(1060, 1150)));
    EXPECT_TRUE(isLine(drawing, *rays[7], at(1050, 1100), at(985, 985)));
    // The contour 1 is drawn (its single point) after the points of no contour.
    EXPECT_EQ(points->filter(), "ND='1' and NH='2' and T='t'");
}

TEST_F(SchemeTest, TraversePointsWithoutCoordinatesStopWithTheMessage) {
    addHeader(1, 1, 1000, 1000, 1000, 1100, "A1", "B2");
    add(1, 1, 1, std::nullopt, std::nullopt, "t");
    drawing.addLine({1, 1}, {2, 2});
    EXPECT_EQ(run(), SchemeEnd::NoCoordinates);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{std::string(kNoCoordinatesMessage)});
    EXPECT_EQ(std::string(kNoCoordinatesMessage),
              "Отсутствуют координаты точек\rнеобходимо произвести расчет используя исходные "
              "данные");
    EXPECT_TRUE(objects().empty());
    EXPECT_EQ(points->filter(), "ND='1' and T='t'");
}

TEST_F(SchemeTest, HangingPointWithoutCoordinatesCutsTheRestShort) {
    oneTraverse();
    add(1, 1, 22, 0.5, 1150, "", std::nullopt, 2); // integer part of X is 0
    plan.planShown = true;
    ASSERT_EQ(run(), SchemeEnd::Finished);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{std::string(kNoCoordinatesMessage)});
    // The ray to 21 was drawn, then nothing more: no contours, no titles.
    EXPECT_EQ(lines(0, 0, drawing::PenDot).size(), 1u);
    auto t = texts();
    EXPECT_EQ(t.back(), "T3");
    EXPECT_EQ(points->filter(), "ND='1' and NH='1' and T='t'");
    EXPECT_FALSE(plan.planShown);
    EXPECT_EQ(drawing.context().penStyle(), 0);
}

TEST_F(SchemeTest, NoTraversePointsLeavesTheCaseFilterAndAnEmptyPage) {
    add(1, 1, 11, 10, 10);
    drawing.addLine({1, 1}, {2, 2});
    points->setFilter("ND='1' and NH='1' and T='t'");
    EXPECT_EQ(shema(ctx, "1", "1"), SchemeEnd::NoTraversePoints);
    EXPECT_TRUE(objects().empty());
    EXPECT_EQ(points->filter(), "ND='1' and T='t'");
}

TEST_F(SchemeTest, UnknownScaleKeepsThePlanScale) {
    oneTraverse();
    survey.scaleText = "1:750";
    survey.planScale = 0.5;
    run();
    EXPECT_EQ(survey.planScale, 0.5);
}

TEST_F(SchemeTest, PreconditionOfTheCommand) {
    oneTraverse();
    points->setFilter("ND='1' and NH='1' and T='t'");
    EXPECT_TRUE(schemeAllowed("1", "1", *points));
    EXPECT_FALSE(schemeAllowed("", "1", *points));
    EXPECT_FALSE(schemeAllowed("1", "", *points));
    points->setFilter("ND='7'");
    EXPECT_FALSE(schemeAllowed("1", "1", *points));
}

} // namespace
} // namespace zorel::plan::test
