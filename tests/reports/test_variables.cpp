// The variables the report components answer, their formats and rounding.
#include "ReportFixture.h"

#include "reports/TFReport.h"
#include "reports/Variables.h"

#include <cmath>

namespace zorel::reports::test {
namespace {

// Renders a ReportValue as a tagged string, so that one EXPECT_EQ checks both the type and the
// content. A string gives "text:", an int64 gives "int:", and anything else gives "unchanged". The
// tests rely on a freshly constructed ReportValue, which no getter has written, rendering as
// "unchanged".
std::string shown(const ReportValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) {
        return "text:" + *s;
    }
    if (const auto* n = std::get_if<std::int64_t>(&v)) {
        return "int:" + std::to_string(*n);
    }
    return "unchanged";
}

// One parameter row: the variable name passed to the getter, a hook that adjusts the session
// before the model is built, and the expected shown() text.
struct VarCase {
    const char* name;
    void (*setUp)(session::Session&);
    const char* expected;
};

// gtest finds this overload by argument-dependent lookup and uses it to name each parameter, so a
// failing row prints as name -> expected.
void PrintTo(const VarCase& c, std::ostream* os) {
    *os << c.name << " -> " << c.expected;
}

class FastRep1Variables : public ReportFixture, public ::testing::WithParamInterface<VarCase> {};

// Fills a baseline of texts, lets the row's setUp override survey values, then builds a TFReport
// and asks it for one name.
TEST_P(FastRep1Variables, Answer) {
    // Traverse points whose lengths add up to 300 m.
    addRecord(*s.points, {{"Nd", 1}, {"Nh", 1}, {"Name", 1}, {"T", "t"}, {"Rast", 100.0}});
    // Together with the first point's 100, the lengths total 300. The Отн row with
    // linearMisclosure 0.15 therefore expects 300 / 0.15 = 2000.
    addRecord(*s.points, {{"Nd", 1}, {"Nh", 1}, {"Name", 2}, {"T", "t"}, {"Rast", 200.0}});
    select(1, 1);
    s.reports.compiledByText = "Иванов";
    s.reports.pointCountText = "5";
    s.reportData.approverPosition = "Председатель";
    s.reportData.approverName = "Петров П.П.";
    s.survey.areaText = "12.50 кв.м.";
    GetParam().setUp(s);
    TFReport m(*s.db);
    m.sources = {&s.reports, &s.survey, &s.reportData, s.points.get()};
    // v is left default-constructed, so a name the getter does not answer shows as "unchanged".
    ReportValue v;
    m.FastRep1GetValue(GetParam().name, v);
    EXPECT_EQ(shown(v), GetParam().expected);
}

// The setUp for rows that only need the baseline texts.
void none(session::Session&) {}

// Worked values. У_нев takes seconds and shows the absolute value as minutes and seconds: -95
// gives 95 = 1' 35. Д_нев takes minutes: sqrt(5) = 2.236 gives 2' plus 0.236 × 60 = 14.2, so 14.
// Фх, Фу and Лин turn metres into centimetres with three decimals, so -0.05 gives -5.000. Отн
// gives an int, except that a zero misclosure gives the dash text.
INSTANTIATE_TEST_SUITE_P(
    Cases, FastRep1Variables,
    ::testing::Values(
        VarCase{"Выч", none, "text:Иванов"}, VarCase{"Кол-во", none, "text:5"},
        VarCase{"Руководитель", none, "text:Председатель"},
        VarCase{"ФИО", none, "text:Петров П.П."}, VarCase{"Площадь", none, "text:12.50 кв.м."},
        // Names are matched with letter case; others leave the slot alone.
        VarCase{"выч", none, "unchanged"}, VarCase{"ПЛОЩАДЬ", none, "unchanged"},
        VarCase{"Номер", none, "unchanged"},
        VarCase{"У_нев", [](session::Session& s) { s.survey.angularMisclosure = 30; },
                "text:0' 30"},
        VarCase{"У_нев", [](session::Session& s) { s.survey.angularMisclosure = -30; },
                "text:0' 30"},
        VarCase{"У_нев", [](session::Session& s) { s.survey.angularMisclosure = -95; },
                "text:1' 35"},
        VarCase{"Д_нев",
                [](session::Session& s) { s.survey.allowableAngularMisclosure = std::sqrt(5.0); },
                "text:2' 14"},
        VarCase{"Д_нев",
                [](session::Session& s) { s.survey.allowableAngularMisclosure = std::sqrt(4.0); },
                "text:2' 0"},
        VarCase{"Фх", [](session::Session& s) { s.survey.misclosureX = -0.05; }, "text:-5.000"},
        VarCase{"Фх", [](session::Session& s) { s.survey.misclosureX = 0.0123; }, "text:1.230"},
        VarCase{"Фу", [](session::Session& s) { s.survey.misclosureY = 0.004; }, "text:0.400"},
        VarCase{"Лин", [](session::Session& s) { s.survey.linearMisclosure = 0.15; },
                "text:15.000"},
        VarCase{"Отн", [](session::Session& s) { s.survey.linearMisclosure = 0.15; }, "int:2000"},
        VarCase{"Отн", [](session::Session& s) { s.survey.linearMisclosure = 0.0; }, "text:—"}));

// Each Номер request returns the next integer from 1, and FastRep2BeginDoc restarts the count.
// FastRep2 does not answer Кол-во, which FastRep1 does. rowNumber ends at 3, one past the last
// number given out in the second document.
TEST_F(ReportFixture, NumberCountsRequestsAndBeginRestartsIt) {
    TFReport m(*s.db);
    m.sources = {&s.reports, &s.survey, &s.reportData, s.points.get()};
    s.survey.areaText = "1.00 кв.м.";
    s.reports.compiledByText = "Иванов";
    std::vector<std::string> got;
    for (int doc = 0; doc < 2; ++doc) {
        m.FastRep2BeginDoc();
        for (const char* n : {"Номер", "Номер", "Площадь", "Выч", "номер", "Кол-во"}) {
            ReportValue v;
            m.FastRep2GetValue(n, v);
            got.push_back(shown(v));
        }
    }
    // The lowercase номер is not matched, so it does not advance the counter either.
    const std::vector<std::string> once = {"int:1",       "int:2",     "text:1.00 кв.м.",
                                           "text:Иванов", "unchanged", "unchanged"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(got, twice);
    EXPECT_EQ(s.reports.rowNumber, 3);
}

TEST(VariableTexts, MisclosureRoundingRules) {
    setDecimalSeparator('.');
    EXPECT_EQ(angularMisclosureText(0), "0' 0");
    EXPECT_EQ(angularMisclosureText(119.7), "1' 60"); // no carry
    EXPECT_EQ(allowableMisclosureText(std::sqrt(6.0)), "2' 27");
    EXPECT_EQ(startDirectionText(163800), "45°30'");
    EXPECT_EQ(startDirectionText(3599.9), "0°60'");
    EXPECT_EQ(centimetresText(0.0), "0.000");
    // The decimal separator is a global setting, so it is put back to '.' straight after the comma
    // check, before the later assertions run.
    setDecimalSeparator(',');
    EXPECT_EQ(centimetresText(-0.05), "-5,000");
    setDecimalSeparator('.');
    // The value is the length divided by the misclosure, rounded half to even: 1000 / 0.4 = 2500,
    // and 25 / 10 = 2.5 rounds to 2. A ratio as large as 1000 / 1e-300 comes back as the dash text
    // instead of an int.
    EXPECT_EQ(std::get<std::int64_t>(relativeMisclosure(1000, 0.4)), 2500);
    EXPECT_EQ(std::get<std::int64_t>(relativeMisclosure(25, 10)), 2); // 2.5 to even
    EXPECT_EQ(std::get<std::string>(relativeMisclosure(1000, 1e-300)), "—");
}

} // namespace
} // namespace zorel::reports::test
