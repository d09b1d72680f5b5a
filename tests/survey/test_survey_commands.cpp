// The survey commands as zorel-cli runs them: on a Session, each inside its
// own transaction, on the demo case.
#include "../data/TempDir.h"
#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/Ui.h"
#include "data/Table.h"
#include "session/Commands.h"
#include "session/Session.h"
#include "session/SurveyCommands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace zorel;
using namespace zorel::session;

namespace {

// Without ZOREL_SOURCE_DIR the demo folder is looked for under the current directory.
std::filesystem::path demoDir() {
    const char* d = std::getenv("ZOREL_SOURCE_DIR");
    return std::filesystem::path(d ? d : ".") / "demo";
}

// Each test builds a fresh Session in a TempDir, imports three demo CSVs and selects case 1,
// traverse 1. The comma separator is set for the test's lifetime and restored in the destructor.
struct CommandsTest : ::testing::Test {
    TempDir dir;
    RecordingUi ui;
    std::unique_ptr<Session> s;

    CommandsTest() {
        setDecimalSeparator(',');
        registerAllCommands();
        s = std::make_unique<Session>(dir.path, ui);
        for (const char* t : {"kroki", "angle_2", "angle"}) {
            run("import", {t, (demoDir() / (std::string(t) + ".csv")).string()});
        }
        // selectTraverse is called directly rather than through runCommand, so a Transaction on
        // the session database is held around it.
        data::Transaction tx(*s->db);
        selectTraverse(*s, "1", "1");
    }
    ~CommandsTest() override { setDecimalSeparator('.'); }

    // Looks the name up in the registry filled by registerAllCommands and runs it through
    // runCommand.
    CmdStatus run(const std::string& name, const std::vector<std::string>& args = {}) {
        const CommandInfo* c = findCommand(name);
        EXPECT_NE(c, nullptr) << name;
        return runCommand(*s, *c, args);
    }
    // Splits at the first '='. The result is true only when applySetting succeeds and reports the
    // key as known. Without '=', both key and value are the whole string.
    bool set(const std::string& kv) {
        bool known = false;
        const auto dot = kv.find('=');
        return applySetting(*s, kv.substr(0, dot), kv.substr(dot + 1), known) && known;
    }
    // X, Y of a hanging point of the demo case, read afresh.
    std::pair<double, double> hanging(int name) {
        // A separate table is opened, so the session's points view and its filter are left alone.
        auto t = s->db->openTable(data::pointTableDef());
        t->setFilter("ND='1' and T<>'t'");
        EXPECT_TRUE(t->locate("Name", name));
        return {t->asDouble("X"), t->asDouble("Y")};
    }
};

} // namespace

// adjust gives one message starting with 0 angular minutes, and both linear misclosures stay under
// 0.05. compute reports areaText, shows the plan and records case 1.
TEST_F(CommandsTest, DemoCaseAdjustsAndComputes) {
    ui.clear();
    EXPECT_EQ(run("adjust"), CmdStatus::Completed);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].rfind("Угловая невязка - 0' ", 0), 0u);
    EXPECT_LT(std::abs(s->survey.misclosureX), 0.05);
    EXPECT_LT(std::abs(s->survey.misclosureY), 0.05);
    ui.clear();
    EXPECT_EQ(run("compute"), CmdStatus::Completed);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], s->survey.areaText);
    EXPECT_NEAR(s->survey.plotArea, 15409.16, 5.0); // the plot as it was laid out
    EXPECT_EQ(s->survey.areaText, formatFloat("0.00", s->survey.plotArea) + " кв.м.");
    EXPECT_NE(s->survey.areaText.find(','), std::string::npos); // the locale's separator
    EXPECT_TRUE(s->plan.planShown);
    EXPECT_EQ(s->survey.computedCase, 1);
}

