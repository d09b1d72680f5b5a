/*
 * Turns the editor's cursor descriptions into QCursors. Five shapes map to stock Qt sizing and
 * move cursors. The Table shape draws a 32x32 picture from tableIndex, whose hotspot (1, 1) is the
 * arrow's tip or the pencil's point. In the index, bit 0 adds a right-angle mark, bit 1 adds a dot
 * grid, and index / 4 selects the base: plain arrow, arrow with plus, arrow with minus, or pencil.
 */
#include "app/editor/EditorCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zorel::app {

namespace {

// An arrow with its tip at (1, 1), white with a black outline.
void drawArrow(QPainter& p) {
    QPainterPath path;
    path.moveTo(1, 1);
    path.lineTo(1, 17);
    path.lineTo(5, 13);
    path.lineTo(8, 20);
    path.lineTo(10, 19);
    path.lineTo(7, 12);
    path.lineTo(12, 12);
    path.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(path);
}

// A pencil with its point at (1, 1).
void drawPen(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    QPolygonF body({QPointF(1, 1), QPointF(4, 9), QPointF(14, 19), QPointF(19, 14), QPointF(9, 4)});
    p.drawPolygon(body);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF({QPointF(1, 1), QPointF(3, 6), QPointF(6, 3)}));
}

QPixmap tablePicture(int index) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // Without antialiasing the one-pixel dots and lines stay sharp in the small picture.
    p.setRenderHint(QPainter::Antialiasing, false);
    // Example: index 7 gives base 1 (arrow with plus) with both grid and right angle. Index 13
    // gives base 3 (pencil) with the right angle only.
    const int base = index / 4;
    const bool orto = (index & 1) != 0;
    const bool grid = (index & 2) != 0;
    if (base == 3) {
        drawPen(p);
    } else {
        drawArrow(p);
    }
    p.setPen(QPen(Qt::black, 2));
    if (base == 1 || base == 2) { // "ADD": plus, "SUB": minus
        p.drawLine(14, 24, 22, 24);
        if (base == 1) {
            p.drawLine(18, 20, 18, 28);
        }
    }
    p.setPen(QPen(Qt::black, 1));
    if (grid) { // a small grid of 3 x 3 dots
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                p.drawPoint(24 + 3 * i, 4 + 3 * j);
            }
        }
    }
    if (orto) { // a right angle
        p.drawLine(24, 14, 24, 21);
        p.drawLine(24, 21, 31, 21);
    }
    return pm;
}

} // namespace

QCursor editorCursor(const drawing::EditorCursor& c) {
    switch (c.shape) {
    case drawing::EditorCursor::SizeAll:
        return QCursor(Qt::SizeAllCursor);
    case drawing::EditorCursor::SizeNWSE:
        return QCursor(Qt::SizeFDiagCursor);
    case drawing::EditorCursor::SizeWE:
        return QCursor(Qt::SizeHorCursor);
    case drawing::EditorCursor::SizeNESW:
        return QCursor(Qt::SizeBDiagCursor);
    case drawing::EditorCursor::SizeNS:
        return QCursor(Qt::SizeVerCursor);
    case drawing::EditorCursor::Table:
        break;
    }
    // Index 0 and anything outside 1..15 give the platform arrow, so only indexes 1..15 are drawn.
    if (c.tableIndex <= 0 || c.tableIndex > 15) {
        return QCursor(Qt::ArrowCursor); // the select mode's default arrow
    }
    return QCursor(tablePicture(c.tableIndex), 1, 1);
}

} // namespace zorel::app
