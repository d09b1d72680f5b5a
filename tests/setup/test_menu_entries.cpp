// The desktop entries of the menu folder: escaping of the installation path
// and the files' contents.
#include "setup/MenuEntries.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace fs = std::filesystem;
using namespace zorel::setup;

// escapeDesktopString doubles each backslash and writes newline, tab and carriage return as \n, \t
// and \r. A space at either end becomes \s. Inner spaces and non-ASCII text are kept, and empty
// input stays empty.
TEST(MenuEntries, StringValuesAreEscaped) {
    struct Row {
        const char* value;
        const char* expected;
    };
    const Row rows[] = {
        {"/home/u/ZORVEL", "/home/u/ZORVEL"},
        {"/home/u/Мои программы/ZORVEL", "/home/u/Мои программы/ZORVEL"},
        {"a\\b", "a\\\\b"},
        {"line\nbreak\ttab\rcr", "line\\nbreak\\ttab\\rcr"},
        {" lead and trail ", "\\slead and trail\\s"},
        {"", ""},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(escapeDesktopString(r.value), r.expected) << r.value;
    }
}

TEST(MenuEntries, ExecArgumentsAreQuotedWhenNeeded) {
    struct Row {
        const char* arg;
        const char* expected;
    };
    const Row rows[] = {
        {"/home/u/ZORVEL/start", "/home/u/ZORVEL/start"},
        {"/home/u/Зорель/start", "/home/u/Зорель/start"},
        {"/home/u/my dir/start", "\"/home/u/my dir/start\""},
        {"/home/u/$HOME/start", "\"/home/u/\\$HOME/start\""},
        {"/a\"b`c\\d", "\"/a\\\"b\\`c\\\\d\""},
        {"/a'b;c&d|e", "\"/a'b;c&d|e\""},
        {"/50%/start", "/50%%/start"},
        {"/50% off/start", "\"/50%% off/start\""},
        {"/~(x)*?#<>", "\"/~(x)*?#<>\""},
        {"", "\"\""},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(quoteExecArgument(r.arg), r.expected) << r.arg;
    }
}

// For Exec the quoting comes first, then the string escaping. The \x in the path becomes \\x when
// quoted, then \\\\x in the file (the C++ literal doubles again), and $ becomes \$, then \\$. Path
// and Icon are only string-escaped, so there \x becomes \\x.
TEST(MenuEntries, ContentsForAPathWithSpacesAndSpecialCharacters) {
    fs::path t = "/home/u/Мои $программы \\x/ZORVEL";
    MenuItems items{t / "start", t / "zorel.svg", t / "help.html", t};
    // Exec: quoted first (backslash, dollar escaped inside the quotes), then
    // the string escaping doubles every backslash.
    EXPECT_EQ(programDesktopEntry(items),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Зорель-2\n"
              "Comment=Расчет земельных участков\n"
              "Exec=\"/home/u/Мои \\\\$программы \\\\\\\\x/ZORVEL/start\"\n"
              "Path=/home/u/Мои $программы \\\\x/ZORVEL\n"
              "Icon=/home/u/Мои $программы \\\\x/ZORVEL/zorel.svg\n"
              "Terminal=false\n");
    EXPECT_EQ(helpDesktopEntry(items),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Помощь по Зорель-2\n"
              "Exec=xdg-open \"/home/u/Мои \\\\$программы \\\\\\\\x/ZORVEL/help.html\"\n"
              "Path=/home/u/Мои $программы \\\\x/ZORVEL\n"
              "Icon=help-browser\n"
              "Terminal=false\n");
    // With an empty icon the program entry has no Icon line at all.
    items.icon.clear();
    EXPECT_EQ(programDesktopEntry(items).find("Icon="), std::string::npos);
}

TEST(MenuEntries, FolderAndMenuFile) {
    EXPECT_EQ(menuDirectoryEntry(), "[Desktop Entry]\n"
                                    "Type=Directory\n"
                                    "Name=Расчет земельных участков\n"
                                    "Icon=folder\n");
    EXPECT_EQ(menuFile(), "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                          " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
                          "<Menu>\n"
                          "  <Name>Applications</Name>\n"
                          "  <Menu>\n"
                          "    <Name>Расчет земельных участков</Name>\n"
                          "    <Directory>zorel2-land-plots.directory</Directory>\n"
                          "    <Include>\n"
                          "      <Filename>zorel2-start.desktop</Filename>\n"
                          "      <Filename>zorel2-help.desktop</Filename>\n"
                          "    </Include>\n"
                          "  </Menu>\n"
                          "</Menu>\n");
    // Entries for the program and help go to dataHome/applications, the folder entry to
    // dataHome/desktop-directories, and the menu to configHome/menus/applications-merged.
    auto p = menuFilePaths({"/d", "/c"});
    EXPECT_EQ(p.program, fs::path("/d/applications/zorel2-start.desktop"));
    EXPECT_EQ(p.help, fs::path("/d/applications/zorel2-help.desktop"));
    EXPECT_EQ(p.directory, fs::path("/d/desktop-directories/zorel2-land-plots.directory"));
    EXPECT_EQ(p.menu, fs::path("/c/menus/applications-merged/zorel2-land-plots.menu"));
}

namespace {

// Sets an environment variable for the life of the object.
class EnvVar {
public:
    // The old value is copied into a string, because a later setenv may invalidate the pointer
    // getenv returned. A null value unsets the variable.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Restores the saved value, or unsets the variable if it was not set before.
    ~EnvVar() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name's storage must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

// Unset, empty or relative values fall back to defaults under the given home, and absolute values
// are used as they are. Both EnvVars are destroyed at the end of each iteration, so every row
// starts from the original environment.
TEST(MenuEntries, XdgDirsFromEnvironment) {
    struct Row {
        const char* data;
        const char* config;
        fs::path dataHome, configHome;
    };
    const Row rows[] = {
        {nullptr, nullptr, "/h/.local/share", "/h/.config"},
        {"", "", "/h/.local/share", "/h/.config"},
        {"/x/data", "/x/conf", "/x/data", "/x/conf"},
        {"relative/data", "conf", "/h/.local/share", "/h/.config"},
    };
    for (const auto& r : rows) {
        EnvVar d("XDG_DATA_HOME", r.data);
        EnvVar c("XDG_CONFIG_HOME", r.config);
        auto x = XdgDirs::fromEnvironment("/h");
        EXPECT_EQ(x.dataHome, r.dataHome);
        EXPECT_EQ(x.configHome, r.configHome);
    }
}
