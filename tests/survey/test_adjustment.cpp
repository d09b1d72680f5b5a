// "Уровнять": closure of generated traverses, misclosures and their message,
// the record-by-record rules, and the faults it must not have.
#include "SurveyFixture.h"
#include "TraverseGen.h"
#include "common/NumberFormat.h"
#include "survey/Geometry.h"
#include "survey/Traverse.h"

#include <cmath>

using namespace zorel;
using namespace zorel::survey;
using namespace zorel::survey::testing;

namespace {

// A realistic connecting traverse: five stations between 102 and 103.
const XY kA{2705.1204, 1318.4403};
// The Adjacent point the traverse starts from; its direction as seen from kA is the starting
// direction.
const XY kB{2563.8811, 1471.9052};
// Seven angles: five stations, then End point 103 and End orientation point 104. generateTraverse
// names the last two from endName, 103 + (i + 2 - 7) for i = 5 and 6.
const std::vector<int> kAngles{444735, 735248, 530475, 789279, 547330, 748826, 410941};
// The last length is 0 because the side to the End orientation point has no measured length.
const std::vector<double> kLengths{144.6123, 151.0598, 151.9711, 152.7302, 143.2567, 154.3389, 0};

struct AdjustTest : SurveyFixture {
    // Stores the traverse with the measured angles and lengths given (they may
    // differ from those it was generated with) and the four reference points.
    void store(const GenTraverse& g, const std::vector<int>& angles,
               const std::vector<double>& lengths, int nd = 1, int nh = 1) {
        // The reference table holds the starting pair 101 and 102 and the two closing points under
        // their record names, with the rounded coordinates.
        addRef("101", g.a.x, g.a.y);
        addRef("102", g.b.x, g.b.y);
        addRef(std::to_string(g.recs[g.recs.size() - 2].name), g.c().x, g.c().y);
        addRef(std::to_string(g.recs.back().name), g.d().x, g.d().y);
        addHeader(nd, nh, "101", g.a.x, g.a.y, "102", g.b.x, g.b.y);
        for (std::size_t i = 0; i < g.recs.size(); ++i) {
            PointRow r{.nd = nd, .nh = nh, .name = g.recs[i].name};
            // Seconds are split into degrees, minutes and seconds, for example 444735 gives 123
            // degrees (442800 s), then 1935 s, which is 32 minutes and 15 seconds.
            r.gr = angles[i] / 3600;
            r.mn = angles[i] % 3600 / 60;
            r.sek = angles[i] % 60;
            // The End orientation record keeps its length field empty.
            if (!g.recs[i].rastEmpty)
                r.rast = lengths[i];
            addPoint(r);
        }
        // Makes this case and traverse the current one, which is the one adjustTraverse works on.
        choose(std::to_string(nd), std::to_string(nh));
    }

    // Every record agrees with the reference computation to 0.0001 m.
    void expectMatchesReference(const GenTraverse& g, const RefResult& ref, int nd = 1,
                                int nh = 1) {
        // Directions are compared to 0.001 second of arc; coordinates, increments and side lengths
        // are compared to 0.0001 m.
        for (std::size_t i = 0; i < g.recs.size(); ++i) {
            const auto s = stored(nd, nh, g.recs[i].name);
            ASSERT_TRUE(s.found);
            EXPECT_NEAR(s.x, ref.x[i], 1e-4) << "record " << i;
            EXPECT_NEAR(s.y, ref.y[i], 1e-4) << "record " << i;
            EXPECT_NEAR(s.px, ref.px[i], 1e-4) << "record " << i;
            EXPECT_NEAR(s.py, ref.py[i], 1e-4) << "record " << i;
            EXPECT_NEAR(s.dangl, ref.dangl[i], 1e-3) << "record " << i;
            EXPECT_NEAR(s.rline, ref.rline[i], 1e-4) << "record " << i;
        }
        EXPECT_NEAR(state.angularMisclosure, ref.angular, 1e-3);
        EXPECT_NEAR(state.misclosureX, ref.misX, 1e-4);
        EXPECT_NEAR(state.misclosureY, ref.misY, 1e-4);
    }
};

} // namespace

