#pragma once
// How the program learns that it was started as the installer, and where it
// was started from. Both come from the name the program was started under
// (argv[0]), not from /proc/self/exe: a link named "setup" must count as the
// installer, and the installer copies the directory it was started from.
#include <filesystem>
#include <string>
#include <string_view>

namespace zorel::setup {

// The file name part of argv0 (after the last '/').
std::string programFileName(std::string_view argv0);

// True when the program file name, in any letter case, is "setup.exe" or
// (the name of the installer on this platform) "setup".
bool isInstallerName(std::string_view argv0);

// The directory of the program as it was started. A name with a '/' is taken
// relative to cwd; a bare name is looked up in the directories of pathEnv
// (the value of PATH), as the shell found it. Symbolic links are not
// resolved. Falls back to cwd when the program cannot be found.
std::filesystem::path programDirectory(std::string_view argv0, std::string_view pathEnv,
                                       const std::filesystem::path& cwd);

} // namespace zorel::setup
