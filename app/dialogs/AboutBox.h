#pragma once
// TFAbout, "О порграмме": two pictures and a button "Ок" that hides the box.
// Made on first use, shown non-modal and on top of the other windows.
#include <QDialog>

namespace zorel::app {

class TFAbout : public QDialog {
public:
    explicit TFAbout(QWidget* parent);
    void showCentred();
};

} // namespace zorel::app