TEST_F(AdjustTest, TraverseFromKnownCoordinatesClosesExactly) {
    const GenTraverse g = generateTraverse(kA, kB, kAngles, kLengths);
    store(g, kAngles, kLengths);
    EXPECT_EQ(adjustTraverse(ctx, editor), RunResult::Completed);

    // A closed traverse gives exactly one message, with the three misclosures.
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text,
              "Угловая невязка - 0' 0\rНевязка по Х-ам: 0.000\rНевязка по Y-ам: 0.000");
    EXPECT_NEAR(state.angularMisclosure, 0, 0.001);
    EXPECT_NEAR(state.misclosureX, 0, 2e-4);
    EXPECT_NEAR(state.misclosureY, 0, 2e-4);
    EXPECT_NEAR(state.linearMisclosure, 0, 3e-4);
    // The allowable angular misclosure is the square root of the number of angles, seven here.
    EXPECT_DOUBLE_EQ(state.allowableAngularMisclosure, std::sqrt(7.0));
    for (const auto& r : g.recs) {
        const auto s = stored(1, 1, r.name);
        EXPECT_NEAR(s.x, r.truth.x, 1.0001e-4) << r.name; // one unit of the last decimal
        EXPECT_NEAR(s.y, r.truth.y, 1.0001e-4) << r.name;
    }
    // The End orientation record has no side, so its Rline stays 0.
    EXPECT_EQ(stored(1, 1, 104).rline, 0);
    EXPECT_NEAR(stored(1, 1, 1).rline, kLengths[0], 1.0001e-4);
    EXPECT_EQ(state.adjustedCase, 1);
    EXPECT_EQ(state.adjustedTraverse, 1);
    EXPECT_EQ(state.hangingMode, 0);
    EXPECT_TRUE(showsTraverse(1, 1));
    // The display is unfrozen again when the command ends.
    EXPECT_EQ(editorState.displayFrozen, 0);
}

// Twenty seconds too much gives a misclosure of +20, and each of the seven directions is corrected
// by -20/7.
TEST_F(AdjustTest, KnownAngularErrorIsMisclosureAndSpreadEqually) {
    const GenTraverse g = generateTraverse(kA, kB, kAngles, kLengths);
    std::vector<int> angles = kAngles;
    angles[2] += 20; // 20 seconds too much at station 2
    store(g, angles, kLengths);
    adjustTraverse(ctx, editor);
    EXPECT_NEAR(state.angularMisclosure, 20, 0.001);
    EXPECT_NEAR(state.angleCorrection, -20.0 / 7, 0.001 / 7);
    EXPECT_EQ(ui.entries[0].text.substr(0, ui.entries[0].text.find('\r')),
              "Угловая невязка - 0' 20");
    // Every direction of the second pass carries the corrected angles.
    expectMatchesReference(g, referenceAdjust(g, angles, kLengths));
}

TEST_F(AdjustTest,
       KnownLengthErrorsGiveExpectedMisclosuresAndTheCorrectedTraverseMeetsTheReferences) {
    const GenTraverse g = generateTraverse(kA, kB, kAngles, kLengths);
    std::vector<double> lengths = kLengths;
    lengths[1] += 0.05;
    lengths[3] -= 0.03;
    store(g, kAngles, lengths);
    adjustTraverse(ctx, editor);

    EXPECT_NEAR(state.angularMisclosure, 0, 0.001);
    // Each length error acts along the direction of its side.
    const double a1 = refDirection(g.recs[0].truth, g.recs[1].truth) * M_PI / 648000;
    const double a3 = refDirection(g.recs[2].truth, g.recs[3].truth) * M_PI / 648000;
    // The misclosure is the sum of the two error vectors, each along its own side.
    const double mx = 0.05 * std::cos(a1) - 0.03 * std::cos(a3);
    const double my = 0.05 * std::sin(a1) - 0.03 * std::sin(a3);
    EXPECT_NEAR(state.misclosureX, mx, 3e-4);
    EXPECT_NEAR(state.misclosureY, my, 3e-4);
    EXPECT_NEAR(state.linearMisclosure, std::hypot(mx, my), 3e-4);
    double sumRast = 0;
    for (double l : lengths)
        sumRast += l;
    // Kx divides by the sum of all lengths, including the 0 of the last record.
    EXPECT_NEAR(state.correctionKx, -state.misclosureX / sumRast, 1e-12);
    EXPECT_NEAR(state.correctionKy, -state.misclosureY / sumRast, 1e-12);
    EXPECT_EQ(ui.entries[0].text, "Угловая невязка - 0' 0\rНевязка по Х-ам: " +
                                      formatFloat("0.000", state.misclosureX) +
                                      "\rНевязка по Y-ам: " + formatFloat("0.000", my));

    expectMatchesReference(g, referenceAdjust(g, kAngles, lengths));
    // The corrected chain arrives at the End point; both closing points hold
    // their reference coordinates, and the stations lie within a few
    // millimetres of their true places.
    EXPECT_NEAR(stored(1, 1, 103).x, g.c().x, 2e-4);
    EXPECT_NEAR(stored(1, 1, 103).y, g.c().y, 2e-4);
    // Point 104 takes its coordinates straight from the reference table, so they must match
    // exactly.
    EXPECT_EQ(stored(1, 1, 104).x, g.d().x);
    EXPECT_EQ(stored(1, 1, 104).y, g.d().y);
    EXPECT_EQ(stored(1, 1, 104).rline, 0);
    // The five stations may lie off by up to 5 cm, because the length correction spreads the
    // misclosure over every side.
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(stored(1, 1, i + 1).x, g.recs[i].truth.x, 0.05);
        EXPECT_NEAR(stored(1, 1, i + 1).y, g.recs[i].truth.y, 0.05);
    }
}

