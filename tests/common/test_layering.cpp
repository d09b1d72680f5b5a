// Keeps the layers honest: the computational core must not include Qt
// Widgets, and the table layer and the survey computations no Qt at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

// The tree to scan is taken from ZOREL_SOURCE_DIR, or from the current directory when that
// variable is not set.
static std::string sourceDir() {
    const char* d = std::getenv("ZOREL_SOURCE_DIR");
    return d ? d : ".";
}

// Scans each .h and .cpp file under the folder, at any depth, and returns "path: line" for every
// matching line. A folder that does not exist gives an empty list, so its check passes.
static std::vector<std::string> offenders(const std::string& folder, const std::regex& forbidden) {
    std::vector<std::string> out;
    fs::path root = fs::path(sourceDir()) / folder;
    if (!fs::exists(root)) {
        return out;
    }
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) {
            continue;
        }
        auto ext = e.path().extension().string();
        if (ext != ".h" && ext != ".cpp") {
            continue;
        }
        std::ifstream in(e.path());
        std::string line;
        while (std::getline(in, line)) {
            if (std::regex_search(line, forbidden)) {
                out.push_back(e.path().string() + ": " + line);
            }
        }
    }
    return out;
}

TEST(Layering, CoreHasNoWidgets) {
    // Matches include lines with angle brackets or quotes for these widget headers; the \b accepts
    // <QLabel> but not <QLabelX>.
    std::regex widgets(R"(#\s*include\s*[<"](QtWidgets|QWidget|QApplication|QDialog|QMainWindow|QMessageBox|QPushButton|QLabel)\b)");
    for (const char* folder : {"common", "data", "survey", "drawing", "plan", "reports", "setup", "session"}) {
        auto bad = offenders(folder, widgets);
        EXPECT_TRUE(bad.empty()) << folder << ": " << (bad.empty() ? "" : bad.front());
    }
}

TEST(Layering, TablesAndSurveyHaveNoQt) {
    // Any include of a header that starts with Q followed by letters, which also covers module
    // headers such as QtCore.
    std::regex qt(R"(#\s*include\s*[<"]Q[A-Za-z]+)");
    for (const char* folder : {"common", "data", "survey"}) {
        auto bad = offenders(folder, qt);
        EXPECT_TRUE(bad.empty()) << folder << ": " << (bad.empty() ? "" : bad.front());
    }
}
