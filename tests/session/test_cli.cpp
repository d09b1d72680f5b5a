/*
 * Drives the zorel-cli executable as a child process through the shell, then checks its exit
 * status, its standard output and the files it leaves in a temporary data directory. cli() builds
 * one command line from the path in the ZOREL_CLI macro and the single-quoted arguments, drops
 * standard error, reads all of standard output, and turns the wait status into an exit code. The
 * tests check four things: an import is all-or-nothing, usage errors exit with 2, a table file in
 * a foreign format is left byte-for-byte intact, and a missing od.ini is a printed message rather
 * than a failure.
 */
#include "data/Database.h"
#include "data/Schema.h"
#include "data/Table.h"
#include "../data/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace {

// A status of -1 means the child did not exit normally, for example because a signal killed it, so
// it never equals the 0 or 2 the tests expect.
struct CliRun {
    int status = -1;
    std::string out;
};

// Runs zorel-cli with the arguments (each quoted for the shell) and returns
// its exit status and standard output.
CliRun cli(const std::vector<std::string>& args) {
    // The program path is quoted too, so a build directory with spaces in its name still works.
    std::string cmd = std::string("'") + ZOREL_CLI + "'";
    for (const auto& a : args) {
        std::string q;
        // A single-quoted shell word cannot contain a quote, so each ' becomes '\'' (close the
        // quote, add an escaped quote, reopen); for example it's is passed as 'it'\''s'.
        for (char c : a) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        cmd += " '" + q + "'";
    }
    // Standard error is discarded so that out holds only standard output, which the od.ini test
    // compares exactly.
    cmd += " 2>/dev/null";
    CliRun r;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int st = pclose(p);
    // WIFEXITED is false for a child killed by a signal, and that case maps to -1.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Binary mode writes each byte as given, so the CSV line ends stay exactly \n.
void write(const std::filesystem::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

// Row 103 in bad.csv is valid and row 104 is not. The failed import exits with 2, and the export
// still holds only 101 and 102, so none of the bad file was stored. Values come back as they were
// typed, e.g. 5400300 with no decimals.
TEST(Cli, ImportIsAllOrNothingAndExportsWhatWasStored) {
    TempDir d;
    auto data = d.path / "data";
    write(d.path / "kroki.csv", "Name,X,Y\n101,5400100.125,2300200.5\n102,5400300,2300400.25\n");
    write(d.path / "bad.csv", "Name,X,Y\n103,1,2\n104,abc,3\n");
    CliRun ok = cli({"--data", data.string(), "import", "kroki", (d.path / "kroki.csv").string()});
    EXPECT_EQ(ok.status, 0);
    CliRun bad = cli({"--data", data.string(), "import", "kroki", (d.path / "bad.csv").string()});
    EXPECT_EQ(bad.status, 2);
    CliRun ex = cli({"--data", data.string(), "export", "kroki", (d.path / "out.csv").string()});
    EXPECT_EQ(ex.status, 0);
    std::ifstream in(d.path / "out.csv");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "Name,X,Y\n101,5400100.125,2300200.5\n102,5400300,2300400.25\n");
}

TEST(Cli, UsageErrorsExitWithTwo) {
    TempDir d;
    EXPECT_EQ(cli({"--data", d.path.string(), "no-such-command"}).status, 2);
    EXPECT_EQ(cli({"--data", d.path.string(), "import", "kroki"}).status, 2);
    EXPECT_EQ(cli({"--data", d.path.string(), "import", "nosuchtable", "x.csv"}).status, 2);
    EXPECT_EQ(cli({"--data", d.path.string(), "set", "nosuchkey=1"}).status, 2);
    EXPECT_EQ(cli({}).status, 2);
}

// angle.DB is not in the table format. Export must fail with 2 and must not rewrite or repair the
// file.
TEST(Cli, ForeignTableFileIsAStorageFailure) {
    TempDir d;
    write(d.path / "angle.DB", "not a table of ours, but somebody's file");
    CliRun r = cli({"--data", d.path.string(), "export", "angle", (d.path / "x.csv").string()});
    EXPECT_EQ(r.status, 2);
    std::ifstream in(d.path / "angle.DB");
    std::string back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(back, "not a table of ours, but somebody's file");
}

// A missing od.ini is not an error. The export exits with 0 and prints the message with the data
// directory's path, followed by an empty line.
TEST(Cli, MissingOdIniIsReportedAsAMessageWithAnEmptyLine) {
    TempDir d;
    CliRun r = cli({"--data", d.path.string(), "export", "kroki", (d.path / "k.csv").string()});
    EXPECT_EQ(r.status, 0);
    std::string dir = d.path.string() + "/";
    EXPECT_EQ(r.out, "Файл: " + dir + "od.ini не найден!\n\n");
}

} // namespace
