#pragma once
// Message boxes, confirmations and input boxes of the installer window as Qt
// dialogs over a parent widget.
#include "common/Ui.h"

class QWidget;

namespace zorel::app {

class MessageBoxUi : public UiServices {
public:
    explicit MessageBoxUi(QWidget* parent) : parent_(parent) {}
    void message(const std::string& text, MsgIcon icon = MsgIcon::None) override;
    bool confirm(const std::string& text, MsgIcon icon = MsgIcon::Information) override;
    std::string input(const std::string& caption, const std::string& prompt,
                      const std::string& defaultText) override;
    void processEvents() override;

private:
    QWidget* parent_;
};

} // namespace zorel::app
