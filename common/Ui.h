#pragma once
// Every message box, confirmation, input box and progress display of the
// program goes through UiServices. The window program implements it with Qt
// dialogs, zorel-cli prints to standard output, and tests record the calls
// so that a command's messages can be checked word for word.
//
// Texts are UTF-8. A carriage return ('\r') inside a message is a line break.
#include <deque>
#include <string>
#include <vector>

namespace zorel {

enum class MsgIcon { None, Information, Error };

class UiServices {
public:
    virtual ~UiServices() = default;

    // A message box with one OK button (plain, information or error icon).
    virtual void message(const std::string& text, MsgIcon icon = MsgIcon::None) = 0;

    // A question with OK and Cancel; true when the user pressed OK.
    virtual bool confirm(const std::string& text, MsgIcon icon = MsgIcon::Information) = 0;

    // An input box. Cancelling returns the default text, as the program's
    // input boxes always did.
    virtual std::string input(const std::string& caption, const std::string& prompt,
                              const std::string& defaultText) = 0;

    // The progress panel "Немного подождите" shown during long computations.
    virtual void progressBegin(const std::string& caption) { (void)caption; }
    virtual void progressEnd() {}

    // Called once per record in long loops so that a window can repaint.
    virtual void processEvents() {}
};

// Records every call; answers confirmations and input boxes from queues
// (confirm: true, input: the default text when the queue is empty).
class RecordingUi : public UiServices {
public:
    struct Entry {
        std::string kind; // "message", "confirm", "input", "progressBegin", "progressEnd"
        std::string text;
        MsgIcon icon = MsgIcon::None;
    };

    void message(const std::string& text, MsgIcon icon = MsgIcon::None) override;
    bool confirm(const std::string& text, MsgIcon icon = MsgIcon::Information) override;
    std::string input(const std::string& caption, const std::string& prompt,
                      const std::string& defaultText) override;
    void progressBegin(const std::string& caption) override;
    void progressEnd() override;

    // The texts of the message boxes shown so far, in order.
    std::vector<std::string> messages() const;
    void clear() { entries.clear(); }

    std::vector<Entry> entries;
    std::deque<bool> confirmAnswers;
    std::deque<std::string> inputAnswers;
};

} // namespace zorel
