// zorel-cli [--data DIR] [--case N] [--traverse M] COMMAND [ARGS] [COMMAND [ARGS]]...
//
// Runs the commands in order in one process, sharing state as one session of
// the main window does. Exit status: 0 when every command ran to its end, 1
// when one stopped on a message about the user's input, 2 for a usage error
// or a storage failure (the reason on standard error).
#include "cli/CliUi.h"
#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "data/Params.h"
#include "session/Commands.h"
#include "session/Session.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <unistd.h>

using namespace zorel;

namespace {

std::filesystem::path programDir(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        exe = std::filesystem::absolute(argv0, ec);
    }
    return exe.parent_path();
}

void usage(std::ostream& o) {
    o << "usage: zorel-cli [--data DIR] [--case N] [--traverse M] COMMAND [ARGS] [COMMAND [ARGS]]...\n\n"
         "commands:\n";
    for (const auto& c : session::allCommands()) {
        o << "  " << c.usage << "\n      " << c.help << "\n";
    }
    o << "\nkeys of `set`:\n";
    for (const auto& [k, h] : session::allSettings()) {
        o << "  " << k << "  " << h << "\n";
    }
}

struct Step {
    const session::CommandInfo* cmd;
    std::vector<std::string> args;
};

} // namespace

int main(int argc, char** argv) {
    session::registerAllCommands();
    std::vector<std::string> a(argv + 1, argv + argc);
    std::filesystem::path dataDir = programDir(argv[0]);
    std::optional<std::string> caseText, travText;
    std::size_t i = 0;
    for (; i < a.size(); ++i) {
        if (a[i] == "--help" || a[i] == "-h") {
            usage(std::cout);
            return 0;
        }
        if ((a[i] == "--data" || a[i] == "--case" || a[i] == "--traverse") && i + 1 < a.size()) {
            if (a[i] == "--data") {
                dataDir = a[i + 1];
            } else if (a[i] == "--case") {
                caseText = a[i + 1];
            } else {
                travText = a[i + 1];
            }
            ++i;
            continue;
        }
        break;
    }
    // Split the rest into commands: a command takes its arguments up to the
    // next command name or its largest number of arguments.
    std::vector<Step> steps;
    while (i < a.size()) {
        const auto* cmd = session::findCommand(a[i]);
        if (!cmd) {
            std::cerr << "zorel-cli: unknown command '" << a[i] << "'\n";
            usage(std::cerr);
            return 2;
        }
        ++i;
        Step st{cmd, {}};
        while (i < a.size() && static_cast<int>(st.args.size()) < cmd->maxArgs &&
               !(static_cast<int>(st.args.size()) >= cmd->minArgs && session::findCommand(a[i]))) {
            st.args.push_back(a[i++]);
        }
        if (static_cast<int>(st.args.size()) < cmd->minArgs) {
            std::cerr << "zorel-cli: usage: " << cmd->usage << "\n";
            return 2;
        }
        steps.push_back(std::move(st));
    }
    if (steps.empty()) {
        usage(std::cerr);
        return 2;
    }

    cli::CliUi ui(std::cout);
    initDecimalSeparatorFromEnvironment();
    try {
        std::unique_ptr<session::Session> s;
        auto ensureSession = [&]() -> session::Session& {
            if (!s) {
                s = std::make_unique<session::Session>(dataDir, ui);
                data::readOdIni(dataDir, s->reportData, ui);
                if (caseText || travText) {
                    data::Transaction tx(*s->db);
                    session::selectTraverse(*s, caseText.value_or(s->editor.caseText),
                                            travText.value_or(s->editor.traverseText));
                }
            }
            return *s;
        };
        for (const auto& st : steps) {
            session::CmdStatus status;
            if (st.cmd->runWithoutSession) {
                status = st.cmd->runWithoutSession(st.args);
            } else {
                status = session::runCommand(ensureSession(), *st.cmd, st.args);
            }
            if (status == session::CmdStatus::StoppedOnInput) {
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::cout << std::flush;
        std::cerr << "zorel-cli: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
