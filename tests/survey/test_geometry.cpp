// Angle units, direction angles, rhumbs, misclosure texts, scales and areas.
#include "SurveyFixture.h"
#include "survey/Area.h"
#include "survey/Geometry.h"

#include <cmath>

using namespace zorel;
using namespace zorel::survey;
using namespace zorel::survey::testing;

// dirAngle returns seconds. From the origin, +X gives 0, +Y gives 324000, -X gives 648000 and -Y
// gives 972000, so 3600 seconds make one degree. (√3, 1) gives 108000, which is 30° from +X
// towards +Y. Only coincident points produce a message.
TEST(DirAngle, QuartersAxesAndCoincidence) {
    struct Row {
        double x2, y2, expected;
    } rows[] = {
        {1, 0, 0},        {-1, 0, 648000},  {0, 1, 324000},
        {0, -1, 972000},  {1, 1, 162000},   {-1, 1, 486000},
        {-1, -1, 810000}, {1, -1, 1134000}, {std::sqrt(3.0), 1, 108000},
    };
    RecordingUi ui;
    for (const auto& r : rows) {
        EXPECT_NEAR(dirAngle(0, 0, r.x2, r.y2, ui), r.expected, 1e-6) << r.x2 << " " << r.y2;
    }
    EXPECT_TRUE(ui.entries.empty());
    // Coincident points far from the origin give 648000 and exactly one message, with no icon.
    EXPECT_EQ(dirAngle(5400000.5, 12.25, 5400000.5, 12.25, ui), 648000);
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text, "Исходные точки совмещены\rисходный угол = 180 градусов");
    EXPECT_EQ(ui.entries[0].icon, MsgIcon::None);
}

// directProblem takes an angle in seconds and a length. 324000 with length 10 gives dx 0, dy 10.
// sideLength(1, 1, 4, 5) has legs 3 and 4, so it gives 5.
TEST(DirectProblem, IncrementsAlongDirection) {
    const Increment east = directProblem(324000, 10);
    EXPECT_NEAR(east.dx, 0, 1e-12);
    EXPECT_NEAR(east.dy, 10, 1e-12);
    // Direction angles outside one circle work as well (periodic).
    const Increment west = directProblem(-324000 + 2 * kFullCircle, 10);
    EXPECT_NEAR(west.dy, -10, 1e-9);
    EXPECT_NEAR(secondsToRadians(648000), M_PI, 1e-15);
    EXPECT_NEAR(radiansToSeconds(M_PI / 2), 324000, 1e-8);
    EXPECT_DOUBLE_EQ(sideLength(1, 1, 4, 5), 5);
}

