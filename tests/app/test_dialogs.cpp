// The dialogs, the plan page's sizing, the progress panel, the button bar.
#include "AppFixture.h"

#include "app/dialogs/AboutBox.h"
#include "app/dialogs/MoveDialog.h"
#include "app/dialogs/ODataDialog.h"
#include "app/dialogs/ParamDialog.h"
#include "app/mainwindow/ButtonBar.h"
#include "app/planpage/PlanView.h"
#include "app/ui/BuiltinPictures.h"
#include "app/ui/ProgressPanel.h"
#include "app/ui/QtUi.h"
#include "data/Params.h"
#include "drawing/Geometry.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QThread>
#include <QToolButton>
#include <cmath>
#include <fstream>

namespace zorel::app::test {
namespace {

class Dialogs : public WindowTest {};

// Without od.ini in the data directory, opening gives exactly one information message naming the
// full path, and the compiled-by field stays empty.
TEST_F(Dialogs, MissingOdIniIsReportedOnceAtStart) {
    open();
    std::vector<std::string> expected{"Файл: " + data::dirWithSeparator(dir.path) +
                                      "od.ini не найден!"};
    EXPECT_EQ(ui.messages(), expected);
    EXPECT_EQ(ui.entries[0].icon, MsgIcon::Information);
    EXPECT_TRUE(window->odataDialog()->compiled->text().isEmpty());
}

// The file holds CRLF lines; the fourth one fills the approver field, and saving writes back only
// four lines, the first replaced and the fifth dropped.
TEST_F(Dialogs, OdIniTextsAreReadAndWrittenBack) {
    {
        std::ofstream f(dir.path / "od.ini", std::ios::binary);
        f << "Petrov\r\nKomitet\r\nNachalnik\r\nIvanov I.I.\r\nfifth\r\n";
    }
    TGForm& w = open();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(w.odataDialog()->approver->text(), "Ivanov I.I.");
    w.odataDialog()->compiled->setText(QStringLiteral("Sidorov = S."));
    w.saveDatabase();
    std::ifstream f(dir.path / "od.ini", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(all, "Sidorov = S.\r\nKomitet\r\nNachalnik\r\nIvanov I.I.\r\n");
}

// After newCase the report-data fields are editable and saveHeader stores them in Zem_p and Gran
// of the current header.
TEST_F(Dialogs, ReportDataHeaderFieldsEditTheCurrentHeader) {
    TGForm& w = open();
    w.newCase();
    TOData* d = w.odataDialog();
    d->showCentred();
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->zemP->isReadOnly());
    d->zemP->setText(QStringLiteral("Иванов"));
    d->gran->setPlainText(QStringLiteral("от т.1 до т.2 - земли города"));
    d->saveHeader();
    EXPECT_EQ(session->headers->asString("Zem_p"), "Иванов");
    EXPECT_EQ(session->headers->asString("Gran"), "от т.1 до т.2 - земли города");
}

struct PreviewCase {
    const char* button;
    // Preview rectangles are placed from the right edge of a 380-pixel-wide dialog: x is 380 minus
    // an offset.
    QRect rect; // for a dialog 380 wide
};

// The preview lies for A3 whatever the orientation, while the parameters still record the vertical
// and A3 choices separately.
TEST_F(Dialogs, ParameterPreviewFollowsTheButtonClicked) {
    TGForm& w = open();
    TFparam* p = w.paramDialog();
    const QRect upright(380 - 115, 53, 70, 100), lying(380 - 130, 78, 100, 70);
    EXPECT_EQ(p->previewRect(), upright);
    const PreviewCase cases[] = {
        {"horizontal", lying}, {"vertical", upright}, {"a3", lying}, {"a4", upright}};
    for (const auto& c : cases) {
        QRadioButton* b = std::string(c.button) == "horizontal" ? p->horizontal
                          : std::string(c.button) == "vertical" ? p->vertical
                          : std::string(c.button) == "a3"       ? p->a3
                                                                : p->a4;
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(p->previewRect(), c.rect) << c.button;
    }
    // "A3" with "Вертикальная" still checked: lying preview, upright setting.
    QTest::mouseClick(p->vertical, Qt::LeftButton);
    QTest::mouseClick(p->a3, Qt::LeftButton);
    EXPECT_EQ(p->previewRect(), lying);
    EXPECT_TRUE(session->params.vertical);
    EXPECT_TRUE(session->params.a3);
    // Typing in the leading field updates the session parameters directly, with no save step.
    p->leading->setText(QStringLiteral("2"));
    EXPECT_EQ(session->params.leading, "2");
}

struct SheetCase {
    bool vertical, a3;
    double w, h; // sheet mm of the editor control
};

TEST_F(Dialogs, PlanControlIsSizedByZoomAndSheet) {
    TGForm& w = open();
    PlanPage* page = w.planPage();
    // Both A3 rows give a 420 × 290 mm control, whichever orientation is set.
    const SheetCase cases[] = {{true, false, 210, 290},
                               {true, true, 420, 290},
                               {false, false, 290, 210},
                               {false, true, 420, 290}};
    const double f = drawing::kScreenScale;
    for (const auto& c : cases) {
        session->params.vertical = c.vertical;
        session->params.a3 = c.a3;
        page->setZoom(2.5);
        page->zoomChanged();
        // The control's pixel size is zoom × sheet millimetres × kScreenScale, rounded.
        EXPECT_EQ(page->scrollBox()->widget()->width(), std::lround(2.5 * c.w * f));
        EXPECT_EQ(page->scrollBox()->widget()->height(), std::lround(2.5 * c.h * f));
    }
    // A zoom of 20 is held at 8; a zoom of 0 then leaves it at 8.
    page->setZoom(20);
    EXPECT_DOUBLE_EQ(page->zoom(), 8.0);
    page->setZoom(0);
    EXPECT_DOUBLE_EQ(page->zoom(), 8.0);
    // A rectangle without height changes nothing.
    page->setViewRect(10, 10, 50, 10);
    EXPECT_DOUBLE_EQ(page->zoom(), 8.0);
    // Fitting the whole page brings the zoom below the maximum.
    page->showWholePage();
    EXPECT_LT(page->zoom(), 8.0);
}

TEST_F(Dialogs, MoveDialogNameFieldsTakeDigitsOnly) {
    TGForm& w = open();
    w.newCase();
    // After newCase, M25Click shows the move dialog.
    w.M25Click();
    TFMove* m = w.moveDialog();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->isVisible());
    QTest::keyClicks(m->E1, "12");
    EXPECT_EQ(m->E1->text(), "12");
    // A letter is not a digit key, so the whole name field is cleared.
    QTest::keyClick(m->E1, Qt::Key_A);
    EXPECT_EQ(m->E1->text(), "");
    QTest::keyClicks(m->E2, "7");
    // Backspace clears the field too, so E2 ends empty.
    QTest::keyClick(m->E2, Qt::Key_Backspace);
    EXPECT_EQ(m->E2->text(), "");
    QTest::keyClicks(m->E3, "5.5");
    EXPECT_EQ(m->E3->text(), "5.5"); // the length field takes any key
    // "Ок" with E1 or E2 empty: the dialog stays.
    m->button1Click();
    EXPECT_TRUE(m->isVisible());
}

TEST_F(Dialogs, LoadingAForeignFileShowsTheDrawingMessage) {
    TGForm& w = open();
    ui.clear();
    auto junk = dir.path / "junk.uch";
    std::ofstream(junk) << "not a drawing";
    w.loadSchemeFrom(QString::fromStdString(junk.string()));
    // A file that is not a drawing gives exactly one message.
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Unknown file format"});
}

TEST_F(Dialogs, SchemeFileRoundTrip) {
    TGForm& w = open();
    ui.clear();
    session->drawing.addLine({10, 10}, {100, 120});
    auto file = dir.path / "plan.uch";
    // Each queued answer satisfies one file dialog; a dialog with no answer queued counts as
    // cancelled.
    ui.fileAnswers.push_back(file.string());
    w.saveScheme();
    session->drawing.selectAll();
    session->drawing.deleteSelection();
    // The scheme was deleted before this cancelled load, so the layer stays empty.
    w.loadScheme(); // cancelled: nothing loaded
    EXPECT_EQ(session->drawing.layers().layer(0).size(), 0u);
    ui.fileAnswers.push_back(file.string());
    w.loadScheme();
    EXPECT_EQ(session->drawing.layers().layer(0).size(), 1u);
    // After a load the plan page is left with edit tool 1.
    EXPECT_EQ(w.planPage()->editTool(), 1);
    const std::string filesIn = "|" + session->dataDir.string() + "|Изображение участка (*.uch)";
    // Three file dialogs are recorded: the save, the cancelled open and the open; each text is the
    // caption, the data directory and the filter, joined by '|'.
    ASSERT_EQ(ui.entries.size(), 3u);
    EXPECT_EQ(ui.entries[0].kind, "saveFile");
    EXPECT_EQ(ui.entries[0].text, "Сохранить схему" + filesIn);
    EXPECT_EQ(ui.entries[2].kind, "openFile");
    EXPECT_EQ(ui.entries[2].text, "Загрузить схему" + filesIn);
}

TEST_F(Dialogs, ProgressPanelAnimatesWhileTheLoopRuns) {
    TGForm& w = open();
    QtUi qui;
    qui.setWindow(&w);
    qui.progressBegin("Немного подождите");
    ProgressPanel* p = qui.progressPanel();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    for (int i = 0; i < 4; ++i) {
        // Each sleep outlasts one frame period, so every processEvents call can advance the
        // animation, giving at least four frames.
        QThread::msleep(ProgressPanel::kFrameMs + 10);
        qui.processEvents(); // as a computation does once per record
    }
    EXPECT_GE(p->framesShown(), 4);
    qui.progressEnd();
    EXPECT_FALSE(p->isVisible());
}

TEST_F(Dialogs, CarriageReturnIsALineBreak) {
    // The message text turns a carriage return into a newline.
    EXPECT_EQ(messageText("Угловая невязка - 0' 0\rНевязка"),
              QStringLiteral("Угловая невязка - 0' 0\nНевязка"));
}

TEST_F(Dialogs, QtClipboardCarriesEveryTypeOfAnItem) {
    QtUi qt;
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    // The PNG item arrives as image data of the right size, the SVG text reads back, and a type
    // never set gives an empty result.
    qt.setClipboard({{"image/svg+xml", "<svg/>"}, {"image/png", png.toStdString()}});
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime);
    EXPECT_TRUE(mime->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(mime->imageData()).size(), QSize(4, 3));
    EXPECT_EQ(qt.clipboardData("image/svg+xml"), "<svg/>");
    EXPECT_FALSE(qt.clipboardData("application/x-zedezoda-data"));
}

