#pragma once
// A number field with up/down arrows (1..20000) that may also be empty:
// empty means "none chosen". Every change, typed or by the arrows, is
// reported through onChanged.
#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

namespace zorel::app {

class NumberField : public QWidget {
public:
    static constexpr int kMin = 1;
    static constexpr int kMax = 20000;

    NumberField(const QString& hint, QWidget* parent);

    QString text() const;
    void setText(const QString& t);
    void stepUp();
    void stepDown();
    QLineEdit* edit() const { return edit_; }

    std::function<void(const QString&)> onChanged;

private:
    void step(int delta);

    QLineEdit* edit_ = nullptr;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
};

} // namespace zorel::app
