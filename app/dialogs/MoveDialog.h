#pragma once
// TFMove, "Перемещение точки": the fields of a point move (which point, from
// which line, how far, at which angle, under which new name). "Ок" hands them
// to the main window's MovePoint.
#include <QDialog>
#include <QLineEdit>

#include <functional>

namespace zorel::app {

// E1 and E2 take point numbers only: releasing any key that is not a digit
// (main row or keypad) clears the field, Backspace, arrows and the Tab that
// brought the focus here included.
class DigitKeyEdit : public QLineEdit {
public:
    explicit DigitKeyEdit(QWidget* parent) : QLineEdit(parent) {}

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
};

class TFMove : public QDialog {
public:
    explicit TFMove(QWidget* parent);

    void showCentred();
    // "Ок": when E1, E2 and E3 are filled, hides the dialog and runs onOk.
    void button1Click();

    std::function<void()> onOk;

    QLineEdit* E1 = nullptr; // "Переместить точку"
    QLineEdit* E2 = nullptr; // "относительно точки"
    QLineEdit* E3 = nullptr; // "Расстояние", metres
    QLineEdit* E4 = nullptr; // "Имя полученной точки"
    QLineEdit* E5 = nullptr; // "Угол:" degrees
    QLineEdit* E6 = nullptr; // minutes
    QLineEdit* E7 = nullptr; // seconds
};

} // namespace zorel::app
