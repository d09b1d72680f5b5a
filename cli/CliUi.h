#pragma once
#include "common/Ui.h"

#include <ostream>

namespace zorel::cli {

// Prints every message box to standard output as its text followed by an
// empty line (a carriage return inside a message becomes a line break).
// Confirmations are answered OK; input boxes take their default text.
class CliUi : public UiServices {
public:
    explicit CliUi(std::ostream& out) : out_(out) {}
    void message(const std::string& text, MsgIcon icon) override;
    bool confirm(const std::string& text, MsgIcon icon) override;
    std::string input(const std::string& caption, const std::string& prompt,
                      const std::string& defaultText) override;

private:
    std::ostream& out_;
};

} // namespace zorel::cli
