#include "app/editor/PlanClipboard.h"

#include "drawing/render/DrawingRenderer.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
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
    img.setDotsPerMeterX(static_cast<int>(std::lround(96.0 * zoom / 0.0254)));
    img.setDotsPerMeterY(img.dotsPerMeterX());
    return img;
}

QMimeData* pagePictureMime(const drawing::DrawingEditorModel& model) {
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("image/svg+xml"), pageSvg(model));
    mime->setImageData(pageImage(model));
    return mime;
}

void copyPagePicture(const drawing::DrawingEditorModel& model) {
    QGuiApplication::clipboard()->setMimeData(pagePictureMime(model));
}

void copyObjects(const drawing::DrawingEditorModel& model) {
    std::string bytes = model.copySelection();
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kZedezodaMime),
                  QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    QGuiApplication::clipboard()->setMimeData(mime);
}

std::optional<std::string> clipboardObjects() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    const QString format = QString::fromLatin1(kZedezodaMime);
    if (!mime || !mime->hasFormat(format)) {
        return std::nullopt;
    }
    QByteArray b = mime->data(format);
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

} // namespace zorel::app
