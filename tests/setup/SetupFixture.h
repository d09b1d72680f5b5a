/*
 * Lays out, under a fresh TempDir, a fake program directory holding the files the installer copies
 * and an empty home folder, and points an InstallSetting at both. readFile and writeFile are
 * byte-exact helpers, and the install tests compare against them. writeFile creates parent folders
 * first, so nested files such as templates/akt.frf need no extra step.
 */
#pragma once
// A program directory as `cmake --install` lays it out, and a home folder,
// under a fresh temporary directory.
#include "setup/Installer.h"

#include "../data/TempDir.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Reads the whole file in binary mode; a file that cannot be opened gives an empty string.
inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

struct SetupFixture {
    TempDir tmp;
    zorel::setup::InstallSetting setting;

    // dist: the program directory; home: the user's home folder.
    explicit SetupFixture(const std::string& distName = "dist") {
        namespace fs = std::filesystem;
        fs::path dist = tmp.path / distName;
        fs::path home = tmp.path / "home";
        fs::create_directories(home);
        writeFile(dist / "zorel", "program bytes");
        // The owner exec bit is set here so that the tests can check it survives the copy into
        // start.
        fs::permissions(dist / "zorel",
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
        // setup is a hard link to the same bytes as zorel; it is the installer's own name, which
        // the install is expected to drop and copy as start.
        fs::create_hard_link(dist / "zorel", dist / "setup");
        writeFile(dist / "zorel-cli", "cli bytes");
        writeFile(dist / "rosa.ug", "north arrow");
        writeFile(dist / "help.html", "<html>help</html>");
        writeFile(dist / "zorel.svg", "<svg/>");
        writeFile(dist / "templates" / "akt.frf", "act template");
        setting.source = dist;
        setting.installerName = "setup";
        setting.home = home;
        setting.cwd = tmp.path;
        // The XDG data and config folders lie inside the fake home, so menu files are never
        // written into the real user's folders.
        setting.xdg = {home / ".local" / "share", home / ".config"};
    }
};
