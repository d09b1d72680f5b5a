/*
 * Builds and writes the current user's freedesktop menu files for the program: two desktop
 * entries, a directory entry and a merged menu file that places both entries in the folder. The
 * text builders only produce strings. execLine applies quoteExecArgument to each argument, then
 * escapeDesktopString to the joined line, in that order. writeMenuEntries takes the paths from
 * menuFilePaths and writes each file through writeFile, which writes a sibling ".tmp" file and
 * renames it over the target.
 */
#include "setup/MenuEntries.h"

#include "setup/InstallError.h"

#include <cstdlib>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace zorel::setup {

namespace {

const char* const kFolderName = "Расчет земельных участков";
const char* const kProgramId = "zorel2-start.desktop";
const char* const kHelpId = "zorel2-help.desktop";
const char* const kDirectoryId = "zorel2-land-plots.directory";

// A relative XDG value is ignored and gives the default under home.
fs::path envDir(const char* name, const fs::path& fallback) {
    const char* v = std::getenv(name);
    if (v && *v && fs::path(v).is_absolute()) {
        return v;
    }
    return fallback;
}

// Quoting comes before string escaping, so a backslash added by quoting is doubled again in the
// file. Example: "/home/u/my dir/start" is quoted as "\"/home/u/my dir/start\"" and then left as
// is, since its inner space is not at either end.
std::string execLine(std::initializer_list<std::string_view> args) {
    std::string line;
    for (auto a : args) {
        if (!line.empty()) {
            line += ' ';
        }
        line += quoteExecArgument(a);
    }
    return escapeDesktopString(line);
}

// Creates missing parent directories. Stream state is checked after close(), so a failed write or
// a failed close both count. The rename replaces an existing file in one step. On any failure the
// temporary file is removed before the throw.
void writeFile(const fs::path& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    tmp += ".tmp";
    bool ok = !ec;
    if (ok) {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        ok = static_cast<bool>(out);
    }
    if (ok) {
        fs::rename(tmp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(tmp, ec);
        throw InstallError("Не удалось записать пункт меню «" + path.string() + "»");
    }
}

} // namespace

XdgDirs XdgDirs::fromEnvironment(const fs::path& home) {
    return {envDir("XDG_DATA_HOME", home / ".local" / "share"),
            envDir("XDG_CONFIG_HOME", home / ".config")};
}

std::string escapeDesktopString(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case ' ':
            // Only a space at the first or last position becomes "\s": "a b " gives "a b\s".
            out += (i == 0 || i + 1 == value.size()) ? "\\s" : " ";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string quoteExecArgument(std::string_view arg) {
    const std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
    // An empty argument is quoted too, so it still appears as "" on the Exec line.
    bool quote = arg.empty() || arg.find_first_of(reserved) != std::string_view::npos;
    std::string out;
    if (quote) {
        out += '"';
    }
    for (char c : arg) {
        // Inside quotes only these four characters are escaped. An unquoted argument cannot hold
        // any of them, since all four are in the reserved set.
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) {
            out += '\\';
        }
        // Exec field codes start with '%', so a literal one is doubled whether quoted or not:
        // "50%" gives "50%%".
        if (c == '%') {
            out += '%';
        }
        out += c;
    }
    if (quote) {
        out += '"';
    }
    return out;
}

std::string programDesktopEntry(const MenuItems& items) {
    std::string s = "[Desktop Entry]\nType=Application\n";
    s += "Name=Зорель-2\n";
    s += "Comment=Расчет земельных участков\n";
    s += "Exec=" + execLine({items.program.string()}) + "\n";
    s += "Path=" + escapeDesktopString(items.workDir.string()) + "\n";
    // With no icon file the Icon key is left out entirely.
    if (!items.icon.empty()) {
        s += "Icon=" + escapeDesktopString(items.icon.string()) + "\n";
    }
    s += "Terminal=false\n";
    return s;
}

std::string helpDesktopEntry(const MenuItems& items) {
    std::string s = "[Desktop Entry]\nType=Application\n";
    s += "Name=Помощь по Зорель-2\n";
    // The help document is opened through xdg-open, not by the program itself.
    s += "Exec=" + execLine({"xdg-open", items.help.string()}) + "\n";
    s += "Path=" + escapeDesktopString(items.workDir.string()) + "\n";
    s += "Icon=help-browser\n";
    s += "Terminal=false\n";
    return s;
}

std::string menuDirectoryEntry() {
    std::string s = "[Desktop Entry]\nType=Directory\n";
    s += std::string("Name=") + kFolderName + "\n";
    s += "Icon=folder\n";
    return s;
}

std::string menuFile() {
    std::string s = "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                    " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n";
    s += "<Menu>\n";
    s += "  <Name>Applications</Name>\n";
    s += "  <Menu>\n";
    s += std::string("    <Name>") + kFolderName + "</Name>\n";
    s += std::string("    <Directory>") + kDirectoryId + "</Directory>\n";
    s += "    <Include>\n";
    s += std::string("      <Filename>") + kProgramId + "</Filename>\n";
    s += std::string("      <Filename>") + kHelpId + "</Filename>\n";
    s += "    </Include>\n";
    s += "  </Menu>\n";
    s += "</Menu>\n";
    return s;
}

MenuFilePaths menuFilePaths(const XdgDirs& dirs) {
    return {dirs.dataHome / "applications" / kProgramId, dirs.dataHome / "applications" / kHelpId,
            dirs.dataHome / "desktop-directories" / kDirectoryId,
            dirs.configHome / "menus" / "applications-merged" / "zorel2-land-plots.menu"};
}

void writeMenuEntries(const MenuItems& items, const XdgDirs& dirs) {
    auto paths = menuFilePaths(dirs);
    // The folder first, so that the entries never show up outside it. When a
    // file cannot be written, the ones this call created are removed again.
    const std::pair<fs::path, std::string> files[] = {
        {paths.directory, menuDirectoryEntry()},
        {paths.menu, menuFile()},
        {paths.program, programDesktopEntry(items)},
        {paths.help, helpDesktopEntry(items)},
    };
    // Only files absent before this call are recorded. A failure removes just those, while files
    // of an earlier installation that were already rewritten stay with their new content.
    std::vector<fs::path> created;
    try {
        for (const auto& [path, text] : files) {
            std::error_code ec;
            // An error reading the status counts as "did not exist", so such a file is removed on
            // rollback.
            bool existed = fs::exists(path, ec);
            writeFile(path, text);
            if (!existed) {
                created.push_back(path);
            }
        }
    } catch (const InstallError&) {
        std::error_code ec;
        for (const auto& p : created) {
            fs::remove(p, ec);
        }
        throw;
    }
}

} // namespace zorel::setup
