/*
 * RecordingUi stands in for real dialogs: each call appends an Entry to entries in call order, and
 * the answers come from the queues the caller filled beforehand. When a queue runs out, confirm
 * says OK, input returns its default text and file dialogs return "" as if cancelled. The
 * clipboard is the plain member clipboard, so a test can read what was set or pre-load what is
 * read.
 */
#include "common/Ui.h"

namespace zorel {

void RecordingUi::message(const std::string& text, MsgIcon icon) {
    entries.push_back({"message", text, icon});
}

bool RecordingUi::confirm(const std::string& text, MsgIcon icon) {
    entries.push_back({"confirm", text, icon});
    // An empty queue answers OK, so a test only queues answers for the confirmations it wants
    // refused.
    if (confirmAnswers.empty()) {
        return true;
    }
    bool a = confirmAnswers.front();
    confirmAnswers.pop_front();
    return a;
}

std::string RecordingUi::input(const std::string& caption, const std::string& prompt,
                               const std::string& defaultText) {
    // Caption, prompt and default are joined with '|' into one text, so a test checks an input box
    // with a single string comparison.
    entries.push_back({"input", caption + "|" + prompt + "|" + defaultText, MsgIcon::None});
    if (inputAnswers.empty()) {
        return defaultText;
    }
    std::string a = inputAnswers.front();
    inputAnswers.pop_front();
    return a;
}

namespace {
// Both file dialogs draw from the one fileAnswers queue, so opens and saves take answers in the
// order they are called.
std::string nextAnswer(std::deque<std::string>& answers) {
    if (answers.empty()) {
        return {};
    }
    std::string a = answers.front();
    answers.pop_front();
    return a;
}
} // namespace

std::string RecordingUi::openFileName(const std::string& caption, const std::string& dir,
                                      const std::string& filters) {
    entries.push_back({"openFile", caption + "|" + dir + "|" + filters, MsgIcon::None});
    return nextAnswer(fileAnswers);
}

std::string RecordingUi::saveFileName(const std::string& caption, const std::string& dir,
                                      const std::string& filters) {
    entries.push_back({"saveFile", caption + "|" + dir + "|" + filters, MsgIcon::None});
    return nextAnswer(fileAnswers);
}

std::optional<std::string> RecordingUi::clipboardData(const std::string& mimeType) {
    // The first pair with the requested type wins; a later pair of the same type is never
    // returned.
    for (const auto& [type, data] : clipboard) {
        if (type == mimeType) {
            return data;
        }
    }
    return std::nullopt;
}

void RecordingUi::progressBegin(const std::string& caption) {
    entries.push_back({"progressBegin", caption, MsgIcon::None});
}

void RecordingUi::progressEnd() {
    entries.push_back({"progressEnd", "", MsgIcon::None});
}

// Only entries of kind "message" are kept; confirmations and input boxes are left out.
std::vector<std::string> RecordingUi::messages() const {
    std::vector<std::string> out;
    for (const auto& e : entries) {
        if (e.kind == "message") {
            out.push_back(e.text);
        }
    }
    return out;
}

} // namespace zorel
