/*
 * Renders the plan page for the clipboard through UiServices. One version is an SVG drawn at scale
 * 1 in internal units; the other is a PNG drawn at a zoom. Copying objects puts the model's
 * serialized selection under the private MIME type, and pasting reads it back from there.
 */
#include "app/editor/PlanClipboard.h"

#include "drawing/render/DrawingRenderer.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace zorel::app {

using drawing::render::toQColor;

QByteArray pageSvg(const drawing::DrawingEditorModel& model) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buf);
    svg.setResolution(96); // internal units are pixels of a 96 dpi screen
    // The max with 1 keeps the SVG size and view box non-empty when the page has zero width or
    // height.
    QSize px(std::max(1, model.pageWidth()), std::max(1, model.pageHeight()));
    svg.setSize(px); // written as the sheet's size in millimetres
    svg.setViewBox(QRect(QPoint(0, 0), px));
    svg.setTitle(QStringLiteral("План установленных границ"));
    {
        QPainter p(&svg);
        p.fillRect(QRect(QPoint(0, 0), px), toQColor(model.context().backgroundColour));
        drawing::render::renderDrawing(p, model, {1.0, {0, 0}});
    }
    return bytes;
}

QImage pageImage(const drawing::DrawingEditorModel& model, double zoom) {
    QImage img = drawing::render::renderAtZoom(model, zoom);
    // The image carries its resolution, so an image editor can recover the sheet size. Example:
    // zoom 2 gives 192 dpi, and 192 / 0.0254 rounds to 7559 dots per metre.
    img.setDotsPerMeterX(static_cast<int>(std::lround(96.0 * zoom / 0.0254)));
    img.setDotsPerMeterY(img.dotsPerMeterX());
    return img;
}

void copyPagePicture(const drawing::DrawingEditorModel& model, UiServices& ui) {
    const QByteArray svg = pageSvg(model);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    pageImage(model).save(&buf, "PNG");
    // Both formats go in one setClipboard call, so they form a single clipboard item.
    ui.setClipboard({{"image/svg+xml", svg.toStdString()}, {"image/png", png.toStdString()}});
}

void copyObjects(const drawing::DrawingEditorModel& model, UiServices& ui) {
    ui.setClipboard({{kZedezodaMime, model.copySelection()}});
}

std::optional<std::string> clipboardObjects(UiServices& ui) {
    return ui.clipboardData(kZedezodaMime);
}

} // namespace zorel::app
