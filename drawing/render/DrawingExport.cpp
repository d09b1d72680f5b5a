/*
 * Turns a drawing model into PDF, SVG or PNG bytes by painting it with renderDrawing onto an
 * in-memory device, then hands the bytes to io::writeFileAtomically. Each export ends its painter,
 * and with it the device, in an inner scope before the bytes are written. saveDrawingAs picks the
 * writer by the lower-cased extension, and GuiApplicationGuard supplies the QGuiApplication that
 * text painting needs.
 */
#include "drawing/render/DrawingExport.h"

#include "drawing/DrawingErrors.h"
#include "drawing/io/DrawingFile.h"
#include "drawing/render/DrawingRenderer.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cstdlib>

namespace zorel::drawing::render {

namespace {

std::string_view viewOf(const QByteArray& b) {
    return {b.constData(), static_cast<std::size_t>(b.size())};
}

// The page of the drawing in millimetres, at least 1 mm each way.
QSizeF pageMm(const DrawingEditorModel& m) {
    // Clamping keeps a zero or negative page from giving Qt an empty page size.
    return {std::max(1.0, m.pageWidthMm()), std::max(1.0, m.pageHeightMm())};
}

} // namespace

void exportPdf(const DrawingEditorModel& model, const std::filesystem::path& path) {
    QByteArray bytes;
    {
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buf);
        pdf.setCreator(QStringLiteral("Зорель-2"));
        pdf.setTitle(QString::fromStdString(path.stem().string()));
        // A page within a fraction of a millimetre of a standard sheet (the
        // page size is kept in whole internal units) takes the standard size.
        QSizeF mm = pageMm(model);
        // QPageSize is built from portrait dimensions: a 420 x 297 mm page is passed as 297 x 420,
        // fuzzily matched to a standard sheet, and turned back by the landscape orientation.
        bool landscape = mm.width() > mm.height();
        QPageSize size(landscape ? mm.transposed() : mm, QPageSize::Millimeter, QString(),
                       QPageSize::FuzzyMatch);
        pdf.setPageLayout(QPageLayout(size,
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QPainter p(&pdf);
        p.setRenderHint(QPainter::Antialiasing);
        // Internal units are 1/96 inch, so the scale is device dots per unit; at 1200 dpi it is
        // 12.5.
        renderDrawing(p, model, {pdf.resolution() / 96.0, {0, 0}});
    }
    io::writeFileAtomically(path, viewOf(bytes));
}

void exportSvg(const DrawingEditorModel& model, const std::filesystem::path& path) {
    QByteArray bytes;
    {
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buf);
        svg.setResolution(96);
        // One SVG pixel per internal unit at 96 dpi, so the drawing is painted at scale 1 with no
        // conversion.
        QSize px(std::max(1, model.pageWidth()), std::max(1, model.pageHeight()));
        svg.setSize(px);
        svg.setViewBox(QRect(QPoint(0, 0), px));
        svg.setTitle(QString::fromStdString(path.stem().string()));
        QPainter p(&svg);
        // The SVG gets the page background painted explicitly; the PDF export paints none.
        p.fillRect(QRect(QPoint(0, 0), px), toQColor(model.context().backgroundColour));
        renderDrawing(p, model, {1.0, {0, 0}});
    }
    io::writeFileAtomically(path, viewOf(bytes));
}

void exportPng(const DrawingEditorModel& model, const std::filesystem::path& path, double zoom) {
    QSizeF mm = pageMm(model);
    // The pixel size is clamped to 1..20000 each way so a huge page or zoom cannot request an
    // enormous image.
    QSize px(
        std::clamp(static_cast<int>(std::lround(mm.width() * kScreenScale * zoom)), 1, 20000),
        std::clamp(static_cast<int>(std::lround(mm.height() * kScreenScale * zoom)), 1, 20000));
    QImage img(px, QImage::Format_RGB32);
    img.fill(toQColor(model.context().backgroundColour));
    // Dots per metre record the zoom as a resolution: zoom 2 gives round(192 / 0.0254) = 7559,
    // about 192 dpi.
    img.setDotsPerMeterX(static_cast<int>(std::lround(96.0 * zoom / 0.0254)));
    img.setDotsPerMeterY(img.dotsPerMeterX());
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        renderDrawing(p, model, {zoom, {0, 0}});
    }
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    if (!img.save(&buf, "PNG")) {
        throw DrawingFileError("Cannot write file \"" + path.string() + "\"");
    }
    io::writeFileAtomically(path, viewOf(bytes));
}

void saveDrawingAs(DrawingEditorModel& model, const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // Lower-casing lets names such as plan.PDF pick the same writer.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".uch" || ext == ".ug") {
        model.saveToFile(path);
    } else if (ext == ".pdf") {
        exportPdf(model, path);
    } else if (ext == ".svg") {
        exportSvg(model, path);
    } else if (ext == ".png") {
        exportPng(model, path);
    } else {
        throw DrawingFileError("Unknown output format \"" + ext +
                               "\" (use .uch, .ug, .pdf, .svg or .png)");
    }
}

GuiApplicationGuard::GuiApplicationGuard() {
    // An existing application is reused and app_ stays null, so destroying the guard leaves that
    // application alone.
    if (QCoreApplication::instance()) {
        return;
    }
    // Offscreen is chosen only when neither a platform nor an X11 or Wayland display is set, so
    // runs without a display can still paint text.
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Static storage, because QGuiApplication keeps references to argc and argv for its whole
    // life.
    static int argc = 1;
    static char name[] = "zorel";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QGuiApplication>(argc, argv);
}

GuiApplicationGuard::~GuiApplicationGuard() = default;

} // namespace zorel::drawing::render
