/*
 * Opens the program's three tables over the data directory and links the header table to the Point
 * view by Nd and Nh. The program's own files are written first, through installDataFiles.
 * reopenTables closes and reopens the database while keeping the Point view's filter and the
 * current rows.
 */
#include "session/Session.h"

#include "session/Commands.h"

#include <fstream>

namespace zorel::session {

Session::Session(std::filesystem::path dir, UiServices& u) : dataDir(std::move(dir)), ui(u) {
    // This also creates the directory, which must happen before the database opens in it.
    installDataFiles(dataDir);
    db = std::make_unique<data::Database>(dataDir);
    refs = db->openTable(data::referenceTableDef());
    points = db->openTable(data::pointTableDef());
    headers = db->openTable(data::headerTableDef());
    headers->setMasterLink(points.get(), {"Nd", "Nh"});
    points->setFilter("");
    refs->setFilter("");
}

Session::~Session() = default;

void Session::reopenTables() {
    points->refresh();
    headers->refresh();
    refs->refresh();
    // The filter and row ids are taken after the refresh and put back after the reopen. The
    // reference table returns to the empty filter, that is, unfiltered.
    std::string pf = points->filter();
    std::int64_t pr = points->currentRowId();
    std::int64_t rr = refs->currentRowId();
    db->reopen();
    points->setFilter(pf);
    points->gotoRowId(pr);
    refs->setFilter("");
    refs->gotoRowId(rr);
    headers->invalidate();
}

void installDataFiles(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Registration fills the list of data files that the loop below reads.
    registerAllCommands();
    for (const auto& [name, make] : allDataFiles()) {
        auto path = dir / name;
        // Existing files are never overwritten. Filesystem errors are collected in ec and not
        // reported.
        if (std::filesystem::exists(path, ec)) {
            continue;
        }
        std::string bytes = make();
        // Bytes go to "name.tmp" first and are renamed only after a successful write, so a failed
        // write never takes the final name.
        auto tmp = path;
        tmp += ".tmp";
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                continue;
            }
        }
        std::filesystem::rename(tmp, path, ec);
    }
}

} // namespace zorel::session
