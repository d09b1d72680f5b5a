#pragma once
// The installer window: borderless, centred on the screen, blue. The user
// checks the installation path and presses "Начать установку" (install, then
// close) or "Выход" (close). Closing it ends the program.
#include "common/Ui.h"
#include "setup/Installer.h"

#include <QWidget>

#include <memory>

class QLineEdit;
class QPushButton;

namespace zorel::app {

class TFsetup : public QWidget {
public:
    // ui: where the installer's messages go; null for Qt message boxes over
    // this window.
    explicit TFsetup(setup::InstallSetting setting, UiServices* ui = nullptr,
                     QWidget* parent = nullptr);
    ~TFsetup() override;

    // "Начать установку": installs into the path of the target field and
    // closes the window, unless the path could not be used at all.
    void startInstall();

    QLineEdit* targetField() const { return target_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* exitButton() const { return exit_; }
    const setup::InstallResult& lastResult() const { return result_; }

private:
    setup::InstallSetting setting_;
    std::unique_ptr<UiServices> ownUi_;
    UiServices* ui_;
    QLineEdit* target_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* exit_ = nullptr;
    setup::InstallResult result_;
};

} // namespace zorel::app
