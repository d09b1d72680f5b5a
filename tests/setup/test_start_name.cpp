// The start-up name choice and the directory the program was started from.
#include "setup/StartName.h"

#include "../data/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using namespace zorel::setup;

// Only the last path component counts, and it must equal setup or setup.exe in any letter case; a
// longer name, another extension, a trailing space, the empty name and the root all give false.
TEST(StartName, InstallerNamesInAnyLetterCase) {
    struct Row {
        const char* argv0;
        bool installer;
    };
    const Row rows[] = {
        {"SETUP.EXE", true},
        {"setup.exe", true},
        {"Setup.Exe", true},
        {"setup", true},
        {"SETUP", true},
        {"./setup", true},
        {"/opt/zorel 2/SeTuP", true},
        {"/home/u/ZORVEL/setup.exe", true},
        {"zorel", false},
        {"start", false},
        {"/opt/setup/zorel", false}, // a directory named setup does not count
        {"setup.sh", false},
        {"setup.exe.bak", false},
        {"xsetup", false},
        {"setup ", false},
        {"", false},
        {"/", false},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(isInstallerName(r.argv0), r.installer) << "argv0 = '" << r.argv0 << "'";
    }
}

TEST(StartName, ProgramDirectoryFromTheNameItWasStartedUnder) {
    TempDir t;
    fs::create_directories(t.path / "bin");
    fs::create_directories(t.path / "dist");
    {
        // The inner block closes both streams, so the files are on disk before their permissions
        // and the link are set.
        std::ofstream(t.path / "dist" / "setup") << "#!/bin/sh\n";
        std::ofstream(t.path / "bin" / "notexec") << "x";
    }
    // Only dist/setup gets execute permission; bin/notexec keeps the permissions it was created
    // with, which is why the search passes over it.
    fs::permissions(t.path / "dist" / "setup", fs::perms::owner_all);
    // A symbolic link elsewhere is not resolved: its own directory counts.
    fs::create_symlink(t.path / "dist" / "setup", t.path / "bin" / "setup");

    struct Row {
        std::string argv0, path;
        fs::path cwd, expected;
    };
    // Each row gives argv0, a colon-separated search list, the working directory and the expected
    // result. A name with a slash is taken against the working directory. A bare name is looked
    // for along the list and the first hit wins. When nothing is found, the working directory is
    // returned.
    const Row rows[] = {
        {(t.path / "dist" / "setup").string(), "", "/", t.path / "dist"},
        {"./setup", "", t.path / "dist", t.path / "dist"},
        {"../dist/./setup", "", t.path / "bin", t.path / "dist"},
        {(t.path / "bin" / "setup").string(), "", "/", t.path / "bin"},
        {"setup", "/nonexistent:" + (t.path / "bin").string(), "/", t.path / "bin"},
        {"setup", (t.path / "dist").string() + ":" + (t.path / "bin").string(), "/",
         t.path / "dist"},
        {"setup", "/nonexistent:", t.path / "dist", t.path / "dist"}, // empty entry: cwd
        {"notexec", (t.path / "bin").string(), "/tmp", "/tmp"},       // not found: cwd
    };
    for (const auto& r : rows) {
        // Paths compare element by element, so the ../dist/./setup row passes only if the dot and
        // dot-dot segments are removed from the result.
        EXPECT_EQ(programDirectory(r.argv0, r.path, r.cwd), r.expected) << r.argv0 << " " << r.path;
    }
}
