// Painting drawings: each kind reaches the page with its pen, brush and text
// attributes, and the exports have the sheet's size.
#include "../data/TempDir.h"
#include "DrawingFixtures.h"
#include "drawing/DrawingErrors.h"
#include "drawing/NorthArrow.h"
#include "drawing/render/DrawingExport.h"
#include "drawing/render/DrawingRenderer.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

using namespace zorel::drawing;
namespace fs = std::filesystem;

namespace {

// Holds the GUI application guard from before the first test until after the last, so that images
// can be painted in every test.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override { guard_ = std::make_unique<render::GuiApplicationGuard>(); }
    void TearDown() override { guard_.reset(); }

private:
    std::unique_ptr<render::GuiApplicationGuard> guard_;
};
// Registered during static initialisation, so gtest sets the environment up before any test runs
// and takes ownership of the pointer.
const auto* const kGui = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

struct Ink {
    // Start values sit outside any image so that the first ink pixel sets all four edges. With
    // count 0 the edges mean nothing.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
};

// The extent of pixels that are not white.
Ink inkOf(const QImage& img, QRect within = {}) {
    // A default QRect is null, so no area given means the whole image.
    if (within.isNull()) {
        within = img.rect();
    }
    Ink k;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            // Only exact white is blank, so anti-aliased grey at an edge counts as ink.
            if (img.pixel(x, y) != qRgb(255, 255, 255)) {
                k.left = std::min(k.left, x);
                k.right = std::max(k.right, x);
                k.top = std::min(k.top, y);
                k.bottom = std::max(k.bottom, y);
                ++k.count;
            }
        }
    }
    return k;
}

// A folder of this test process, removed when the process ends: ctest runs
// the tests of this file side by side, each in a process of its own.
fs::path tempDir() {
    // One folder per process, made on first use; create_directories does nothing if it already
    // exists.
    static const TempDir dir;
    fs::create_directories(dir.path);
    return dir.path;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // Reads the whole file as bytes. A file that can't be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(DrawingRender, EveryKindPaintsInsideItsBox) {
    DrawingEditorModel all;
    fixtures::fillEveryKind(all);
    const double zoom = 2;
    for (int li = 0; li < all.layers().count(); ++li) {
        for (const auto& o : all.layers().layer(li).objects()) {
            // Each object is painted alone on the blank page of an empty model, so any ink comes
            // from that object.
            QImage img = render::renderAtZoom(DrawingEditorModel{}, zoom);
            QPainter p(&img);
            render::renderObject(p, *o, {zoom, {0, 0}});
            p.end();
            IntRect b = o->boundingRect();
            // The bounding box in internal units times the zoom is the box in pixels. The 6 pixel
            // margin allows for pen width and anti-aliasing; text and groups are only checked for
            // leaving some ink.
            QRect box(QPoint(b.left * zoom, b.top * zoom), QPoint(b.right * zoom, b.bottom * zoom));
            Ink ink = inkOf(img);
            ASSERT_GT(ink.count, 0) << o->name();
            if (o->kind() != ObjectKind::Text && o->kind() != ObjectKind::Group) {
                EXPECT_TRUE(
                    box.adjusted(-6, -6, 6, 6)
                        .contains(QRect(QPoint(ink.left, ink.top), QPoint(ink.right, ink.bottom))))
                    << o->name();
            }
        }
    }
}

