/*
 * Connects the model to QPainter: colour conversion, painting of a whole drawing or a single
 * object through ObjectPainter, images of the page at a zoom or fitted to a size, and BMP
 * conversion for picture objects.
 */
#include "drawing/render/DrawingRenderer.h"

#include "drawing/render/ObjectPainter.h"

#include <QBuffer>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace zorel::drawing::render {

QColor toQColor(Colour c) {
    // The low byte is red: 0x000000FF gives (255, 0, 0) and 0x00FF0000 gives blue.
    auto u = static_cast<std::uint32_t>(c);
    return QColor(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF),
                  static_cast<int>((u >> 16) & 0xFF));
}

void renderObject(QPainter& p, const TUGObject& o, const RenderView& view) {
    ObjectPainter painter(p, view);
    painter.draw(o);
}

void renderDrawing(QPainter& p, const DrawingEditorModel& model, const RenderView& view) {
    // One painter for all layers lets consecutive lines batch across layers; its destructor draws
    // any lines still pending before renderDrawing returns.
    ObjectPainter painter(p, view);
    const TLayers& layers = model.layers();
    for (int i = 0; i < layers.count(); ++i) {
        const TLayer& l = layers.layer(i);
        // Hidden layers are skipped; layer and object order is the painting order, so later
        // objects lie on top.
        if (!l.visible()) {
            continue;
        }
        for (const auto& o : l.objects()) {
            painter.draw(*o);
        }
    }
}

QImage renderAtZoom(const DrawingEditorModel& model, double zoom) {
    int w = std::clamp(clampRound(model.pageWidth() * zoom), 1, 20000);
    int h = std::clamp(clampRound(model.pageHeight() * zoom), 1, 20000);
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(toQColor(model.context().backgroundColour));
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    renderDrawing(p, model, {zoom, {0, 0}});
    return img;
}

QImage renderToImage(const DrawingEditorModel& model, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    QColor page = toQColor(model.context().backgroundColour);
    img.fill(Qt::white);
    // Page sides below 1 count as 1, so the division below never divides by zero.
    double pw = std::max(1, model.pageWidth()), ph = std::max(1, model.pageHeight());
    // The smaller ratio fits the whole page: an 800 x 600 image and a 1600 x 900 page give scale
    // 0.5, an 800 x 450 page and offset (0, 75).
    double scale = std::min(size.width() / pw, size.height() / ph);
    QPointF offset((size.width() - pw * scale) / 2, (size.height() - ph * scale) / 2);
    QPainter p(&img);
    // The margin stays white; the page rectangle is filled only when its colour differs from
    // white.
    if (page != QColor(Qt::white)) {
        p.fillRect(QRectF(offset, QSizeF(pw * scale, ph * scale)), page);
    }
    p.setRenderHint(QPainter::TextAntialiasing);
    renderDrawing(p, model, {scale, offset});
    return img;
}

QImage decodeBitmap(const TPictObject& pict) {
    const std::string& b = pict.bitmap();
    // fromRawData does not copy, so decoding reads the bytes straight from the picture object.
    return QImage::fromData(QByteArray::fromRawData(b.data(), static_cast<qsizetype>(b.size())),
                            "BMP");
}

std::string encodeBitmap(const QImage& image) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, "BMP");
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace zorel::drawing::render
