#pragma once
// Every message box, confirmation, input box, file dialog, clipboard access
// and progress display of the program goes through UiServices. The window program implements it
// with Qt dialogs, zorel-cli prints to standard output, and tests record the calls so that a
// command's messages can be checked word for word.
//
// Texts are UTF-8. A carriage return ('\r') inside a message is a line break.
#include <deque>
#include <optional>
#include <string>
#include <utility>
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

    // File dialogs: a file to open, or a name to save under. filters lists the
    // kinds of file as "Описание (*.ext)", separated by ";;"; dir is the
    // folder shown first. The path chosen is returned, "" when the user
    // cancelled; a name to save under gets the suffix of the chosen kind when
    // it has none.
    virtual std::string openFileName(const std::string& caption, const std::string& dir,
                                     const std::string& filters) {
        (void)caption, (void)dir, (void)filters;
        return {};
    }
    virtual std::string saveFileName(const std::string& caption, const std::string& dir,
                                     const std::string& filters) {
        (void)caption, (void)dir, (void)filters;
        return {};
    }

    // The system clipboard. setClipboard puts one item on it: the same thing
    // as data of one or more MIME types ("image/png": the bytes of a PNG
    // picture). clipboardData gives the data of one type, if the clipboard
    // holds it.
    using ClipboardItem = std::vector<std::pair<std::string, std::string>>;
    virtual void setClipboard(const ClipboardItem& item) { (void)item; }
    virtual std::optional<std::string> clipboardData(const std::string& mimeType) {
        (void)mimeType;
        return std::nullopt;
    }

    // The progress panel "Немного подождите" shown during long computations.
    virtual void progressBegin(const std::string& caption) { (void)caption; }
    virtual void progressEnd() {}

    // Called once per record in long loops so that a window can repaint.
    virtual void processEvents() {}
};

// Records every call; answers confirmations, input boxes and file dialogs
// from queues (confirm: true, input: the default text, file dialogs: "" (as
// cancelled) when the queue is empty). Its clipboard is the member clipboard.
class RecordingUi : public UiServices {
public:
    struct Entry {
        // "message", "confirm", "input", "openFile", "saveFile",
        // "progressBegin", "progressEnd"
        std::string kind;
        std::string text;
        MsgIcon icon = MsgIcon::None;
    };

    void message(const std::string& text, MsgIcon icon = MsgIcon::None) override;
    bool confirm(const std::string& text, MsgIcon icon = MsgIcon::Information) override;
    std::string input(const std::string& caption, const std::string& prompt,
                      const std::string& defaultText) override;
    std::string openFileName(const std::string& caption, const std::string& dir,
                             const std::string& filters) override;
    std::string saveFileName(const std::string& caption, const std::string& dir,
                             const std::string& filters) override;
    void setClipboard(const ClipboardItem& item) override { clipboard = item; }
    std::optional<std::string> clipboardData(const std::string& mimeType) override;
    void progressBegin(const std::string& caption) override;
    void progressEnd() override;

    // The texts of the message boxes shown so far, in order.
    std::vector<std::string> messages() const;
    void clear() { entries.clear(); }

    std::vector<Entry> entries;
    std::deque<bool> confirmAnswers;
    std::deque<std::string> inputAnswers;
    std::deque<std::string> fileAnswers;
    ClipboardItem clipboard;
};

} // namespace zorel
