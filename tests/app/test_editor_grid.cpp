// The point grid as the surveyor types into it: the key rules, the key
// violation, the nesting keys, the record clipboard, the cell look.
#include "AppFixture.h"

#include "app/mainwindow/NumberField.h"
#include "app/mainwindow/PointGrid.h"
#include "data/Table.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace zorel::app::test {
namespace {

enum Col { Cont, Name, Gr, Mn, Sek, Rast, X, Y };

class EditorGrid : public WindowTest {
protected:
    // A new case with traverse points 1, 2, 3.
    TGForm& threePoints() {
        TGForm& w = open();
        w.newCase();
        w.addPoint();
        w.addPoint();
        return w;
    }
    // Types keys into the current cell as the keyboard would: the first key
    // opens the cell editor, the others go to it, Return saves.
    static void keyboard(PointGrid* g, const QString& keys) {
        QTest::keyClicks(g, keys.left(1));
        auto* ed = g->findChild<GridLineEdit*>();
        if (ed != nullptr && keys.size() > 1) {
            QTest::keyClicks(ed, keys.mid(1));
        }
        if (ed != nullptr) {
            QTest::keyClick(ed, Qt::Key_Return);
        }
        pump();
    }
};

TEST_F(EditorGrid, AddingAfterADeletionProposesATakenNumber) {
    TGForm& w = threePoints();
    CursorModel* m = w.pointModel();
    ASSERT_EQ(m->rowCount(), 3);
    w.pointGrid()->setCurrentIndex(m->index(1, Name));
    pump();
    ui.clear();
    ui.confirmAnswers.push_back(true);
    w.deletePoint();
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].kind, "confirm");
    EXPECT_EQ(ui.entries[0].text, "Удалить точку");
    EXPECT_EQ(ui.entries[0].icon, MsgIcon::Information);
    ASSERT_EQ(m->rowCount(), 2);

    ui.clear();
    w.addPoint(); // proposes 3, which exists
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Такая точка уже есть!"});
    EXPECT_NE(session->points->state(), data::Table::State::Browse); // kept in editing
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(cell(m, 2, Name), "3");
    type(m, 2, Name, "4");
    EXPECT_EQ(session->points->state(), data::Table::State::Browse);
    EXPECT_EQ(cell(m, 2, Name), "4");
}

TEST_F(EditorGrid, CancelledDeletionKeepsThePoint) {
    TGForm& w = threePoints();
    ui.confirmAnswers.push_back(false);
    w.deletePoint();
    EXPECT_EQ(w.pointModel()->rowCount(), 3);
}

TEST_F(EditorGrid, KeysTypedIntoTheGrid) {
    TGForm& w = threePoints();
    PointGrid* g = w.pointGrid();
    CursorModel* m = w.pointModel();
    g->setFocus();
    g->setCurrentIndex(m->index(0, Rast));
    pump();
    keyboard(g, "12.5");
    EXPECT_DOUBLE_EQ(session->points->asDouble("Rast"), 12.5);

    // With the traverse field empty every typed key cancels the edit.
    w.traverseField()->setText(QString());
    pump();
    g->setCurrentIndex(m->index(0, Gr));
    QTest::keyClicks(g, "7");
    pump();
    EXPECT_EQ(g->findChild<GridLineEdit*>(), nullptr);
    EXPECT_EQ(session->points->state(), data::Table::State::Browse);
}

TEST_F(EditorGrid, AltArrowsEnterAndExitAPoint) {
    TGForm& w = threePoints();
    PointGrid* g = w.pointGrid();
    CursorModel* m = w.pointModel();
    g->setCurrentIndex(m->index(1, Name));
    pump();
    QTest::keyClick(g, Qt::Key_Left, Qt::AltModifier); // at the top level: nothing
    EXPECT_EQ(m->rowCount(), 3);
    EXPECT_FALSE(w.parentLabel()->isVisible());

    QTest::keyClick(g, Qt::Key_Right, Qt::AltModifier);
    EXPECT_TRUE(w.parentLabel()->isVisible());
    EXPECT_EQ(w.parentLabel()->text(), "2");
    EXPECT_FALSE(w.toolButton("BEnterPoint")->isEnabled());
    EXPECT_TRUE(w.toolButton("BExitPoint")->isEnabled());
    // Inside a point the contour column can be edited.
    EXPECT_TRUE(m->flags(m->index(0, Cont)) & Qt::ItemIsEditable);

    QTest::keyClick(g, Qt::Key_Left, Qt::AltModifier);
    EXPECT_FALSE(w.parentLabel()->isVisible());
    EXPECT_EQ(m->rowCount(), 3); // the unnumbered point 99 is not kept
    EXPECT_FALSE(m->flags(m->index(0, Cont)) & Qt::ItemIsEditable);
}

TEST_F(EditorGrid, RecordClipboardPastesACopy) {
    TGForm& w = threePoints();
    CursorModel* m = w.pointModel();
    EXPECT_FALSE(w.toolButton("BPasteRec")->isEnabled());
    w.pointGrid()->setCurrentIndex(m->index(0, Name));
    type(m, 0, Gr, "12");
    type(m, 0, Rast, "33.25");
    w.copyRecord();
    EXPECT_TRUE(w.toolButton("BPasteRec")->isEnabled());
    EXPECT_TRUE(w.toolButton("BPasteIsh1")->isEnabled());
    w.pastePoint();
    // The paste overwrites the new point's number with the copied one:
    // "Такая точка уже есть!" and the row waits for a new number.
    ASSERT_EQ(m->rowCount(), 4);
    EXPECT_EQ(cell(m, 3, Gr), "12");
    EXPECT_EQ(cell(m, 3, Rast), "33.25");
}

TEST_F(EditorGrid, FocusedCellHasARedFrameInsideAndYellowFill) {
    TGForm& w = threePoints();
    PointGrid* g = w.pointGrid();
    g->setFocus();
    g->setCurrentIndex(w.pointModel()->index(1, Gr));
    pump();
    QRect r = g->visualRect(g->currentIndex());
    QImage img = g->viewport()->grab().toImage();
    QPoint frame = r.topLeft() + QPoint(r.width() / 2, 1);
    QPoint inside = r.center();
    EXPECT_EQ(QColor(img.pixel(frame)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(img.pixel(inside + QPoint(r.width() / 2 - 4, 0))), QColor(255, 255, 176));
}

} // namespace
} // namespace zorel::app::test
