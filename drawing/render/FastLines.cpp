/*
 * Decides whether a painter's target can take direct pixel writes and, when it can, draws batches
 * of one-pixel lines by clipping each segment to the image and stepping through its pixels with
 * Bresenham's method. ObjectPainter calls fastLineTarget for each batch and falls back to
 * QPainter::drawLines when it returns null.
 */
#include "drawing/render/FastLines.h"

#include <QPaintEngine>

#include <cmath>
#include <cstdlib>

namespace zorel::drawing::render {

QImage* fastLineTarget(QPainter& p) {
    QPaintDevice* dev = p.device();
    // Only a raster engine painting into a QImage exposes its pixels this way; PDF, SVG and other
    // devices return null.
    if (!dev || dev->devType() != QInternal::Image || !p.paintEngine() ||
        p.paintEngine()->type() != QPaintEngine::Raster) {
        return nullptr;
    }
    auto* img = static_cast<QImage*>(dev);
    QImage::Format f = img->format();
    bool format32 = f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
                    f == QImage::Format_ARGB32_Premultiplied;
    // Each of these would change which pixels a line should cover or how they blend, so any of
    // them sends the lines through Qt.
    bool plain = p.worldTransform().isIdentity() && !p.hasClipping() &&
                 !p.testRenderHint(QPainter::Antialiasing) &&
                 p.compositionMode() == QPainter::CompositionMode_SourceOver &&
                 img->devicePixelRatio() == 1.0;
    // Writing through bits() must not detach the image from the painter's buffer.
    return (format32 && plain && img->isDetached()) ? img : nullptr;
}

namespace {

// Liang-Barsky clipping of a segment to [0, w) x [0, h); false when nothing
// of it lies inside.
bool clip(double& x0, double& y0, double& x1, double& y1, double w, double h) {
    double t0 = 0, t1 = 1, dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    // The bounds are w - 1 and h - 1 so a clipped end lands on the last pixel: (-10, 5)-(10, 5) in
    // an 8-wide image gives t0 = 0.5, t1 = 0.85 and x from 0 to 7.
    const double q[4] = {x0, w - 1 - x0, y0, h - 1 - y0};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to this edge lies wholly outside when it starts beyond the edge;
        // otherwise that edge does not limit t.
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        double r = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, r);
        } else {
            t1 = std::min(t1, r);
        }
        if (t0 > t1) {
            return false;
        }
    }
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = x0 + t0 * dx;
    y0 = y0 + t0 * dy;
    return true;
}

} // namespace

void drawThinLines(QImage& img, const std::vector<QLineF>& lines, QRgb colour) {
    const int w = img.width(), h = img.height();
    // Pixels are 32 bits, so the stride is the line length in bytes divided by 4.
    const auto stride = img.bytesPerLine() / 4;
    auto* bits = reinterpret_cast<QRgb*>(img.bits());
    for (const QLineF& l : lines) {
        double x0 = l.x1(), y0 = l.y1(), x1 = l.x2(), y1 = l.y2();
        // One non-finite coordinate makes the sum non-finite, so such a line is skipped.
        if (!std::isfinite(x0 + y0 + x1 + y1) || !clip(x0, y0, x1, y1, w, h)) {
            continue;
        }
        // Bresenham between the pixels the end points fall in.
        int ax = std::clamp(static_cast<int>(std::floor(x0)), 0, w - 1);
        int ay = std::clamp(static_cast<int>(std::floor(y0)), 0, h - 1);
        int bx = std::clamp(static_cast<int>(std::floor(x1)), 0, w - 1);
        int by = std::clamp(static_cast<int>(std::floor(y1)), 0, h - 1);
        int dx = std::abs(bx - ax), sx = ax < bx ? 1 : -1;
        int dy = -std::abs(by - ay), sy = ay < by ? 1 : -1;
        // err starts as dx + dy with dy negative, the form that works in every direction, moves x,
        // y or both at each step and ends exactly on the far pixel.
        int err = dx + dy;
        for (;;) {
            bits[ay * stride + ax] = colour;
            if (ax == bx && ay == by) {
                break;
            }
            int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                ax += sx;
            }
            if (e2 <= dx) {
                err += dx;
                ay += sy;
            }
        }
    }
}

} // namespace zorel::drawing::render
