#pragma once
// The installation: copy the directory the program was started from into the
// target directory, rename the copy of the installer to "start" (so that the
// installed copy starts as the surveying application), and create the menu
// folder with its two entries. Failures are shown through UiServices.
#include "common/Ui.h"
#include "setup/MenuEntries.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace zorel::setup {

// The name the copy of the installer gets in the target directory.
inline constexpr const char* kStartName = "start";
// The help document of the program in its directory, opened by the help entry.
inline constexpr const char* kHelpFileName = "help.html";
// The icon of the program in its directory, used by the program entry.
inline constexpr const char* kIconFileName = "zorel.svg";

// Where the installer runs: what it copies and where the user's files are.
struct InstallSetting {
    std::filesystem::path source; // directory the program was started from
    std::string installerName;    // its file name there ("setup")
    std::filesystem::path home;   // the user's home folder
    std::filesystem::path cwd;    // for a relative target
    XdgDirs xdg;                  // where the menu entries go

    // From argv[0] (see StartName.h) and the environment (HOME, PATH,
    // XDG_DATA_HOME, XDG_CONFIG_HOME) of this process.
    static InstallSetting fromStart(std::string_view argv0);
};

// The initial text of the target field: the home folder followed by "ZORVEL".
std::filesystem::path defaultTarget(const std::filesystem::path& home);

// The target directory from the text of the target field: surrounding
// whitespace dropped, a leading "~" standing for home, a relative path taken
// from cwd, "." and ".." resolved, and trailing separators dropped, so that
// "/a/b" and "/a/b/" name the same directory. Empty when the text is blank.
std::filesystem::path targetFromText(std::string_view text, const std::filesystem::path& home,
                                     const std::filesystem::path& cwd);

enum class InstallOutcome {
    Installed, // copied, renamed and the menu entries written
    BadTarget, // the target text cannot be used; nothing was done
    Failed,    // a step failed after it began; no menu entries were written
};

struct InstallResult {
    InstallOutcome outcome = InstallOutcome::Failed;
    std::filesystem::path target;  // the installation directory
    std::filesystem::path program; // the installed program the menu starts
    std::filesystem::path help;    // the help document the menu opens
};

// Installs into the directory named by targetText. Existing files are never
// overwritten: a colliding copy gets the next free name "name (2).ext" (see
// CopyDirectory.h), the renamed installer too ("start (2)"), and the menu
// entries name the files this installation made. A BadTarget or Failed
// outcome has been shown to the user in a message box; success shows none.
InstallResult install(const InstallSetting& setting, std::string_view targetText, UiServices& ui);

} // namespace zorel::setup