TEST(BuiltinPictures, AreWholeAndTheirFormatRoundTrips) {
    EXPECT_EQ(builtinImage("splash.rgba").size(), QSize(320, 200));
    // One glyph for every entry of the table, in a row.
    EXPECT_EQ(builtinImage("bar-glyphs.rgba").size(),
              QSize(24 * static_cast<int>(barGlyphSpecs().size()), 22));
    EXPECT_TRUE(builtinImage("none.rgba").isNull());

    QImage img(3, 2, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(10, 20, 30, 255));
    img.setPixelColor(2, 1, QColor(200, 100, 50, 255));
    const QByteArray file = pictureFile(img);
    // The picture file is an 8-byte header plus 4 bytes per pixel: 3 × 2 pixels give 8 + 24 = 32
    // bytes.
    ASSERT_EQ(file.size(), 8 + 3 * 2 * 4);
    const QImage back =
        imageFromPictureFile({file.constData(), static_cast<std::size_t>(file.size())});
    EXPECT_EQ(back.convertToFormat(QImage::Format_ARGB32_Premultiplied), img);
    // A cut file, a wrong mark and a wrong size are refused.
    for (const QByteArray& bad :
         {file.left(file.size() - 1), QByteArray("ZPIX") + file.mid(4), file.left(4)}) {
        EXPECT_TRUE(
            imageFromPictureFile({bad.constData(), static_cast<std::size_t>(bad.size())}).isNull());
    }
}

