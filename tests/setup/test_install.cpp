// Installing the program's directory: the copy, the rename of the installer,
// the menu entries, collisions and failures.
#include "setup/CopyDirectory.h"
#include "setup/Installer.h"

#include "SetupFixture.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace zorel;
using namespace zorel::setup;

namespace {

// Checks one complete install. The installer's own name, setup, must not appear in the target; its
// bytes are there as start, with the owner exec bit kept. Every other program file is copied
// unchanged. The four menu files must equal what the MenuEntries functions produce for paths
// inside the target.
void expectInstalledInto(const SetupFixture& f, const fs::path& target) {
    EXPECT_EQ(readFile(target / "zorel"), "program bytes");
    EXPECT_EQ(readFile(target / "start"), "program bytes");
    EXPECT_FALSE(fs::exists(target / "setup"));
    EXPECT_NE(fs::status(target / "start").permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(readFile(target / "zorel-cli"), "cli bytes");
    EXPECT_EQ(readFile(target / "rosa.ug"), "north arrow");
    EXPECT_EQ(readFile(target / "help.html"), "<html>help</html>");
    EXPECT_EQ(readFile(target / "templates" / "akt.frf"), "act template");
    auto paths = menuFilePaths(f.setting.xdg);
    MenuItems items{target / "start", target / "zorel.svg", target / "help.html", target};
    EXPECT_EQ(readFile(paths.program), programDesktopEntry(items));
    EXPECT_EQ(readFile(paths.help), helpDesktopEntry(items));
    EXPECT_EQ(readFile(paths.directory), menuDirectoryEntry());
    EXPECT_EQ(readFile(paths.menu), menuFile());
}

} // namespace

// targetFromText trims whitespace, drops trailing separators, resolves . and .., expands ~ to home
// and resolves relative text against cwd. "/" stays the root. Blank text gives an empty path,
// which install refuses.
TEST(Install, TargetTextNamesOneDirectoryWithOrWithoutTrailingSeparator) {
    const fs::path home = "/home/u", cwd = "/work";
    struct Row {
        const char* text;
        fs::path expected;
    };
    // The Cyrillic path with a space checks that non-ASCII text and inner spaces pass through as
    // they are.
    const Row rows[] = {
        {"/home/u/ZORVEL", "/home/u/ZORVEL"},
        {"/home/u/ZORVEL/", "/home/u/ZORVEL"},
        {"/home/u/ZORVEL//", "/home/u/ZORVEL"},
        {"  /home/u/ZORVEL/ \t", "/home/u/ZORVEL"},
        {"/home/u/./x/../ZORVEL", "/home/u/ZORVEL"},
        {"~/ZORVEL/", "/home/u/ZORVEL"},
        {"~", "/home/u"},
        {"ZORVEL/", "/work/ZORVEL"},
        {"/", "/"},
        {"/opt/Зорель 2/", "/opt/Зорель 2"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(targetFromText(r.text, home, cwd), r.expected) << "'" << r.text << "'";
    }
    EXPECT_EQ(defaultTarget(home), fs::path("/home/u/ZORVEL"));
}

TEST(Install, IntoTemporaryHomeWithAndWithoutTrailingSeparator) {
    // Each suffix gets a fresh fixture, so an earlier install cannot cause name collisions in a
    // later one.
    for (std::string suffix : {"", "/", "//"}) {
        SetupFixture f;
        fs::path target = defaultTarget(f.setting.home);
        RecordingUi ui;
        auto r = install(f.setting, target.string() + suffix, ui);
        EXPECT_EQ(r.outcome, InstallOutcome::Installed) << suffix;
        // A successful install shows no messages at all, not even a success note.
        EXPECT_TRUE(ui.messages().empty()) << suffix;
        EXPECT_EQ(r.target, target);
        EXPECT_EQ(r.program, target / "start");
        EXPECT_EQ(r.help, target / "help.html");
        expectInstalledInto(f, target);
    }
}

// Reinstalling over a target never overwrites anything. Each colliding item gets the next free
// name instead, and start already exists, so the new installer copy becomes start (2). The menu
// entries then point at this install's copies: start (2), zorel (2).svg and help (2).html.
TEST(Install, OverExistingInstallationRenamesCollidingCopies) {
    SetupFixture f;
    fs::path target = f.tmp.path / "home" / "ZORVEL";
    RecordingUi ui;
    ASSERT_EQ(install(f.setting, target.string(), ui).outcome, InstallOutcome::Installed);
    // The user's work since then: a table, and an edited north arrow.
    writeFile(target / "angle.DB", "user's points");
    writeFile(target / "rosa.ug", "edited arrow");

    auto r = install(f.setting, target.string() + "/", ui);
    ASSERT_EQ(r.outcome, InstallOutcome::Installed);
    EXPECT_TRUE(ui.messages().empty());
    // Nothing was overwritten.
    EXPECT_EQ(readFile(target / "angle.DB"), "user's points");
    EXPECT_EQ(readFile(target / "rosa.ug"), "edited arrow");
    EXPECT_EQ(readFile(target / "start"), "program bytes");
    // The new copies carry the next free names.
    EXPECT_EQ(readFile(target / "rosa (2).ug"), "north arrow");
    EXPECT_EQ(readFile(target / "zorel (2)"), "program bytes");
    EXPECT_EQ(readFile(target / "zorel-cli (2)"), "cli bytes");
    // A colliding folder is renamed as a whole; templates is not merged into the existing one.
    EXPECT_EQ(readFile(target / "templates (2)" / "akt.frf"), "act template");
    EXPECT_EQ(readFile(target / "start (2)"), "program bytes");
    EXPECT_FALSE(fs::exists(target / "setup"));
    // The menu starts what this installation made.
    EXPECT_EQ(r.program, target / "start (2)");
    EXPECT_EQ(r.help, target / "help (2).html");
    MenuItems items{target / "start (2)", target / "zorel (2).svg", target / "help (2).html",
                    target};
    EXPECT_EQ(readFile(menuFilePaths(f.setting.xdg).program), programDesktopEntry(items));
    EXPECT_EQ(readFile(menuFilePaths(f.setting.xdg).help), helpDesktopEntry(items));

    // A third time: the numbers go on.
    ASSERT_EQ(install(f.setting, target.string(), ui).outcome, InstallOutcome::Installed);
    EXPECT_EQ(readFile(target / "rosa (3).ug"), "north arrow");
    EXPECT_TRUE(fs::exists(target / "start (3)"));
}

// freeName returns a name that is not taken as it is. Otherwise it inserts " (n)", with n from 2,
// before the last extension only. a.txt and a (2).txt exist, so the answer is a (3).txt;
// arc.tar.gz gives arc.tar (2).gz. A leading dot, as in .hidden, does not count as an extension.
TEST(Install, FreeNameSchemeKeepsTheExtension) {
    TempDir t;
    for (const char* n : {"a.txt", "a (2).txt", "noext", ".hidden", "arc.tar.gz"}) {
        writeFile(t.path / n, "x");
    }
    struct Row {
        const char* name;
        const char* expected;
    };
    const Row rows[] = {
        {"new.txt", "new.txt"},     {"a.txt", "a (3).txt"},           {"noext", "noext (2)"},
        {".hidden", ".hidden (2)"}, {"arc.tar.gz", "arc.tar (2).gz"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(freeName(t.path, r.name), t.path / r.expected) << r.name;
    }
}

// Three 60-character folders and a folder of 100 characters plus a name put both paths past 200
// characters. The ASSERT_GT checks stop the test if the paths ever turn out shorter than that.
TEST(Install, PathsLongerThan127Characters) {
    // Both the program's directory and the target are far past 127 characters.
    std::string longName(60, 'd');
    std::string dist = longName + "/" + longName + "/" + longName + "/dist";
    SetupFixture f(dist);
    fs::path target = f.setting.home / longName / (std::string(100, 'z') + " Зорель") / "ZORVEL";
    ASSERT_GT(f.setting.source.string().size(), 200u);
    ASSERT_GT(target.string().size(), 200u);
    RecordingUi ui;
    auto r = install(f.setting, target.string() + "/", ui);
    EXPECT_EQ(r.outcome, InstallOutcome::Installed);
    EXPECT_TRUE(ui.messages().empty());
    expectInstalledInto(f, target);
}

// Blank text, the program directory itself, or any folder inside it gives BadTarget with one error
// message. The final checks show that nothing was created: neither templates/new nor the XDG data
// folder.
TEST(Install, UnusableTargetIsRefusedBeforeAnythingIsDone) {
    SetupFixture f;
    const fs::path src = f.setting.source;
    struct Row {
        std::string text, message;
    };
    const Row rows[] = {
        {"", "Не указан установочный путь"},
        {"  ", "Не указан установочный путь"},
        {src.string() + "/", "Установочный путь «" + src.string() +
                                 "» совпадает с папкой программы или находится внутри нее"},
        {src.string() + "/templates/new",
         "Установочный путь «" + src.string() +
             "/templates/new» совпадает с папкой программы или находится внутри нее"},
    };
    for (const auto& r : rows) {
        RecordingUi ui;
        EXPECT_EQ(install(f.setting, r.text, ui).outcome, InstallOutcome::BadTarget);
        ASSERT_EQ(ui.messages(), std::vector<std::string>{r.message});
        EXPECT_EQ(ui.entries[0].icon, MsgIcon::Error);
    }
    EXPECT_FALSE(fs::exists(src / "templates" / "new"));
    EXPECT_FALSE(fs::exists(f.setting.xdg.dataHome));
}

// Each row makes one step of the install fail. reason() takes the platform's text for the errno,
// so the expected message does not hard-code it. In these messages, \r separates the path part
// from the reason.
TEST(Install, FailedCopyIsReportedAndNoMenuEntriesAreMade) {
    auto reason = [](std::errc e) { return std::make_error_code(e).message(); };
    struct Row {
        const char* what;
        std::function<void(SetupFixture&, fs::path& target)> arrange;
        std::function<std::string(const SetupFixture&, const fs::path& target)> message;
    };
    const Row rows[] = {
        {"broken link in the program directory",
         [](SetupFixture& f, fs::path&) {
             // A symlink to a path that does not exist cannot be copied, and the copy fails with
             // no_such_file_or_directory.
             fs::create_symlink(f.tmp.path / "gone", f.setting.source / "broken");
         },
         [&](const SetupFixture& f, const fs::path& target) {
             return "Не удалось скопировать «" + (f.setting.source / "broken").string() + "» в «" +
                    target.string() + "»:\r" + reason(std::errc::no_such_file_or_directory);
         }},
        {"target under a file",
         [](SetupFixture& f, fs::path& target) {
             writeFile(f.setting.home / "file", "x");
             // A regular file in the middle of the target path makes the folder creation fail with
             // not_a_directory.
             target = f.setting.home / "file" / "ZORVEL";
         },
         [&](const SetupFixture&, const fs::path& target) {
             return "Не удалось создать папку «" + target.string() + "»:\r" +
                    reason(std::errc::not_a_directory);
         }},
        {"started under a name that is not in the directory",
         [](SetupFixture& f, fs::path&) { f.setting.installerName = "SETUP.EXE"; },
         [](const SetupFixture& f, const fs::path&) {
             // The installer copies itself under its own name, so an installerName that is missing
             // from the source directory is a failure.
             return "В папке программы «" + f.setting.source.string() + "» нет файла «SETUP.EXE»";
         }},
    };
    for (const auto& r : rows) {
        SetupFixture f;
        fs::path target = f.setting.home / "ZORVEL";
        // arrange may replace target, which is why target is passed by reference.
        r.arrange(f, target);
        RecordingUi ui;
        EXPECT_EQ(install(f.setting, target.string(), ui).outcome, InstallOutcome::Failed)
            << r.what;
        ASSERT_EQ(ui.messages(), std::vector<std::string>{r.message(f, target)}) << r.what;
        EXPECT_EQ(ui.entries[0].icon, MsgIcon::Error);
        auto paths = menuFilePaths(f.setting.xdg);
        // A failed install leaves none of the four menu files behind.
        for (const auto& p : {paths.program, paths.help, paths.directory, paths.menu}) {
            EXPECT_FALSE(fs::exists(p)) << r.what << ": " << p;
        }
    }
}

// A file named applications stands where the program entry's folder should be, so that entry
// cannot be written. The message names that entry's path, and the directory and menu files already
// written are removed again.
TEST(Install, MenuEntriesThatCannotBeWrittenAreReported) {
    SetupFixture f;
    // The applications folder is taken by a file.
    writeFile(f.setting.xdg.dataHome / "applications", "x");
    RecordingUi ui;
    auto r = install(f.setting, (f.setting.home / "ZORVEL").string(), ui);
    EXPECT_EQ(r.outcome, InstallOutcome::Failed);
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"Не удалось записать пункт меню «" +
                                       menuFilePaths(f.setting.xdg).program.string() + "»"});
    // What was written before the failure is taken back.
    auto paths = menuFilePaths(f.setting.xdg);
    EXPECT_FALSE(fs::exists(paths.directory));
    EXPECT_FALSE(fs::exists(paths.menu));
}