TEST_F(AdjustTest, AngularAndLengthErrorsTogetherFollowTheRecordRules) {
    const GenTraverse g = generateTraverse(kA, kB, kAngles, kLengths);
    std::vector<int> angles = kAngles;
    angles[1] -= 7;
    angles[5] += 11;
    std::vector<double> lengths = kLengths;
    lengths[0] += 0.021;
    lengths[4] += 0.0137;
    store(g, angles, lengths);
    adjustTraverse(ctx, editor);
    // Errors of -7 and +11 seconds add up to an angular misclosure of 4.
    EXPECT_NEAR(state.angularMisclosure, 4, 0.001);
    expectMatchesReference(g, referenceAdjust(g, angles, lengths));
}

// -90 seconds is shown as -1 minute and 30 seconds: the sign goes on the minutes and the seconds
// stay positive.
TEST_F(AdjustTest, MinusNinetySecondsShowsSignedMinutes) {
    const GenTraverse g = generateTraverse(kA, kB, kAngles, kLengths);
    std::vector<int> angles = kAngles;
    angles[4] -= 90;
    store(g, angles, kLengths);
    adjustTraverse(ctx, editor);
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text.substr(0, ui.entries[0].text.find('\r')),
              "Угловая невязка - -1' 30");
}

TEST_F(AdjustTest, ClosingDirectionPastOneCircleWrapsToFiveSeconds) {
    // A=(0,0), B=(100,0): start direction 0. Point 103 straight on to
    // (200,0); at 103 an angle of 540°0'5" turns the last side to 1296005 s,
    // while the given closing direction 103 -> 104 is 0.
    addRef("103", 200, 0);
    addRef("104", 300, 0);
    addHeader(1, 1, "101", 0, 0, "102", 100, 0);
    addPoint({.name = 103, .gr = 180, .rast = 100});
    addPoint({.name = 104, .gr = 540, .sek = 5});
    choose("1", "1");
    adjustTraverse(ctx, editor);
    // Direction at 104 is 0 + 1944005 - 648000 = 1296005; minus the closing direction 0 that is
    // more than 648000, so 1296000 is taken off, which leaves 5, and the correction is -5/2.
    EXPECT_DOUBLE_EQ(state.angularMisclosure, 5);
    EXPECT_DOUBLE_EQ(state.angleCorrection, -2.5);
    EXPECT_DOUBLE_EQ(state.allowableAngularMisclosure, std::sqrt(2.0));
    EXPECT_EQ(state.correctionKx, 0); // MisclosureX exactly 0: no division
    // With the corrected direction of -2.5 seconds, the 100 m side gives Px 100.0000 and Py of
    // about -0.0012. So X closes exactly and Y shows -0.001.
    EXPECT_EQ(ui.entries.back().text,
              "Угловая невязка - 0' 5\rНевязка по Х-ам: 0.000\rНевязка по Y-ам: -0.001");
}

TEST_F(AdjustTest, MissingClosingPointStopsWithItsName) {
    const GenTraverse g = generateTraverse(kA, kB, kAngles, kLengths);
    store(g, kAngles, kLengths);
    // Removes reference point 103 after the traverse has been stored.
    refs->locate("Name", "103");
    refs->remove();
    EXPECT_EQ(adjustTraverse(ctx, editor), RunResult::StoppedOnInput);
    // The End orientation point is worked on before the End point, so it already has coordinates
    // while 103 and the stations have none.
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Опорный пункт - 103 в таблице не найден"});
    // The End orientation point has already received its coordinates.
    EXPECT_EQ(stored(1, 1, 104).x, g.d().x);
    EXPECT_TRUE(stored(1, 1, 103).xNull);
    EXPECT_TRUE(stored(1, 1, 1).xNull);
}

