// The road of a case through the window's own handlers: new case, traverse
// points typed into the grid, reference points picked into the header,
// "Уровнять", hanging points typed inside a point, "Расчет и построение",
// the plan page, saving the database, closing.
#include "AppFixture.h"

#include "app/mainwindow/NumberField.h"
#include "app/mainwindow/PointGrid.h"
#include "app/planpage/PlanView.h"
#include "reports/ReportEngine.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <filesystem>

namespace zorel::app::test {
namespace {

enum Col { Cont, Name, Gr, Mn, Sek, Rast, X, Y };

class RoadOfCase : public WindowTest {};

TEST_F(RoadOfCase, FromNewCaseToThePlan) {
    // Reference points: initial 500 and adjacent 501, the traverse closes on
    // 101 (end point) and 102 (end orientation point), all on one line.
    addReference("500", 0, 0);
    addReference("501", 100, 0);
    addReference("101", 300, 0);
    addReference("102", 400, 0);
    TGForm& w = open();
    EXPECT_FALSE(w.pointGrid()->isVisible()); // hidden until a case is opened

    w.newCase();
    EXPECT_TRUE(w.pointGrid()->isVisible());
    EXPECT_EQ(w.caseField()->text(), "1");
    EXPECT_EQ(w.traverseField()->text(), "1");
    CursorModel* m = w.pointModel();
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(cell(m, 0, Name), "1");

    // Traverse points: 1 (180°, 100 m), 101 (180°, 100 m), 102 (180°).
    type(m, 0, Gr, "180");
    type(m, 0, Rast, "100");
    // A new point takes the next number and stands in key order.
    w.addPoint();
    ASSERT_EQ(m->rowCount(), 2);
    int row = m->currentRow();
    EXPECT_EQ(cell(m, row, Name), "2");
    type(m, row, Name, "101");
    row = m->currentRow();
    type(m, row, Gr, "180");
    type(m, row, Rast, "100.0"); // the point typed becomes the decimal comma
    w.addPoint();
    row = m->currentRow();
    EXPECT_EQ(row, 1); // 3 sorts before 101
    type(m, row, Name, "102");
    type(m, m->currentRow(), Gr, "180");
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(cell(m, 1, Name), "101");
    EXPECT_EQ(cell(m, 2, Name), "102");
    EXPECT_EQ(cell(m, 1, Rast), "100");
    // Traverse points are blue on light yellow.
    EXPECT_EQ(m->data(m->index(0, Name), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
    EXPECT_EQ(m->data(m->index(0, Name), Qt::BackgroundRole).value<QColor>(),
              QColor(255, 255, 176));

    // The initial and adjacent points from the reference table, found by
    // typing their names.
    w.findReference(QStringLiteral("500"));
    EXPECT_EQ(cell(w.refModel(), w.refModel()->currentRow(), 0), "500");
    w.headerFromReference(true);
    w.findReference(QStringLiteral("501"));
    w.headerFromReference(false);
    EXPECT_EQ(w.headerName(true)->text(), "500");
    EXPECT_EQ(w.headerName(false)->text(), "501");
    EXPECT_EQ(w.headerX(false)->text(), "100");

    ui.clear();
    w.N37Click();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].rfind("Угловая невязка - 0' 0\r", 0), 0u) << ui.messages()[0];
    EXPECT_EQ(cell(m, 0, X), "200");
    EXPECT_EQ(cell(m, 1, X), "300");
    EXPECT_EQ(cell(m, 2, X), "400");

    // Enter point 1 and type its hanging points 11..14: a square with 10 m
    // half-diagonals round the station.
    w.pointGrid()->setCurrentIndex(m->index(0, Name));
    pump();
    w.enterPoint();
    EXPECT_TRUE(w.parentLabel()->isVisible());
    EXPECT_EQ(w.parentLabel()->text(), "1");
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(cell(m, 0, Name), "99");
    EXPECT_EQ(m->data(m->index(0, Name), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0));
    const char* angles[] = {"45", "135", "225", "315"};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            w.addPoint();
        }
        row = m->currentRow();
        ASSERT_EQ(cell(m, row, Name), "99");
        type(m, row, Name, QString::number(11 + i));
        row = m->currentRow();
        type(m, row, Gr, angles[i]);
        type(m, row, Rast, "10");
    }
    ASSERT_EQ(m->rowCount(), 4);
    EXPECT_EQ(cell(m, 3, Name), "14");
    w.exitPoint();
    EXPECT_FALSE(w.parentLabel()->isVisible());
    EXPECT_EQ(m->rowCount(), 3);

    ui.clear();
    w.SpeedButton3Click();
    EXPECT_TRUE(ui.messages().empty()) << ui.messages()[0];
    EXPECT_EQ(w.tabs()->currentWidget(), w.planPage());
    EXPECT_EQ(session->survey.areaText.rfind("200", 0), 0u) << session->survey.areaText;
    EXPECT_GT(session->drawing.layers().layer(0).size(), 3u);
    // The whole page is in view: the control is no larger than the box in
    // one direction.
    QSize vp = w.planPage()->scrollBox()->viewport()->size();
    QSize cs = w.planPage()->scrollBox()->widget()->size();
    EXPECT_TRUE(cs.width() <= vp.width() + 1 || cs.height() <= vp.height() + 1);
    EXPECT_EQ(w.planPage()->editTool(), 1);
    // The progress panel was shown and taken down.
    bool began = false, ended = false;
    for (const auto& e : ui.entries) {
        began |= e.kind == "progressBegin" && e.text == "Немного подождите";
        ended |= e.kind == "progressEnd";
    }
    EXPECT_TRUE(began);
    EXPECT_TRUE(ended);

    // The documents of the case go to the report viewer.
    struct Viewer : reports::ReportViewer {
        int shown = 0;
        void show(reports::PreparedDocument&) override { ++shown; }
    } viewer;
    session->reports.viewer = &viewer;
    ui.clear();
    w.M24Click(); // summary table of the traverse last computed
    w.N14Click(); // description of the traverse last adjusted
    w.N31Click(); // the act
    EXPECT_TRUE(ui.messages().empty()) << ui.messages()[0];
    EXPECT_EQ(viewer.shown, 3);
    session->reports.viewer = nullptr;

    // The scheme of ties replaces the plan.
    w.tabs()->setCurrentIndex(0);
    w.N35Click();
    EXPECT_EQ(w.tabs()->currentWidget(), w.planPage());
    EXPECT_FALSE(session->plan.planShown);

    // Save the database, then close: od.ini is written both times.
    ui.clear();
    w.saveDatabase();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(std::filesystem::exists(dir.path / "od.ini"));
    EXPECT_EQ(m->rowCount(), 3);
    std::filesystem::remove(dir.path / "od.ini");
    w.close();
    EXPECT_TRUE(std::filesystem::exists(dir.path / "od.ini"));
}

} // namespace
} // namespace zorel::app::test
