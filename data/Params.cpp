/*
 * Reads and writes the four report texts kept in od.ini in the data directory. It converts between
 * the program's UTF-8 strings and the file's code page 1251 with CR LF line ends. Both directions
 * report trouble through UiServices::message instead of throwing. Both build the directory part of
 * that message with dirWithSeparator.
 */
#include "data/Params.h"

#include "common/Cp1251.h"
#include "common/Ui.h"

#include <fstream>
#include <sstream>

namespace zorel::data {

// Appends '/' unless the text already ends in one, so "/home/x" becomes "/home/x/" and an empty
// path becomes "/".
std::string dirWithSeparator(const std::filesystem::path& dir) {
    std::string s = dir.string();
    if (s.empty() || s.back() != '/') {
        s.push_back('/');
    }
    return s;
}

void readOdIni(const std::filesystem::path& dataDir, ReportData& rd, UiServices& ui) {
    std::ifstream in(dataDir / "od.ini", std::ios::binary);
    std::string lines[4];
    bool ok = static_cast<bool>(in);
    // Stops at the first missing line, so a file of three lines is a failure just like a missing
    // file.
    for (int i = 0; ok && i < 4; ++i) {
        if (!std::getline(in, lines[i])) {
            ok = false;
            break;
        }
        // getline splits on LF only, so lines with CR LF ends keep a trailing CR until it is
        // removed here.
        if (!lines[i].empty() && lines[i].back() == '\r') {
            lines[i].pop_back();
        }
        lines[i] = cp1251ToUtf8(lines[i]);
    }
    if (!ok) {
        ui.message("Файл: " + dirWithSeparator(dataDir) + "od.ini не найден!", MsgIcon::Information);
        // Clears all four texts so that no value from an earlier read survives a failed one.
        rd = ReportData{};
        return;
    }
    rd.compiledBy = lines[0];
    rd.committee = lines[1];
    rd.approverPosition = lines[2];
    rd.approverName = lines[3];
}

void writeOdIni(const std::filesystem::path& dataDir, const ReportData& rd, UiServices& ui) {
    std::string bytes;
    for (const std::string* s : {&rd.compiledBy, &rd.committee, &rd.approverPosition, &rd.approverName}) {
        // A line break inside a value would shift the lines that follow it.
        std::string one;
        for (char c : *s) {
            one.push_back(c == '\r' || c == '\n' ? ' ' : c);
        }
        bytes += utf8ToCp1251(one) + "\r\n";
    }
    // Writing to a sibling .tmp file and renaming it over od.ini means a failed write leaves the
    // old file whole.
    const auto path = dataDir / "od.ini";
    auto tmp = path;
    tmp += ".tmp";
    bool ok = false;
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        ok = static_cast<bool>(out);
    }
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(tmp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        // Deletes the leftover temporary file; the error code is reused here and the outcome of
        // the removal is not checked.
        std::filesystem::remove(tmp, ec);
        ui.message("Файл: " + dirWithSeparator(dataDir) + " od.ini не найден!", MsgIcon::Information);
    }
}

} // namespace zorel::data