TEST_F(AdjustTest, NoTraverseChosenDoesNothing) {
    const GenTraverse g = generateTraverse(kA, kB, kAngles, kLengths);
    store(g, kAngles, kLengths);
    choose("1", "");
    // With no traverse chosen, the command completes but shows nothing and writes nothing.
    EXPECT_EQ(adjustTraverse(ctx, editor), RunResult::Completed);
    EXPECT_TRUE(ui.entries.empty());
    EXPECT_TRUE(stored(1, 1, 1).xNull);
}

TEST_F(AdjustTest, HeaderWithoutCoordinatesStartsAtHalfCircle) {
    addRef("103", 10, 0);
    addRef("104", 20, 0);
    // Initial and Adjacent points coincide at (0,0), so the coincidence message is shown twice and
    // the start direction is taken as 180 degrees.
    addHeader(1, 1, "101", 0, 0, "102", 0, 0);
    addPoint({.name = 103, .gr = 180, .rast = 10});
    addPoint({.name = 104, .gr = 180});
    choose("1", "1");
    adjustTraverse(ctx, editor);
    const auto m = ui.messages();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0], coincidenceMessage());
    EXPECT_EQ(m[1], coincidenceMessage());
    // Start direction 180°, angle 180°: the first side runs due south.
    EXPECT_NEAR(stored(1, 1, 103).dangl, 648000 + state.angleCorrection, 1e-4);
}

TEST_F(AdjustTest, ZeroSumOfLengthsWithMisclosureStopsAndChangesNothing) {
    // No lengths at all, but the End point lies 50 m from the Adjacent point.
    addRef("103", 150, 0);
    addRef("104", 250, 0);
    addHeader(1, 1, "101", 0, 0, "102", 100, 0);
    addPoint({.name = 103, .gr = 180});
    addPoint({.name = 104, .gr = 180});
    choose("1", "1");
    // Values set beforehand show that the state is not touched when the command stops.
    state.misclosureX = 1.25; // left by an earlier adjustment
    state.adjustedCase = 9;
    const SurveyState before = state;
    {
        // The transaction stands for the one runCommand opens, and the failing adjustment must
        // leave nothing in it.
        data::Transaction command(*db); // as runCommand wraps every command
        EXPECT_EQ(adjustTraverse(ctx, editor), RunResult::StoppedOnInput);
    }
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text, zeroLengthMessage());
    EXPECT_EQ(ui.entries[0].icon, MsgIcon::Error);
    for (int name : {103, 104}) {
        const auto s = stored(1, 1, name);
        EXPECT_TRUE(s.xNull) << name;
        EXPECT_EQ(s.dangl, 0) << name;
    }
    EXPECT_EQ(state.misclosureX, before.misclosureX);
    EXPECT_EQ(state.adjustedCase, 9);
    EXPECT_EQ(state.angleCorrection, before.angleCorrection);
    EXPECT_EQ(points->recordCount(), 2);
    EXPECT_EQ(editorState.displayFrozen, 0);
    // Without an enclosing command the adjustment rolls back by itself.
    ui.clear();
    // Run again without an enclosing transaction, the adjustment still leaves 103 without
    // coordinates.
    EXPECT_EQ(adjustTraverse(ctx, editor), RunResult::StoppedOnInput);
    EXPECT_TRUE(stored(1, 1, 103).xNull);
}

TEST_F(AdjustTest, TraverseLongerThanFiftyStationsIsAdjusted) {
    std::vector<int> angles;
    std::vector<double> lengths;
    for (int i = 0; i < 120; ++i) {
        // Angles vary by up to 100000 seconds around 180 degrees, with an alternating 3 seconds
        // added; lengths run from 80 to 152.369 m.
        angles.push_back(648000 + ((i * 7919) % 200001) - 100000 + (i % 2 ? 1 : -1) * 3);
        lengths.push_back(80 + (i * 37 % 100) * 0.731);
    }
    lengths.back() = 0;
    // With endName 9001 the closing points become 9001 and 9002, away from the station names 1 to
    // 118.
    const GenTraverse g = generateTraverse(kA, kB, angles, lengths, 9001);
    std::vector<int> measured = angles;
    // A 12-second error at station 60 is the only angular error, so the misclosure must be 12.
    measured[60] += 12;
    std::vector<double> measuredLengths = lengths;
    measuredLengths[30] += 0.04;
    store(g, measured, measuredLengths);
    EXPECT_EQ(adjustTraverse(ctx, editor), RunResult::Completed);
    EXPECT_NEAR(state.angularMisclosure, 12, 0.001);
    expectMatchesReference(g, referenceAdjust(g, measured, measuredLengths));
}
