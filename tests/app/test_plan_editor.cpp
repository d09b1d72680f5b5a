// The plan editor widget and the plan page driven with mouse and keys under
// the offscreen platform: tools, the notify event's points in sheet
// millimetres, drags, cursors, the clipboard, printing and undo.
#include "AppFixture.h"
#include "app/editor/PlanClipboard.h"
#include "app/editor/PlanPrint.h"
#include "app/editor/ZedezodaEditor.h"
#include "app/planpage/PlanView.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

namespace zorel::app::test {
namespace {

using drawing::SheetPoint;

// Fixture for the plan page; page() opens the window only on its first call and brings the plan
// page to the front of the tab control "PageControl1", so the editor widget receives mouse events.
// Later calls reuse the same window.
class PlanEditor : public WindowTest {
protected:
    PlanPage& page() {
        if (!window) {
            open();
            window->findChild<QTabWidget*>(QStringLiteral("PageControl1"))
                ->setCurrentWidget(window->planPage());
            pump();
        }
        return *window->planPage();
    }
    TZedezodaEditor& editor() { return *page().editor(); }
    drawing::DrawingEditorModel& model() { return session->drawing; }
    // Converts sheet millimetres to editor pixels through the model's current mapping, so the
    // result depends on the zoom; call it only after setZoom.
    QPoint px(double xMm, double yMm) {
        auto p = model().sheetToPixel({xMm, yMm});
        return {p.x, p.y};
    }
    // A press and a release at the same point with no move between, which the tools take as one
    // click.
    void click(QPoint p) {
        QTest::mousePress(&editor(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(&editor(), Qt::LeftButton, {}, p);
    }
    // Finds a popup menu action by its exact visible text and returns nullptr if none matches;
    // callers trigger the result directly, so the text must match exactly.
    QAction* popupItem(const QString& text) {
        for (QAction* a : page().popupMenu()->actions()) {
            if (a->text() == text) {
                return a;
            }
        }
        return nullptr;
    }
};

// The first click starts a temporary rubber line, a second click on the same point is ignored, and
// a click on a new point finishes the line.
TEST_F(PlanEditor, LineToolAddsTheLineBetweenTwoPresses) {
    page().setZoom(2);
    page().selectTool(plan::ToolLine);
    std::vector<std::vector<SheetPoint>> notified;
    auto handler = editor().onNotify;
    // The original handler is kept and still called, so the page reacts as usual while each
    // notify's points in sheet millimetres are recorded.
    editor().onNotify = [&] {
        notified.push_back(editor().actionPointsMm());
        handler();
    };
    click(px(10, 10));
    QTest::mouseMove(&editor(), px(25, 20));
    EXPECT_TRUE(editor().mouse().temporary());
    click(px(10, 10)); // the first point again: ignored
    click(px(40, 30));
    // One notify for the finished line, with two points, (10, 10) and (40, 30) mm, each allowed
    // 0.2 mm of pixel rounding.
    ASSERT_EQ(notified.size(), 1u);
    ASSERT_EQ(notified[0].size(), 2u);
    EXPECT_NEAR(notified[0][0].x, 10, 0.2);
    EXPECT_NEAR(notified[0][1].y, 30, 0.2);
    ASSERT_EQ(model().layers().objectCount(), 1u);
    const auto& line = model().layers().layer(0).object(0);
    EXPECT_EQ(line.kind(), drawing::ObjectKind::Line);
    // The stored point is in internal units, so it is mapped back to sheet millimetres before it
    // is compared with the 40 mm click.
    EXPECT_NEAR(model().internalToSheet(line.points()[1]).x, 40, 0.2);
    EXPECT_FALSE(editor().mouse().temporary());
    EXPECT_EQ(editor().cursor().shape(), Qt::BitmapCursor); // "PEN"
}

TEST_F(PlanEditor, SelectClickThenDragMovesTheObjectByThePointerAtTheZoom) {
    page().setZoom(2);
    model().addLine({10, 50}, {90, 50});
    page().drawingChanged();
    page().selectTool(plan::ToolSelect);
    auto* colours = page().findChild<QComboBox*>(QStringLiteral("ColorBox"));
    // Any index other than 0 works here; the later check for 0 then shows that the selection reset
    // the colour box.
    colours->setCurrentIndex(5);
    click(px(30, 50));
    EXPECT_EQ(model().selectionCount(), 1u);
    EXPECT_EQ(colours->currentIndex(), 0); // black after a selection
    const auto before = model().layers().layer(0).object(0).points()[0];
    QTest::mouseMove(&editor(), px(30, 50));
    EXPECT_EQ(editor().cursor().shape(), Qt::SizeAllCursor);
    // Press, move and release on the selected line form a drag. The pointer moves by (20, 10)
    // pixels, which at zoom 2 should shift the stored point by (10, 5).
    QTest::mousePress(&editor(), Qt::LeftButton, {}, px(30, 50));
    QTest::mouseMove(&editor(), px(30, 50) + QPoint(20, 10));
    QTest::mouseRelease(&editor(), Qt::LeftButton, {}, px(30, 50) + QPoint(20, 10));
    const auto after = model().layers().layer(0).object(0).points()[0];
    EXPECT_EQ(after.x - before.x, 10); // 20 pixels at zoom 2
    EXPECT_EQ(after.y - before.y, 5);
    // The move is one undo step.
    QTest::keyClick(&editor(), Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Z may not reach the editor without an active window, so the popup's undo action is used
    // if the point has not moved back.
    if (model().layers().layer(0).object(0).points()[0] == after) {
        popupItem(QStringLiteral("Отменить"))->trigger(); // no active window for shortcuts
    }
    EXPECT_EQ(model().layers().layer(0).object(0).points()[0], before);
}

// The first click only starts the rectangle and the second completes it; after zooming, the editor
// widget must be exactly the control size that the page logic computes.
TEST_F(PlanEditor, MagnifierRectangleZoomsAndScrolls) {
    page().setZoom(1);
    page().selectTool(plan::ToolMagnifier);
    click(px(50, 50));
    EXPECT_DOUBLE_EQ(page().zoom(), 1); // one press only starts the rectangle
    click(px(100, 100));
    EXPECT_GT(page().zoom(), 1);
    auto size = editor().size();
    auto [w, h] = page().logic().controlSize();
    EXPECT_EQ(size, QSize(w, h));
}

TEST_F(PlanEditor, TextToolAsksForTheTextAndInsertsIt) {
    page().selectTool(plan::ToolText);
    // The queued answer is returned to the text prompt; the logged prompt joins the caption, the
    // label and an empty default with '|'.
    ui.inputAnswers.push_back("Пашня");
    ui.clear();
    click(px(30, 40));
    ASSERT_FALSE(ui.entries.empty());
    EXPECT_EQ(ui.entries.back().text, "Вставка текста|Текст:|");
    ASSERT_EQ(model().layers().objectCount(), 1u);
    EXPECT_EQ(static_cast<const drawing::TTextObject&>(model().layers().layer(0).object(0)).text(),
              "Пашня");
}

// With the magnifier active, copying leaves the clipboard as it was. With the select tool, the
// clipboard is replaced by exactly two formats, SVG and PNG, and the PNG must decode.
TEST_F(PlanEditor, CopyToClipboardOnlyWithTheSelectTool) {
    model().addLine({10, 10}, {100, 100});
    ui.clipboard = {{"text/plain", "before"}};
    page().selectMagnifier();
    window->copyToClipboard();
    EXPECT_EQ(ui.clipboardData("text/plain"), "before");
    page().selectTool(plan::ToolSelect);
    window->copyToClipboard();
    ASSERT_EQ(ui.clipboard.size(), 2u);
    const auto svg = ui.clipboardData("image/svg+xml");
    ASSERT_TRUE(svg);
    EXPECT_NE(svg->find("<svg"), std::string::npos);
    const auto png = ui.clipboardData("image/png");
    ASSERT_TRUE(png);
    EXPECT_FALSE(QImage::fromData(QByteArray::fromStdString(*png), "PNG").isNull());
}

// The objects read back from the clipboard equal copySelection(). Paste adds one object and
// selects only that copy, and undo and redo move the count between 1 and 2.
TEST_F(PlanEditor, ObjectsTravelThroughTheClipboardFormat) {
    model().addLine({10, 10}, {20, 20});
    model().selectAll();
    page().drawingChanged();
    popupItem(QStringLiteral("Копировать"))->trigger();
    ASSERT_TRUE(clipboardObjects(ui));
    EXPECT_EQ(*clipboardObjects(ui), model().copySelection());
    popupItem(QStringLiteral("Вставить"))->trigger();
    EXPECT_EQ(model().layers().objectCount(), 2u);
    EXPECT_EQ(model().selectionCount(), 1u); // the pasted copy
    popupItem(QStringLiteral("Отменить"))->trigger();
    EXPECT_EQ(model().layers().objectCount(), 1u);
    popupItem(QStringLiteral("Повторить"))->trigger();
    EXPECT_EQ(model().layers().objectCount(), 2u);
}

// The click at y = 80 mm removes only the lower line, and no selection handles are left behind.
TEST_F(PlanEditor, DeleteToolDeletesWhatAClickSelects) {
    model().addLine({10, 50}, {90, 50});
    model().addLine({10, 80}, {90, 80});
    page().drawingChanged();
    page().selectTool(plan::ToolDelete);
    click(px(30, 80));
    ASSERT_EQ(model().layers().objectCount(), 1u);
    EXPECT_NEAR(model().internalToSheet(model().layers().layer(0).object(0).points()[0]).y, 50,
                0.2);
    EXPECT_TRUE(editor().mouse().handles().empty());
}

// Choosing the scale that is already shown must still rebuild. The handler counts calls and clears
// layer 0, and undo brings back the hand-drawn line, so the rebuild is recorded as one undoable
// step.
TEST_F(PlanEditor, TheScaleAlreadyShownRebuildsAndTheRebuildCanBeUndone) {
    page().drawingChanged();
    model().addLine({10, 10}, {20, 20}); // a hand edit
    const QString shown = page().scaleText();
    int rebuilds = 0;
    page().onScaleChosen = [&](const QString&) {
        ++rebuilds;
        model().clearLayer(0); // what a rebuild does first
    };
    auto* menu = page().findChild<QMenu*>(QStringLiteral("PopMS"));
    // Every action whose text equals the shown scale is triggered; a rebuild count of exactly 1
    // means exactly one such action exists.
    for (QAction* a : menu->actions()) {
        if (a->text() == shown) {
            a->trigger();
        }
    }
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(page().scaleText(), shown);
    EXPECT_EQ(model().layers().objectCount(), 0u);
    page().undo();
    EXPECT_EQ(model().layers().objectCount(), 1u);
}

// At 4 dots per mm the line from 10 to 30 mm covers pixels 40 to 120 on row 40. Pixels 36 and 124
// must stay light, while 42 and 118 must be dark, which leaves a few pixels of margin for the pen
// width.
TEST(PlanPrint, SheetIsPaintedAtTrueScale) {
    application();
    drawing::DrawingEditorModel m;
    m.addLine({10, 10}, {30, 10}); // 20 mm: 10 m at 1:500
    QImage img(400, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        paintSheet(p, m, 4.0); // 4 dots per mm
    }
    auto dark = [&](int x) { return qGray(img.pixel(x, 40)) < 128; };
    EXPECT_FALSE(dark(36));
    EXPECT_TRUE(dark(42));
    EXPECT_TRUE(dark(118));
    EXPECT_FALSE(dark(124));
}

// An orientation flag and a size flag, with the expected PDF MediaBox width and height in points.
struct PaperCase {
    bool vertical, a3;
    double w, h; // paper, points
};

TEST(PlanPrint, PaperOfTheSheet) {
    application();
    // A4 is 595.3 × 841.9 and swaps in landscape. A3 is expected as 1190.6 × 841.9 for both
    // orientations.
    const PaperCase cases[] = {{true, false, 595.3, 841.9},
                               {false, false, 841.9, 595.3},
                               {true, true, 1190.6, 841.9},
                               {false, true, 1190.6, 841.9}};
    TempDir dir;
    for (const auto& c : cases) {
        drawing::DrawingEditorModel m;
        m.addLine({10, 10}, {30, 10});
        // A new printer is created for each case and writes to the same file, replacing the
        // previous PDF.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        QString file = QString::fromStdString((dir.path / "plan.pdf").string());
        printer.setOutputFileName(file);
        data::Params params;
        params.vertical = c.vertical;
        params.a3 = c.a3;
        preparePrinter(printer, params);
        ASSERT_TRUE(printSheet(printer, m));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Reads the first MediaBox in the PDF text and allows 1 point of rounding.
        QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
        auto match = box.match(QString::fromLatin1(f.readAll()));
        ASSERT_TRUE(match.hasMatch());
        EXPECT_NEAR(match.captured(1).toDouble(), c.w, 1.0);
        EXPECT_NEAR(match.captured(2).toDouble(), c.h, 1.0);
    }
}

} // namespace
} // namespace zorel::app::test