TEST(DrawingRender, PenColourWidthAndBrush) {
    DrawingEditorModel m;
    m.context().setLineColour(0x0000FF); // red
    m.context().setLineWidth(3);
    m.addLine({10, 10}, {100, 10});
    m.context().setLineWidth(0);
    m.context().setLineColour(0);
    m.context().setFillColour(0xFF0000); // blue
    m.context().setFillStyle(1);
    m.addShape(ObjectKind::Rect, {{10, 20}, {50, 60}});
    m.context().setFillStyle(2); // horizontal hatch
    m.addShape(ObjectKind::Rect, {{60, 20}, {100, 60}});
    QImage img = render::renderAtZoom(m, 1);
    IntPoint mid = m.sheetToInternal({50, 10});
    // Colours are kept as 0x00BBGGRR, so 0x0000FF paints pure red on the page.
    EXPECT_EQ(img.pixel(mid.x, mid.y), qRgb(255, 0, 0));
    // Three pixels wide at zoom 1.
    Ink line = inkOf(img, QRect(mid.x, mid.y - 5, 1, 11));
    EXPECT_EQ(line.bottom - line.top + 1, 3);
    IntPoint solid = m.sheetToInternal({30, 40});
    EXPECT_EQ(img.pixel(solid.x, solid.y), qRgb(0, 0, 255));
    IntPoint hatch = m.sheetToInternal({80, 40});
    QRect hatchArea(hatch.x - 8, hatch.y - 8, 16, 16);
    Ink h = inkOf(img, hatchArea);
    EXPECT_GT(h.count, 0);
    // A hatch inks part of a 16 × 16 square around the point, but not all of it, unlike the solid
    // fill.
    EXPECT_LT(h.count, 16 * 16);
}

TEST(DrawingRender, TextHasItsPointSizeOnTheSheetAndItsAlignment) {
    const double zoom = 4;
    struct Row {
        TextAlign align;
    };
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        DrawingEditorModel m;
        m.context().setFontSize(12);
        m.context().setAlignment(align);
        m.context().setWordBreak(false);
        m.addText({20, 20}, {80, 40}, "ШШШ");
        m.setZoom(zoom);
        QImage img = render::renderAtZoom(m, m.zoom());
        Ink ink = inkOf(img);
        ASSERT_GT(ink.count, 0);
        // 12 pt is 12 / 72 × 25.4 = 4.23 mm. At about 3.78 units per mm and zoom 4 that gives
        // roughly 64 pixels per em.
        double em = 12.0 / 72.0 * 25.4 * kScreenScale * zoom; // 12 pt on the sheet, pixels
        double height = ink.bottom - ink.top + 1;
        // Capital glyphs without descenders fill between 0.55 and 0.85 of the em, so this checks
        // the size on the sheet and not just that something was drawn.
        EXPECT_GT(height, 0.55 * em);
        EXPECT_LT(height, 0.85 * em);
        IntPoint tl = m.sheetToPixel({20, 20}), br = m.sheetToPixel({80, 40});
        EXPECT_GE(ink.top, tl.y);
        EXPECT_LT(ink.top, tl.y + em * 0.5);
        double centre = (ink.left + ink.right) / 2.0;
        switch (align) {
        case TextAlign::Left:
            EXPECT_NEAR(ink.left, tl.x, em * 0.2);
            break;
        case TextAlign::Center:
            EXPECT_NEAR(centre, (tl.x + br.x) / 2.0, em * 0.2);
            break;
        case TextAlign::Right:
            EXPECT_NEAR(ink.right, br.x, em * 0.2);
            break;
        }
    }
}

TEST(DrawingRender, WordBreakWrapsWithinTheBox) {
    DrawingEditorModel m;
    m.context().setFontSize(10);
    m.context().setWordBreak(true);
    m.addText({10, 10}, {40, 60}, "один два три четыре пять шесть");
    m.setZoom(2);
    QImage img = render::renderAtZoom(m, m.zoom());
    Ink ink = inkOf(img);
    IntPoint br = m.sheetToPixel({40, 60});
    EXPECT_LE(ink.right, br.x + 2);
    // 10 pt at 96 pixels per inch and zoom 2 is about 26.7 pixels a line. More than 0.9 of three
    // lines of ink shows the text wrapped into several lines inside the 30 mm width.
    EXPECT_GT(ink.bottom - ink.top, 3 * 10.0 / 72 * 96 * 2 * 0.9); // several lines
}

