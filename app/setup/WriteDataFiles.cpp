// zorel-datafiles DIR: writes the program's own files (north arrow, report
// templates, help) into DIR where they are missing. The install rule uses it
// to lay out the program's directory; nothing else, no tables, is written.
#include "app/help/Help.h"
#include "session/Session.h"

#include <exception>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: zorel-datafiles DIR\n";
        return 2;
    }
    try {
        // The help page is the window program's own file; the rest come with
        // the commands.
        zorel::app::registerHelpFile();
        zorel::session::installDataFiles(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "zorel-datafiles: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