TEST_F(Dialogs, HiddenBarButtonsStayHiddenInTheNextRun) {
    {
        TGForm& w = open();
        EXPECT_TRUE(w.buttonBar()->buttonShown("SBscheme"));
        EXPECT_EQ(w.toolButton("SBadjust")->toolTip(), "Уравинвание");
        w.buttonBar()->setButtonShown("SBscheme", false);
        // Destroying the window stores the bar's state in the settings that every test in the
        // program shares.
        window.reset();
    }
    TGForm& w = open();
    EXPECT_FALSE(w.buttonBar()->buttonShown("SBscheme"));
    // Shows the button again so later tests start from the default bar.
    w.buttonBar()->setButtonShown("SBscheme", true);
}

TEST_F(Dialogs, HelpOpensAtItsFirstTopic) {
    TGForm& w = open();
    // Opening the window puts help.html into the data directory, and the help browser opens on it
    // at its first topic.
    EXPECT_TRUE(std::filesystem::exists(dir.path / "help.html"));
    w.showHelp();
    ASSERT_NE(w.helpWindow(), nullptr);
    EXPECT_TRUE(w.helpWindow()->isVisible());
    EXPECT_TRUE(w.helpWindow()->browser()->toPlainText().contains("Порядок работы с делом"));
    w.showAbout();
    EXPECT_TRUE(w.aboutBox()->isVisible());
    EXPECT_EQ(w.aboutBox()->windowTitle(), "О порграмме");
}

} // namespace
} // namespace zorel::app::test
