#pragma once
// TFparam, "Параметры": sheet orientation, sheet format and calculation type
// for this run. The dialog edits the session's parameters directly; it is
// shown non-modal, on top of the other windows, centred on the screen.
#include <QDialog>

#include <functional>

class QRadioButton;
class QCheckBox;
class QLineEdit;
class QFrame;

namespace zorel::data {
struct Params;
}

namespace zorel::app {

class TFparam : public QDialog {
public:
    // zoomHandler runs once at creation (the plan page sizes itself to the
    // initial sheet).
    TFparam(data::Params& params, QWidget* parent, const std::function<void()>& zoomHandler);

    // Shows the dialog centred, non-modal, on top.
    void showCentred();
    // Puts the parameters into the controls (a command may have changed
    // them, as the point move clears "Использовать исходные данные").
    void syncFromParams();

    // The preview rectangle of the sheet (for tests).
    QRect previewRect() const;

    QRadioButton* vertical = nullptr;
    QRadioButton* horizontal = nullptr;
    QRadioButton* a4 = nullptr;
    QRadioButton* a3 = nullptr;
    QCheckBox* useInitial = nullptr;
    QLineEdit* leading = nullptr;

private:
    void previewUpright();
    void previewLying();

    data::Params& params_;
    QFrame* preview_ = nullptr;
};

// Centres a top-level window on the screen.
void centreOnScreen(QWidget* w);

} // namespace zorel::app
