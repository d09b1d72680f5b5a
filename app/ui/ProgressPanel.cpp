/*
 * Shows a small busy panel with a caption and an animated traverse while long work runs. start
 * resets the clock and frame, shows and paints the panel at once, and starts the timer. Each tick
 * computes the frame from elapsed time and repaints only when it changes. stop halts the timer and
 * hides the panel. Without a parent the panel is its own frameless tool window kept on top; with
 * one it is centred on the parent.
 */
#include "app/ui/ProgressPanel.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace zorel::app {

ProgressPanel::ProgressPanel(QWidget* parent) : QWidget(parent) {
    if (parent == nullptr) {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    }
    setFixedSize(220, 150);
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    // Ticking at half the frame time means no frame is missed; advance repaints only when the
    // frame number actually changes.
    timer_.setInterval(kFrameMs / 2);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { advance(); });
}

void ProgressPanel::start(const QString& caption) {
    caption_ = caption.isEmpty() ? QStringLiteral("Немного подождите") : caption;
    clock_.start();
    frame_ = 0;
    framesShown_ = 1;
    centre();
    show();
    raise();
    // repaint paints at once instead of queueing, so the panel is visible even if the caller then
    // blocks.
    repaint();
    timer_.start();
}

void ProgressPanel::stop() {
    timer_.stop();
    hide();
}

void ProgressPanel::advance() {
    if (!clock_.isValid()) {
        return;
    }
    // The frame comes from elapsed time, so a late timer skips frames instead of slowing the
    // animation, and the number wraps to 0 after the last frame.
    int f = static_cast<int>((clock_.elapsed() / kFrameMs) % kFrames);
    if (f != frame_) {
        frame_ = f;
        ++framesShown_;
        repaint();
    }
}

void ProgressPanel::centre() {
    if (QWidget* p = parentWidget()) {
        move((p->width() - width()) / 2, (p->height() - height()) / 2);
    }
}

void ProgressPanel::paintFrame(QPainter& p, const QRectF& r, int frame) {
    // Eight stations on a closed traverse; the sides already walked are
    // drawn, the instrument stands on the current station.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = r.center();
    // The radius leaves 8 pixels of margin; in the 120x110 area given by paintEvent it is 55 - 8 =
    // 47.
    const double rad = std::min(r.width(), r.height()) / 2 - 8;
    auto station = [&](int i) {
        // Stations start at the top, a quarter turn back, and go clockwise on screen, with every
        // odd one pulled in to 0.8 of the radius.
        double a = 2 * std::numbers::pi * i / kFrames - std::numbers::pi / 2;
        double k = (i % 2 == 0) ? 1.0 : 0.8; // an irregular plot outline
        return QPointF(c.x() + rad * k * std::cos(a), c.y() + rad * k * std::sin(a));
    };
    p.setPen(QPen(QColor(180, 180, 180), 1, Qt::DashLine));
    for (int i = 0; i < kFrames; ++i) {
        p.drawLine(station(i), station((i + 1) % kFrames));
    }
    p.setPen(QPen(QColor(0, 0, 200), 2));
    // Frame 3 draws the sides 0-1, 1-2 and 2-3 and fills stations 0 to 3; i + 1 never exceeds
    // frame, so no wrap is needed.
    for (int i = 0; i < frame; ++i) {
        p.drawLine(station(i), station(i + 1));
    }
    for (int i = 0; i < kFrames; ++i) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(i <= frame ? QColor(0, 0, 200) : QColor(255, 255, 255));
        p.drawEllipse(station(i), 3.5, 3.5);
    }
    // The instrument: a tripod with a small telescope at the current station.
    const QPointF s = station(frame);
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.drawLine(s, s + QPointF(-6, 14));
    p.drawLine(s, s + QPointF(6, 14));
    p.drawLine(s, s + QPointF(0, 14));
    p.setBrush(QColor(200, 0, 0));
    p.drawRect(QRectF(s.x() - 5, s.y() - 6, 10, 5));
    p.restore();
}

void ProgressPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(QPen(Qt::darkGray, 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 6, width(), 22), Qt::AlignCenter, caption_);
    paintFrame(p, QRectF(50, 30, 120, 110), frame_);
}

} // namespace zorel::app