TEST(DrawingRender, PdfPageIsTheSheet) {
    struct Row {
        double w, h;   // sheet mm
        double pw, ph; // points
    };
    const Row rows[] = {
        {210, 297, 595.28, 841.89}, {297, 210, 841.89, 595.28}, {420, 297, 1190.55, 841.89}};
    for (const auto& r : rows) {
        DrawingEditorModel m;
        m.setPageSizeMm(r.w, r.h);
        m.loadFromBytes(northArrowFileBytes());
        // The page size is set again after loading, so the size checked is the one in force after
        // the load, whatever the file holds.
        m.setPageSizeMm(r.w, r.h);
        fs::path out = tempDir() / "sheet.pdf";
        render::saveDrawingAs(m, out);
        std::string pdf = readAll(out);
        ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
        std::smatch mb;
        ASSERT_TRUE(
            std::regex_search(pdf, mb, std::regex(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])")));
        EXPECT_NEAR(std::stod(mb[1]), r.pw, 0.5) << r.w;
        EXPECT_NEAR(std::stod(mb[2]), r.ph, 0.5) << r.h;
    }
}

TEST(DrawingRender, SvgPngAndDrawingFileByExtension) {
    DrawingEditorModel m;
    fixtures::fillEveryKind(m);
    fs::path dir = tempDir();
    render::saveDrawingAs(m, dir / "plan.svg");
    std::string svg = readAll(dir / "plan.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    // The text of an object from the fixture must appear in the SVG.
    EXPECT_NE(svg.find("Ёлка"), std::string::npos);

    render::saveDrawingAs(m, dir / "plan.png");
    QImage png(QString::fromStdString((dir / "plan.png").string()));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.width(), 2 * m.pageWidth());
    // Converting to RGB32 makes the image opaque, so the white test in inkOf sees the page's blank
    // pixels as white.
    EXPECT_GT(inkOf(png.convertToFormat(QImage::Format_RGB32)).count, 0);

    render::saveDrawingAs(m, dir / "plan.UCH");
    DrawingEditorModel back;
    back.loadFromFile(dir / "plan.UCH");
    // The drawing's own format is chosen for this extension, and loading it back gives the same
    // bytes again.
    EXPECT_EQ(back.saveToBytes(), m.saveToBytes());

    // An extension with no known format throws DrawingFileError.
    EXPECT_THROW(render::saveDrawingAs(m, dir / "plan.doc"), DrawingFileError);
}

TEST(DrawingRender, PictureBitmapDecodesAndEncodes) {
    TPictObject pict;
    pict.setBitmap(fixtures::tinyBmp());
    QImage img = render::decodeBitmap(pict);
    ASSERT_EQ(img.size(), QSize(2, 2));
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(1, 1), qRgb(255, 255, 255));
    pict.setBitmap(render::encodeBitmap(img));
    // Encoding the decoded image and decoding it again keeps the pixels: (0, 1) is still blue.
    EXPECT_EQ(render::decodeBitmap(pict).pixel(0, 1), qRgb(0, 0, 255));
}

// Whatever part of the odd inputs loads paints without trouble, whatever
// values its objects hold.
TEST(DrawingRender, RegressionInputsPaint) {
    const char* src = std::getenv("ZOREL_SOURCE_DIR");
    // Without ZOREL_SOURCE_DIR the folder is looked up from the current directory.
    fs::path dir = fs::path(src ? src : ".") / "tests" / "drawing" / "regressions";
    fs::path out = tempDir() / "regression.svg";
    int painted = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        DrawingEditorModel m;
        try {
            m.loadFromFile(e.path());
        } catch (const DrawingFileError&) {
        }
        QImage img = render::renderToImage(m, QSize(300, 400));
        EXPECT_FALSE(img.isNull()) << e.path();
        render::exportSvg(m, out);
        ++painted;
    }
    // At least one input must exist, or the loop would pass having tested nothing.
    EXPECT_GT(painted, 0);
    fs::remove(out);
}
