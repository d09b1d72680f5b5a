/*
 * Shows a borderless 320x200 splash window centred on the primary screen, holding the wait cursor
 * from construction to destruction. Its picture is the built-in image, used only when that image
 * has exactly that size; otherwise paintPicture draws it. The drawing has a gradient ground, a
 * plot with its corner points, a dashed traverse from a triangular mark to one corner, a north
 * arrow, the title, a subtitle and, while loading, a loading line. paintPicture works in fixed
 * 320x200 coordinates and restores the painter afterwards. That lets it draw into any painter
 * without leaving state behind.
 */
#include "app/ui/Splash.h"

#include "app/ui/BuiltinPictures.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace zorel::app {

Splash::Splash()
    : QWidget(nullptr,
              Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool) {
    setObjectName(QStringLiteral("XS"));
    setFixedSize(320, 200);
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect g = s->geometry();
        // Puts the top-left corner half the box off the screen centre; on a 1920x1080 screen that
        // gives (800, 440).
        move(g.width() / 2 - 160, g.height() / 2 - 100);
    }
    // Override cursors stack, and the destructor pops exactly the one pushed here.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

Splash::~Splash() {
    QApplication::restoreOverrideCursor();
}

void Splash::paintPicture(QPainter& p, bool loading) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Vertical gradient: lighter at the top edge, darker at y 200.
    QLinearGradient bg(0, 0, 0, 200);
    bg.setColorAt(0, QColor(32, 64, 112));
    bg.setColorAt(1, QColor(12, 28, 56));
    p.fillRect(QRect(0, 0, 320, 200), bg);

    // A plot outline with its boundary points and a traverse tied to it.
    QPolygonF plot{{200, 108}, {282, 92}, {302, 154}, {226, 180}, {182, 148}};
    p.setPen(QPen(QColor(255, 220, 90), 2));
    p.setBrush(QColor(255, 220, 90, 40));
    p.drawPolygon(plot);
    p.setBrush(QColor(255, 255, 255));
    p.setPen(QPen(QColor(255, 220, 90), 1));
    for (const QPointF& q : plot) {
        p.drawEllipse(q, 3, 3);
    }
    p.setPen(QPen(QColor(140, 200, 255), 1, Qt::DashLine));
    // The last station (182, 148) is the plot's fifth corner, which ties the traverse to the
    // boundary; the first is the reference mark drawn below.
    QPolygonF trav{{110, 184}, {150, 166}, {182, 148}};
    p.drawPolyline(trav);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(140, 200, 255), 1.5));
    QPointF ref(110, 184);
    // Three lines form a triangle: apex 7 px above the mark, base 4 px below it and 12 px wide.
    p.drawLine(ref + QPointF(-6, 4), ref + QPointF(0, -7));
    p.drawLine(ref + QPointF(6, 4), ref + QPointF(0, -7));
    p.drawLine(ref + QPointF(-6, 4), ref + QPointF(6, 4));

    // A north arrow.
    QPainterPath arrow;
    // Tip at (290, 20); barbs at y 50 meet a notch at y 44.
    arrow.moveTo(290, 20);
    arrow.lineTo(298, 50);
    arrow.lineTo(290, 44);
    arrow.lineTo(282, 50);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 230, 230));
    p.drawPath(arrow);
    QFont small = QApplication::font();
    small.setPointSize(8);
    p.setFont(small);
    p.setPen(QColor(230, 230, 230));
    p.drawText(QRectF(280, 4, 20, 14), Qt::AlignCenter, QStringLiteral("С"));

    QFont title = QApplication::font();
    title.setPointSize(26);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRectF(16, 18, 260, 44), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Зорель-2"));
    QFont sub = QApplication::font();
    sub.setPointSize(9);
    p.setFont(sub);
    p.setPen(QColor(200, 220, 255));
    p.drawText(QRectF(18, 64, 200, 40), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Уравнивание ходов и план\nустановленных границ участка"));
    // Bottom-left, clear of the plot, which starts at x 182.
    if (loading) {
        p.setPen(QColor(160, 180, 210));
        p.drawText(QRectF(18, 176, 120, 16), Qt::AlignLeft, QStringLiteral("Загрузка..."));
    }
    p.setPen(QPen(QColor(90, 120, 170), 1));
    p.setBrush(Qt::NoBrush);
    // Half-pixel offsets put the 1 px frame on pixel centres, so it covers the outer ring of
    // pixels sharply under antialiasing.
    p.drawRect(QRectF(0.5, 0.5, 319, 199));
    p.restore();
}

QPixmap Splash::picture(bool loading) {
    // The built-in image is tried only for the loading picture; a wrong size or a failed load
    // falls through to drawing.
    if (loading) {
        const QImage img = builtinImage("splash.rgba");
        if (img.size() == QSize(320, 200)) {
            return QPixmap::fromImage(img);
        }
    }
    // The pixmap is not cleared first, because paintPicture fills all 320x200 pixels.
    QPixmap pm(320, 200);
    QPainter p(&pm);
    paintPicture(p, loading);
    return pm;
}

void Splash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Every repaint builds the picture again, by decoding or by drawing.
    p.drawPixmap(0, 0, picture(true));
}

} // namespace zorel::app
