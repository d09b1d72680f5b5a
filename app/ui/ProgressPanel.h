#pragma once
// The panel "Немного подождите" shown in the middle of the main window during
// long computations: a caption above an animation of eight frames (a traverse
// walked station by station). The animation advances by the time passed, both
// from the timer while the event loop runs and from advance(), which the long
// loops reach once per record.
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace zorel::app {

class ProgressPanel : public QWidget {
public:
    static constexpr int kFrames = 8;
    static constexpr int kFrameMs = 120; // milliseconds per frame

    explicit ProgressPanel(QWidget* parent);

    void start(const QString& caption);
    void stop();
    // Shows the frame the elapsed time asks for, repainting at once when it
    // changed.
    void advance();
    int frame() const { return frame_; }
    // Frames shown since start (a test and the benchmark look at it).
    int framesShown() const { return framesShown_; }

    // Paints one frame of the animation into the rectangle.
    static void paintFrame(QPainter& p, const QRectF& r, int frame);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void centre();

    QString caption_;
    QElapsedTimer clock_;
    QTimer timer_;
    int frame_ = 0;
    int framesShown_ = 0;
};

} // namespace zorel::app
