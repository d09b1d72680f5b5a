// The installer logic is plain C++: no Qt header in setup/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

// Walks every file under the setup directory of the source tree, found through ZOREL_SOURCE_DIR or
// else the current directory, and reports each line that includes a header whose name starts with
// Q.
TEST(SetupLayering, InstallerLogicHasNoQt) {
    const char* src = std::getenv("ZOREL_SOURCE_DIR");
    fs::path root = fs::path(src ? src : ".") / "setup";
    ASSERT_TRUE(fs::exists(root));
    // Allows spaces around the hash and before the name, and either bracket or quote, so both
    // <QString> and "QFoo.h" are caught.
    std::regex qt(R"(#\s*include\s*[<"]Q[A-Za-z]*)");
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::ifstream in(e.path());
        std::string line;
        while (std::getline(in, line)) {
            EXPECT_FALSE(std::regex_search(line, qt)) << e.path() << ": " << line;
        }
    }
}