// A known scale text sets planScale. An unknown one is kept as scaleText while planScale stays
// 0.5. use-initial takes 1 but not "yes", and compute clears it afterwards. leading=7 is accepted
// as a setting, but compute then stops with the leading-contour message.
TEST_F(CommandsTest, SettingsOfTheComputation) {
    EXPECT_TRUE(set("leading=1"));
    EXPECT_EQ(s->params.leading, "1");
    EXPECT_TRUE(set("use-initial=1"));
    EXPECT_TRUE(s->params.useInitial);
    EXPECT_FALSE(set("use-initial=yes"));
    EXPECT_TRUE(set("scale=1:2000"));
    EXPECT_EQ(s->survey.planScale, 0.5);
    EXPECT_TRUE(set("scale=1:777"));
    EXPECT_EQ(s->survey.scaleText, "1:777");
    EXPECT_EQ(s->survey.planScale, 0.5);
    ui.clear();
    EXPECT_EQ(run("compute"), CmdStatus::Completed); // contour 1: the building
    EXPECT_NEAR(s->survey.plotArea, 18.73 * 19.98, 5.0);
    EXPECT_FALSE(s->params.useInitial);
    EXPECT_TRUE(set("leading=7"));
    ui.clear();
    EXPECT_EQ(run("compute"), CmdStatus::StoppedOnInput);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Неверный ведущий контур"});
}

// The expected position is P plus 5 times the unit vector from Q to P, using coordinates read
// before the move.
TEST_F(CommandsTest, MovePointArgumentsAndStatuses) {
    run("compute");
    const auto p11 = hanging(11);
    const auto p12 = hanging(12);
    ui.clear();
    // Move 12 five metres on along the line from 11 through 12.
    EXPECT_EQ(run("move-point", {"12", "11", "5"}), CmdStatus::Completed);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{s->survey.areaText}); // rebuilt area
    const auto moved = hanging(12);
    const double len = std::hypot(p12.first - p11.first, p12.second - p11.second);
    EXPECT_NEAR(moved.first, p12.first + 5 * (p12.first - p11.first) / len, 1e-3);
    EXPECT_NEAR(moved.second, p12.second + 5 * (p12.second - p11.second) / len, 1e-3);
    // A new point 50 at 90° from the line, the angle fields given with "-".
    EXPECT_EQ(run("move-point", {"12", "11", "2,5", "90", "-", "-", "50"}), CmdStatus::Completed);
    EXPECT_NE(hanging(50).first, 0);
    struct Row {
        std::vector<std::string> args;
        const char* message;
    } rows[] = {
        {{"x", "11", "5"}, "Неправильное имя точек"},
        {{"12", "777", "5"}, "Точка перемещения неверна"},
        {{"777", "11", "5"}, "Точка ориентирования неверна"},
        {{"12", "11", "abc"}, "Неверно указана длина"},
        {{"12", "11", "5", "1", "x", "0"}, "Неверный угол"},
        {{"12", "11", "5", "n"}, "Имя полученной точки не верно"},
        {{"12", "11", "5", "50"}, "Точка уже существует"},
    };
    // Each bad input stops with exactly its one message. 50 counts as existing because the
    // previous move created it.
    for (const auto& r : rows) {
        ui.clear();
        EXPECT_EQ(run("move-point", r.args), CmdStatus::StoppedOnInput) << r.message;
        EXPECT_EQ(ui.messages(), std::vector<std::string>{r.message});
    }
    ui.clear();
    // "-" as Q stops silently. Five arguments throw instead of stopping.
    EXPECT_EQ(run("move-point", {"12", "-", "5"}), CmdStatus::StoppedOnInput);
    EXPECT_TRUE(ui.entries.empty()); // the dialog stays open, nothing shown
    EXPECT_THROW(run("move-point", {"12", "11", "5", "1", "2"}), ZorelError);
}

// The default listing joins a header line and seven traverse-point lines with '\r', giving 7
// separators. "all" gives 21. Listing all leaves the view's traverse filter unchanged.
TEST_F(CommandsTest, PointsListsTheView) {
    ui.clear();
    run("points");
    ASSERT_EQ(ui.messages().size(), 1u);
    const std::string text = ui.messages()[0];
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 7); // header + 7 traverse points
    ui.clear();
    run("points", {"all"});
    const std::string all = ui.messages()[0];
    EXPECT_EQ(std::count(all.begin(), all.end(), '\r'), 21);
    EXPECT_EQ(s->points->filter(), "ND='1'and Nh='1' and T='t'");
}
