// The preview window: paging, zoom choices and text search on a prepared
// document, driven without a screen.
#include "app/preview/PageView.h"
#include "app/preview/PreviewDialog.h"
#include "common/Ui.h"
#include "reports/ReportEngine.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPixmap>
#include <QScrollArea>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace zorel::preview {
namespace {

// Three separate reports prepared into one document each add a page, giving pages 0, 1 and 2 with
// distinct text.
reports::PreparedDocument threePages() {
    reports::PreparedDocument doc;
    for (const char* text : {"<p>first page</p>", "<p>second page</p>", "<p>third page</p>"}) {
        reports::Report r;
        r.loadFromText(text, "t.frf");
        r.prepare(doc);
    }
    return doc;
}

TEST(Preview, PagesZoomsAndFinds) {
    auto doc = threePages();
    RecordingUi ui;
    PreviewDialog d(doc, ui);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Предварительный просмотр"));
    // A fixed window size gives the fit-to-page choices a viewport to size against.
    d.resize(800, 900);
    d.show();
    auto* view = d.findChild<PageView*>();
    ASSERT_NE(view, nullptr);

    // Zoom choices by index: 0 sets 2.0, 6 sets 0.1, 9 shows two pages, and 8 returns to one page
    // fitted so the view is no taller than the scroll viewport.
    d.setZoomChoice(0);
    EXPECT_DOUBLE_EQ(view->zoom(), 2.0);
    d.setZoomChoice(6);
    EXPECT_DOUBLE_EQ(view->zoom(), 0.1);
    d.setZoomChoice(9);
    EXPECT_TRUE(view->twoPages());
    d.setZoomChoice(8);
    EXPECT_FALSE(view->twoPages());
    EXPECT_LE(view->height(), d.findChild<QScrollArea*>()->viewport()->height());

    // Pages count from 0. Asking for page 7 of three is ignored, and the current page stays 2.
    d.goToPage(2);
    EXPECT_EQ(d.currentPage(), 2);
    d.goToPage(7);
    EXPECT_EQ(d.currentPage(), 2);

    // Each findNext searches on from the previous hit. "page" is found again on page 1 after
    // "second", then on page 2. With no hit after the last one it returns false, and the call
    // after that starts again from the first page.
    EXPECT_TRUE(d.findNext("second"));
    EXPECT_EQ(d.currentPage(), 1);
    EXPECT_TRUE(d.findNext("page")); // "second page", after "second"
    EXPECT_EQ(d.currentPage(), 1);
    EXPECT_TRUE(d.findNext("page"));
    EXPECT_EQ(d.currentPage(), 2);
    EXPECT_FALSE(d.findNext("page")); // after the last one
    EXPECT_TRUE(d.findNext("page"));  // and from the start again
    EXPECT_EQ(d.currentPage(), 0);

    // Saved as a prepared document and opened in another preview in place of
    // its document; a file that is not one is refused with a message.
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString path = tmp.filePath(QStringLiteral("doc.zpd"));
    // RecordingUi answers the next file dialog with this path. The path is queued again below, so
    // d2 opens what d saved and replaces the contents of other in place.
    ui.fileAnswers.push_back(path.toStdString());
    d.saveDocument();
    reports::PreparedDocument other;
    reports::Report r;
    r.loadFromText("<p>another</p>", "t.frf");
    r.prepare(other);
    PreviewDialog d2(other, ui);
    ui.fileAnswers.push_back(path.toStdString());
    d2.openDocument();
    EXPECT_EQ(other.pageCount(), 3);
    EXPECT_EQ(other.plainText(), doc.plainText());
    EXPECT_TRUE(d2.findNext("third"));
    EXPECT_EQ(d2.currentPage(), 2);
    ASSERT_EQ(ui.entries.size(), 2u);
    EXPECT_EQ(ui.entries[0].kind, "saveFile");
    EXPECT_EQ(ui.entries[0].text,
              "Сохранить документ||Документ PDF (*.pdf);;Подготовленный документ (*.zpd)");
    EXPECT_EQ(ui.entries[1].kind, "openFile");
    const QString junk = tmp.filePath(QStringLiteral("junk.zpd"));
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("junk");
    }
    // A file that is not a prepared document is refused with a message, and other keeps its three
    // pages.
    EXPECT_FALSE(d2.openFrom(junk));
    EXPECT_EQ(ui.messages().back(),
              "Файл \"" + junk.toStdString() + "\" не является подготовленным документом");
    EXPECT_EQ(other.pageCount(), 3); // the document shown stays
    ui.clear();
    // With no queued answer the dialog counts as cancelled, and no message is shown.
    d2.openDocument(); // cancelled
    EXPECT_EQ(ui.messages().size(), 0u);

    // A picture of the window is saved only when ZOREL_PREVIEW_SHOT names a file.
    if (const char* shot = std::getenv("ZOREL_PREVIEW_SHOT")) {
        d.setZoomChoice(7);
        d.grab().save(QString::fromUtf8(shot));
    }
}

} // namespace
} // namespace zorel::preview

// Without a display and with no platform chosen, Qt is switched to offscreen so widgets can be
// built headless. QApplication is created before any test makes a widget.
int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
