/*
 * Derives from argv[0] the program's file name, whether it runs as the installer, and the
 * directory it was started from. programDirectory resolves the name the way a shell does. A name
 * with a slash is taken against cwd, and a bare name is searched through PATH, with
 * isExecutableFile as the test for each directory.
 */
#include "setup/StartName.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace fs = std::filesystem;

namespace zorel::setup {

std::string programFileName(std::string_view argv0) {
    auto slash = argv0.rfind('/');
    return std::string(slash == std::string_view::npos ? argv0 : argv0.substr(slash + 1));
}

bool isInstallerName(std::string_view argv0) {
    std::string name = programFileName(argv0);
    // tolower works on unsigned char, so "SETUP.EXE" and "Setup" both match.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name == "setup.exe" || name == "setup";
}

namespace {

bool isExecutableFile(const fs::path& p) {
    std::error_code ec;
    auto st = fs::status(p, ec);
    if (ec || !fs::is_regular_file(st)) {
        return false;
    }
    // Any one execute bit is enough; whether this user may execute the file is not checked.
    auto x = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    return (st.permissions() & x) != fs::perms::none;
}

} // namespace

fs::path programDirectory(std::string_view argv0, std::string_view pathEnv, const fs::path& cwd) {
    if (argv0.find('/') != std::string_view::npos) {
        // Example: argv0 "./bin/setup" with cwd /home/u gives /home/u/bin.
        return (cwd / fs::path(argv0)).lexically_normal().parent_path();
    }
    if (!argv0.empty()) {
        // An empty entry of PATH stands for the current directory.
        std::size_t start = 0;
        // The condition uses <= so that a trailing colon yields a final empty entry: "a:" searches
        // "a" and then cwd.
        while (start <= pathEnv.size()) {
            auto end = pathEnv.find(':', start);
            if (end == std::string_view::npos) {
                end = pathEnv.size();
            }
            // Relative PATH entries are taken from cwd.
            fs::path dir = end == start ? cwd : cwd / fs::path(pathEnv.substr(start, end - start));
            if (isExecutableFile(dir / fs::path(argv0))) {
                dir = dir.lexically_normal();
                // Normalizing "/usr/bin/" keeps the trailing separator; parent_path then drops it,
                // giving "/usr/bin".
                return dir.has_filename() ? dir : dir.parent_path();
            }
            start = end + 1;
        }
    }
    return cwd;
}

} // namespace zorel::setup