// The quarter follows the signs: +dx+dy gives СВ, -dx+dy ЮВ, -dx-dy ЮЗ and +dx-dy СЗ, and on the
// axes (-1, 0) gives ЮВ and (0, -1) gives СЗ. Minutes are truncated and seconds rounded without
// carry, so 10.99999° prints 10°59'60. 0.1 rad is 5.7296°, which prints as 5°43'46.
TEST(Rhumb, QuartersAxesAndNoCarry) {
    const double d = 45.5000001 * M_PI / 180.0;
    const double tenish = 10.99999 * M_PI / 180.0;
    struct Row {
        double dx, dy;
        const char* text;
    } rows[] = {
        {std::cos(d), std::sin(d), "СВ:45°30'00"},
        {-1, 0, "ЮВ:0°0'00"},
        {0, -1, "СЗ:90°0'00"},
        {1, 0, "СВ:0°0'00"},
        {0, 1, "СВ:90°0'00"},
        {std::cos(tenish), std::sin(tenish), "СВ:10°59'60"},
        {-1, -1, "ЮЗ:45°0'00"},
        {1, -1, "СЗ:45°0'00"},
        {-std::cos(0.1), std::sin(0.1), "ЮВ:5°43'46"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(rhumbText(100, 200, 100 + r.dx, 200 + r.dy), r.text);
    }
}

TEST(MisclosureText, MinutesKeepTheSignSecondsDoNot) {
    struct Row {
        double seconds;
        const char* text;
    } rows[] = {
        {0, "0' 0"},      {-90, "-1' 30"}, {30, "0' 30"},     {-30, "0' 30"},
        {119.7, "1' 60"}, {5, "0' 5"},     {-125.2, "-2' 5"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(angularMisclosureText(r.seconds), r.text) << r.seconds;
    }
    // Linear misclosures print with three decimals in the current separator, so -0.0004 prints
    // 0,000. The separator is reset afterwards.
    setDecimalSeparator(',');
    EXPECT_EQ(misclosureMessage(-90, 0.0123, -0.0004),
              "Угловая невязка - -1' 30\rНевязка по Х-ам: 0,012\rНевязка по Y-ам: 0,000");
    setDecimalSeparator('.');
}

TEST(MisclosureText, LabelsUseCyrillicXAndLatinY) {
    const std::string m = misclosureMessage(0, 0, 0);
    EXPECT_NE(m.find("по \xD0\xA5-ам"), std::string::npos); // Cyrillic capital Ha
    EXPECT_NE(m.find("по Y-ам"), std::string::npos);
}

// Only the eight listed texts set the scale, as 1000 divided by the denominator. 1:300 must equal
// the stored 3.333333 rather than 10/3. Any other text, including an empty one, returns false and
// leaves the output as it was.
TEST(PlanScale, EightKnownTextsOthersLeaveItAlone) {
    struct Row {
        const char* text;
        double scale;
    } rows[] = {{"1:100", 10},   {"1:300", 3.333333}, {"1:500", 2},     {"1:1000", 1},
                {"1:2000", 0.5}, {"1:5000", 0.2},     {"1:10000", 0.1}, {"1:25000", 0.04}};
    for (const auto& r : rows) {
        double s = -1;
        EXPECT_TRUE(planScaleFromText(r.text, s));
        EXPECT_DOUBLE_EQ(s, r.scale);
    }
    double s = 7;
    EXPECT_FALSE(planScaleFromText("1:250", s));
    EXPECT_FALSE(planScaleFromText("", s));
    EXPECT_EQ(s, 7);
}

// area seeds case 7 rows numbered from 1, with optional shifts, and filters to its non-traverse
// rows before calcArea. It then deletes every case 7 row so each call starts empty.
struct AreaTest : SurveyFixture {
    double area(const std::vector<std::pair<double, double>>& xy, double shiftX = 0,
                double shiftY = 0) {
        points->setFilter("");
        int name = 1;
        for (const auto& [x, y] : xy) {
            addPoint({.nd = 7, .nh = 1, .name = name++, .t = "", .x = x + shiftX, .y = y + shiftY});
        }
        points->setFilter("ND='7' and T<>'t'");
        const double a = calcArea(*points, ui);
        EXPECT_EQ(points->recNo(), points->recordCount() - 1) << "ends on the last record";
        points->setFilter("ND='7'");
        while (!points->isEmpty())
            points->remove();
        return a;
    }
};

// Both vertex orders give a positive area. Shifts in the millions must still give the same area
// within 1e-6. A single point gives 0.
TEST_F(AreaTest, ShapesInEitherOrderAndFarFromOrigin) {
    const std::vector<std::pair<double, double>> square{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const std::vector<std::pair<double, double>> squareReversed{{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    const std::vector<std::pair<double, double>> triangle{{0, 0}, {0, 10}, {10, 0}};
    EXPECT_DOUBLE_EQ(area(square), 1.0);
    EXPECT_DOUBLE_EQ(area(squareReversed), 1.0);
    EXPECT_DOUBLE_EQ(area(triangle), 50.0);
    EXPECT_DOUBLE_EQ(area(triangle, 5400000.0, 2300000.0), 50.0);
    const std::vector<std::pair<double, double>> plot{
        {12.3456, 7.1}, {40.2, 9.75}, {43.0001, 51.5}, {18.25, 60.125}, {5.5, 33.3333}};
    const double near = area(plot);
    EXPECT_NEAR(area(plot, 5412345.0, 1234567.0), near, 1e-6);
    std::vector<std::pair<double, double>> reversed(plot.rbegin(), plot.rend());
    EXPECT_NEAR(area(reversed, 5412345.0, 1234567.0), near, 1e-6);
    EXPECT_EQ(area({{3, 4}}), 0.0);
}
