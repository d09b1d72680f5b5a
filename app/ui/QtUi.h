#pragma once
// The message boxes, input boxes and the progress panel of the window program.
#include "app/ui/ProgressPanel.h"
#include "common/Ui.h"

#include <QPointer>
#include <QWidget>

namespace zorel::app {

class ProgressPanel;

class QtUi : public UiServices {
public:
    QtUi() = default;
    ~QtUi() override;

    // The window over which boxes are centred and inside which the progress
    // panel is shown.
    void setWindow(QWidget* w);

    void message(const std::string& text, MsgIcon icon = MsgIcon::None) override;
    bool confirm(const std::string& text, MsgIcon icon = MsgIcon::Information) override;
    std::string input(const std::string& caption, const std::string& prompt,
                      const std::string& defaultText) override;
    std::string openFileName(const std::string& caption, const std::string& dir,
                             const std::string& filters) override;
    std::string saveFileName(const std::string& caption, const std::string& dir,
                             const std::string& filters) override;
    void setClipboard(const ClipboardItem& item) override;
    std::optional<std::string> clipboardData(const std::string& mimeType) override;
    void progressBegin(const std::string& caption) override;
    void progressEnd() override;
    // Advances the panel's animation by the time passed and lets the window
    // repaint; user input waits until the computation ends.
    void processEvents() override;

    ProgressPanel* progressPanel() const { return panel_; }

private:
    QPointer<QWidget> window_;
    QPointer<ProgressPanel> panel_;
};

// A message text as a box shows it: a carriage return is a line break.
QString messageText(const std::string& text);

} // namespace zorel::app
