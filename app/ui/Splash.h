#pragma once
// The splash picture shown while the main window is being made: a borderless
// 320x200 window on top of the others, centred on the screen, with the wait
// cursor.
#include <QPixmap>
#include <QWidget>

namespace zorel::app {

class Splash : public QWidget {
public:
    Splash();
    ~Splash() override;
    // Draws the 320x200 picture; with loading, the word "Загрузка..." as
    // well.
    static void paintPicture(QPainter& p, bool loading);
    // The picture: the splash's is built into the program (drawn when it is
    // not), the other one is drawn.
    static QPixmap picture(bool loading);

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace zorel::app
