#pragma once
// The menu folder "Расчет земельных участков" with the entries "Зорель-2" and
// "Помощь по Зорель-2", as freedesktop.org desktop entries of the current user:
//   $XDG_DATA_HOME/applications/zorel2-start.desktop, zorel2-help.desktop
//   $XDG_DATA_HOME/desktop-directories/zorel2-land-plots.directory
//   $XDG_CONFIG_HOME/menus/applications-merged/zorel2-land-plots.menu
// (the menu file puts the two entries into the folder). Writing them again
// replaces the earlier entries of the program.
#include <filesystem>
#include <string>
#include <string_view>

namespace zorel::setup {

struct XdgDirs {
    std::filesystem::path dataHome;   // default ~/.local/share
    std::filesystem::path configHome; // default ~/.config

    // From XDG_DATA_HOME and XDG_CONFIG_HOME; unset, empty or relative values
    // give the defaults under home.
    static XdgDirs fromEnvironment(const std::filesystem::path& home);
};

struct MenuItems {
    std::filesystem::path program; // the installed program
    std::filesystem::path icon;    // its icon file; empty for none
    std::filesystem::path help;    // the help document
    std::filesystem::path workDir; // the installation directory
};

// A value of type string in a desktop entry: backslash, newline, tab and
// carriage return escaped, and a space at either end written as "\s".
std::string escapeDesktopString(std::string_view value);

// One argument of an Exec key, before the string escaping above: quoted in
// double quotes when it holds a reserved character, with '"', '`', '$' and
// '\' escaped inside the quotes; '%' doubled everywhere.
std::string quoteExecArgument(std::string_view arg);

// The files' contents.
std::string programDesktopEntry(const MenuItems& items);
std::string helpDesktopEntry(const MenuItems& items);
std::string menuDirectoryEntry();
std::string menuFile();

// The paths of the four files under dirs.
struct MenuFilePaths {
    std::filesystem::path program, help, directory, menu;
};
MenuFilePaths menuFilePaths(const XdgDirs& dirs);

// Writes the four files (each through a temporary file and a rename). Throws
// InstallError when one cannot be written.
void writeMenuEntries(const MenuItems& items, const XdgDirs& dirs);

} // namespace zorel::setup
