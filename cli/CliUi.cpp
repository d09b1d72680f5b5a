#include "cli/CliUi.h"

namespace zorel::cli {

static std::string lines(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

void CliUi::message(const std::string& text, MsgIcon) { out_ << lines(text) << "\n\n" << std::flush; }

bool CliUi::confirm(const std::string& text, MsgIcon) {
    out_ << lines(text) << "\n\n" << std::flush;
    return true;
}

std::string CliUi::input(const std::string&, const std::string&, const std::string& defaultText) {
    return defaultText;
}

} // namespace zorel::cli
