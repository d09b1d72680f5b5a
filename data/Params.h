#pragma once
// The parameters of the run (orientation, sheet format, calculation type) and
// the report data texts. The parameters are not stored between runs; four of
// the report texts live in od.ini (code page 1251, CR LF), the others in the
// traverse header.
#include <filesystem>
#include <string>

namespace zorel {
class UiServices;
}

namespace zorel::data {

struct Params {
    bool vertical = true;   // "Вертикальная" (else "Горизонтальная")
    bool a3 = false;        // "A3" (else "A4")
    bool useInitial = false; // "Использовать исходные данные"
    std::string leading;    // "Ведущий контур:", empty = points with no contour
};

struct ReportData {
    std::string compiledBy;       // "Составил:"            od.ini line 1
    std::string committee;        // "Название земельного комитета:" line 2
    std::string approverPosition; // "Должность"            line 3
    std::string approverName;     // "Фамилия и инициалы"   line 4
};

// Reads od.ini from dataDir. When the file cannot be opened or has fewer than
// four lines: the message "Файл: <dir>od.ini не найден!" (information icon)
// and all four texts empty. A fifth line and beyond is ignored.
void readOdIni(const std::filesystem::path& dataDir, ReportData& rd, UiServices& ui);

// Writes the four texts as four lines. On failure the message
// "Файл: <dir> od.ini не найден!" (information icon).
void writeOdIni(const std::filesystem::path& dataDir, const ReportData& rd, UiServices& ui);

// The data directory as the program shows it in messages: with a trailing
// separator.
std::string dirWithSeparator(const std::filesystem::path& dir);

} // namespace zorel::data
