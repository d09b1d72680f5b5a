#pragma once
// Painting of drawings with QPainter (QtGui only): every object kind with its
// pen (Windows pen styles), brush (hollow, solid, six hatches), background
// mode, and texts with their font, size and format flags.
#include "drawing/DrawingEditorModel.h"

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QSize>

namespace zorel::drawing::render {

// Where the drawing lands on the paint device: device pixels per internal
// unit, and the device position of internal (0, 0).
struct RenderView {
    double scale = 1.0;
    QPointF offset{0, 0};
};

// A Windows colour 0x00BBGGRR as a QColor.
QColor toQColor(Colour c);

// Paints every visible layer in order. The painter's own transform is left
// as it is; texts are sized for the painter's device resolution so that a
// font of n points covers n/72 inch of the sheet at zoom 1.
void renderDrawing(QPainter& p, const DrawingEditorModel& model, const RenderView& view);
void renderObject(QPainter& p, const TUGObject& o, const RenderView& view);

// The editor's picture at zoom z: the page (background colour) and the
// objects, at (page size x z) pixels.
QImage renderAtZoom(const DrawingEditorModel& model, double zoom);
// The whole page fitted into an image of the given size (centred, white
// around it).
QImage renderToImage(const DrawingEditorModel& model, QSize size);

// A picture object's bitmap decoded (null when it cannot be decoded), and an
// image as BMP bytes for a picture object.
QImage decodeBitmap(const TPictObject& pict);
std::string encodeBitmap(const QImage& image);

} // namespace zorel::drawing::render
