// The three documents rendered as PDF through the `report` command, read
// back with pdftotext.
#include "ReportFixture.h"

#include "session/Commands.h"

#include <QProcess>
#include <QStandardPaths>

namespace zorel::reports::test {
namespace {

// Fixture for case 1, traverse 1: two reference points that the header names as Ish1 and Ish2,
// four traverse points (T='t') and four hanging points, plus survey and signer data. This gives
// each of the three documents something for every section the tests look for.
class Documents : public ReportFixture {
protected:
    Documents() {
        addRecord(*s.refs, {{"Name", "Rp1"}, {"X", 5000.0}, {"Y", 3000.0}});
        addRecord(*s.refs, {{"Name", "Rp2"}, {"X", 5100.0}, {"Y", 3100.0}});
        addRecord(*s.headers, {{"Nd", 1}, {"Nh", 1}, {"Ish1", "Rp1"}, {"Ish2", "Rp2"}});
        // Each pass adds traverse point i with 25 m sides and hanging point 10+i whose Par is i.
        // The four 25 m sides make 100 m, and 100 / 0.05 = 2000 is the expected 1/2000.
        for (int i = 1; i <= 4; ++i) {
            addRecord(*s.points, {{"Nd", 1},
                                  {"Nh", 1},
                                  {"Name", i},
                                  {"T", "t"},
                                  {"Gr", 90},
                                  {"Rast", 25.0},
                                  {"Rline", 25.0},
                                  {"X", 5100.0 + i},
                                  {"Y", 3100.0 + i}});
            addRecord(*s.points, {{"Nd", 1},
                                  {"Nh", 1},
                                  {"Name", 10 + i},
                                  {"Par", i},
                                  {"Rast", 7.0},
                                  {"X", 5200.0 + i},
                                  {"Y", 3200.0 + i}});
        }
        // Rows 1 to 4 carry the length and rhumb that the catalogue in the summary must show; row
        // 0 stays as setRowCount leaves it.
        s.plan.sg.setRowCount(5);
        for (int k = 1; k <= 4; ++k) {
            s.plan.sg.rows[static_cast<std::size_t>(k)] = {"", "1.41", "СВ:45°0'00"};
        }
        // Computed and adjusted traverse both equal the selection made below, so no command stops
        // on its precondition. The last test breaks this by moving computedTraverse to 2.
        s.survey.computedCase = s.survey.computedTraverse = 1;
        s.survey.adjustedCase = s.survey.adjustedTraverse = 1;
        s.survey.areaText = "2.00 кв.м.";
        s.survey.allowableAngularMisclosure = 2;
        // Worked values for the description: -95 is expected as "1' 35", the allowable 2 as "2'
        // 0", -0.05 as fx -5.000 cm and 0.05 as fs 5.000 cm.
        s.survey.angularMisclosure = -95;
        s.survey.misclosureX = -0.05;
        s.survey.linearMisclosure = 0.05;
        s.reportData.compiledBy = "Иванов И.И.";
        s.reportData.approverPosition = "Председатель комитета";
        s.reportData.approverName = "Петров П.П.";
        select(1, 1);
        // The viewer is cleared; these tests read each document only from the PDF the command
        // writes.
        s.reports.viewer = nullptr;
    }

    // Runs the report command for one document kind into <kind>.pdf and returns what pdftotext
    // writes to standard output. simplified() folds line breaks and runs of spaces into single
    // spaces, so fragments split across layout lines still match. Returns an empty string when
    // pdftotext is absent.
    QString render(const char* kind) {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) {
            return {};
        }
        auto pdf = dir.path / (std::string(kind) + ".pdf");
        const auto* cmd = session::findCommand("report");
        EXPECT_NE(cmd, nullptr);
        EXPECT_EQ(session::runCommand(s, *cmd, {kind, pdf.string()}),
                  session::CmdStatus::Completed);
        QProcess p;
        p.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }
};

// Tests call this before render, so a missing pdftotext gives a skip rather than failures on empty
// text.
#define SKIP_WITHOUT_PDFTOTEXT()                                                                   \
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())                                     \
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed"

TEST_F(Documents, SummaryTable) {
    SKIP_WITHOUT_PDFTOTEXT();
    QString t = render("summary");
    for (const char* want :
         {"СВОДНАЯ ТАБЛИЦА КООРДИНАТ", "Количество точек хода: 4", ">Rp1", "Исходный пункт",
          "5100.000", "T3", "Точка хода", "Из - T2", "КАТАЛОГ КООРДИНАТ", "СВ:45°0'00", "1.41",
          "Площадь участка: 2.00 кв.м.", "Вычислил: Иванов И.И."}) {
        EXPECT_TRUE(t.contains(QString::fromUtf8(want))) << want << "\n" << t.toStdString();
    }
    // The summary leaves the points table filtered on the traverse points of the selected case and
    // traverse.
    EXPECT_EQ(s.points->filter(), "Nd='1' and Nh='1' and T='t'");
}

TEST_F(Documents, DescriptionOfAdjustedTraverses) {
    SKIP_WITHOUT_PDFTOTEXT();
    QString t = render("description");
    for (const char* want :
         {"ВЕДОМОСТЬ ВЫЧИСЛЕНИЯ КООРДИНАТ", ">Rp1", "T1", ">3", ">4", "Угловая невязка fβ: 1' 35",
          "Допустимая угловая невязка fβ доп: 2' 0", "fx, см: -5.000", "fs, см: 5.000", "1/2000",
          "Вычислил: Иванов И.И."}) {
        EXPECT_TRUE(t.contains(QString::fromUtf8(want))) << want << "\n" << t.toStdString();
    }
}

// reportData.compiledBy is set, yet the act must not show it: in this fixture no summary has run
// before the act.
TEST_F(Documents, ActBeforeAnySummaryHasEmptyCompiledBy) {
    SKIP_WITHOUT_PDFTOTEXT();
    QString t = render("act");
    for (const char* want : {"УТВЕРЖДАЮ", "Председатель комитета", "Петров П.П.", "АКТ",
                             "установления и согласования границ земельного участка", "2.00 кв.м.",
                             "Исполнитель работ"}) {
        EXPECT_TRUE(t.contains(QString::fromUtf8(want))) << want << "\n" << t.toStdString();
    }
    EXPECT_FALSE(t.contains("Иванов"));
}

// Needs no pdftotext: selected traverse 1 no longer matches computedTraverse 2, so the command
// stops on input, writes no file and records nothing in the UI.
TEST_F(Documents, CommandThatDoesNotApplyWritesNothing) {
    s.survey.computedTraverse = 2;
    auto pdf = dir.path / "none.pdf";
    const auto* cmd = session::findCommand("report");
    EXPECT_EQ(session::runCommand(s, *cmd, {"act", pdf.string()}),
              session::CmdStatus::StoppedOnInput);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(ui.entries.empty());
}

} // namespace
} // namespace zorel::reports::test
