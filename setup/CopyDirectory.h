#pragma once
// Copies the program's directory into the target directory without ever
// overwriting: an entry whose name is taken in the target gets the first free
// name of the form "name (2).ext", "name (3).ext", ... (the number goes before
// the last extension; a name without one gets it at the end: "start (2)").
#include "common/Ui.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zorel::setup {

// The first name of the scheme above that does not exist in dir.
std::filesystem::path freeName(const std::filesystem::path& dir, const std::string& name);

struct CopiedEntry {
    std::string sourceName;              // file name in the source directory
    std::filesystem::path installedPath; // where the copy went (maybe renamed)
};

// Copies every entry of source (files, and directories with their contents)
// into target, creating target when missing; entries in name order. Calls
// ui.processEvents() once per entry. Entries that are neither files nor
// directories (sockets, pipes) are left out. Throws InstallError, naming the
// entry, at the first entry that cannot be copied; its partial copy is
// removed, the entries copied before it stay.
std::vector<CopiedEntry> copyDirectoryEntries(const std::filesystem::path& source,
                                              const std::filesystem::path& target, UiServices& ui);

} // namespace zorel::setup
