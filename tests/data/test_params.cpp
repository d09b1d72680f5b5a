/*
 * Checks the od.ini parameters file. readOdIni fills the four ReportData texts from the first four
 * lines, read in code page 1251. A short or absent file is reported through the Ui as one
 * information message, and the texts are emptied. writeOdIni writes the four texts back and
 * reports its own failure message.
 */
#include "common/Cp1251.h"
#include "common/Ui.h"
#include "data/Params.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace zorel;
using namespace zorel::data;

static void writeBytes(const std::filesystem::path& p, const std::string& b) {
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the caller reads the file.
    std::ofstream(p, std::ios::binary) << b;
}

static std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    // The extra parentheses around the first iterator stop this from parsing as a function
    // declaration.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(OdIni, ReadsFourLinesInCodePage1251AndIgnoresTheRest) {
    TempDir d;
    writeBytes(d.path / "od.ini", utf8ToCp1251("Иванов И.И.\r\nКомитет a=b\r\nГлава\r\nПетров П.П.\r\nлишняя\r\n"));
    RecordingUi ui;
    ReportData rd;
    readOdIni(d.path, rd, ui);
    EXPECT_TRUE(ui.entries.empty());
    EXPECT_EQ(rd.compiledBy, "Иванов И.И.");
    EXPECT_EQ(rd.committee, "Комитет a=b");
    EXPECT_EQ(rd.approverPosition, "Глава");
    EXPECT_EQ(rd.approverName, "Петров П.П.");
    // Writing back drops the fifth line, because only the four texts are kept.
    writeOdIni(d.path, rd, ui);
    EXPECT_EQ(readBytes(d.path / "od.ini"),
              utf8ToCp1251("Иванов И.И.\r\nКомитет a=b\r\nГлава\r\nПетров П.П.\r\n"));
}

TEST(OdIni, ShortOrMissingFileGivesTheMessageAndEmptyTexts) {
    TempDir d;
    writeBytes(d.path / "od.ini", "one\r\ntwo\r\n");
    RecordingUi ui;
    // The texts start out non-empty to show that a failed read clears them.
    ReportData rd{"x", "y", "z", "w"};
    readOdIni(d.path, rd, ui);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], "Файл: " + dirWithSeparator(d.path) + "od.ini не найден!");
    EXPECT_EQ(ui.entries[0].icon, MsgIcon::Information);
    EXPECT_TRUE(rd.compiledBy.empty() && rd.committee.empty() && rd.approverPosition.empty() &&
                rd.approverName.empty());
    std::filesystem::remove(d.path / "od.ini");
    ui.clear();
    readOdIni(d.path, rd, ui);
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST(OdIni, WriteFailureShowsItsMessage) {
    TempDir d;
    RecordingUi ui;
    writeOdIni(d.path / "missing-dir", ReportData{}, ui);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], "Файл: " + dirWithSeparator(d.path / "missing-dir") + " od.ini не найден!");
}
