#pragma once
// A fast path for the commonest object of a plan, a thin solid line: drawn
// straight into a 32-bit QImage when nothing (transform, clip, antialiasing,
// composition) asks for Qt's general path. Qt's own path costs about a
// microsecond per line, which a drawing of 100,000 lines cannot afford.
#include <QImage>
#include <QLineF>
#include <QPainter>

#include <vector>

namespace zorel::drawing::render {

// The image the painter paints on when the fast path may be used, else null.
QImage* fastLineTarget(QPainter& p);

// Draws one-pixel lines in colour (0xAARRGGBB, opaque) clipped to the image.
void drawThinLines(QImage& img, const std::vector<QLineF>& lines, QRgb colour);

} // namespace zorel::drawing::render
