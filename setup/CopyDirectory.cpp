/*
 * Copies the program directory's entries into a target directory without overwriting anything
 * there. copyDirectoryEntries first lists and sorts the source entries, then creates the target.
 * For each entry it picks a name with freeName, which tests names through taken, and copies the
 * file or the directory tree. Any failure throws InstallError built by copyFailed; for a failed
 * copy, the partial copy is removed first.
 */
#include "setup/CopyDirectory.h"

#include "setup/InstallError.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace zorel::setup {

namespace {

std::string quoted(const fs::path& p) {
    return "«" + p.string() + "»";
}

InstallError copyFailed(const fs::path& from, const fs::path& to, const std::error_code& ec) {
    return InstallError("Не удалось скопировать " + quoted(from) + " в " + quoted(to) + ":\r" +
                        ec.message());
}

// symlink_status is used so that a dangling link in the target still counts as taken; when the
// status cannot be read, exists() of the returned status is false and the name counts as free.
bool taken(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

} // namespace

fs::path freeName(const fs::path& dir, const std::string& name) {
    fs::path first = dir / name;
    if (!taken(first)) {
        return first;
    }
    fs::path n(name);
    std::string stem = n.stem().string();
    std::string ext = n.extension().string();
    // For "plan.txt" taken, the loop tries "plan (2).txt", then "plan (3).txt"; for "data.tar.gz"
    // the stem is "data.tar", so the number lands before ".gz". k has no upper bound; the loop
    // ends only at a free name.
    for (unsigned k = 2;; ++k) {
        fs::path candidate = dir / (stem + " (" + std::to_string(k) + ")" + ext);
        if (!taken(candidate)) {
            return candidate;
        }
    }
}

std::vector<CopiedEntry> copyDirectoryEntries(const fs::path& source, const fs::path& target,
                                              UiServices& ui) {
    std::error_code ec;
    std::vector<fs::path> entries;
    // All entries are listed before anything is copied, so an unreadable source fails before the
    // target is touched.
    for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
        entries.push_back(it->path());
    }
    if (ec) {
        throw InstallError("Не удалось прочитать папку программы " + quoted(source) + ":\r" +
                           ec.message());
    }
    std::sort(entries.begin(), entries.end());

    // create_directories reports no error for an existing directory; the is_directory test catches
    // a target that exists as something else.
    fs::create_directories(target, ec);
    if (ec || !fs::is_directory(target)) {
        throw InstallError(
            "Не удалось создать папку " + quoted(target) + ":\r" +
            (ec ? ec.message() : std::make_error_code(std::errc::not_a_directory).message()));
    }

    std::vector<CopiedEntry> copied;
    for (const auto& from : entries) {
        ui.processEvents();
        // Links are followed: the copy gets what they point to. A broken link
        // cannot be copied and fails like any other unreadable entry.
        auto st = fs::status(from, ec);
        if (ec) {
            throw copyFailed(from, target, ec);
        }
        bool isDir = fs::is_directory(st);
        // Sockets, pipes and device files are skipped silently and get no CopiedEntry.
        if (!isDir && !fs::is_regular_file(st)) {
            continue;
        }
        // The free name is looked up per entry, so files copied earlier in this run also count as
        // taken.
        fs::path to = freeName(target, from.filename().string());
        if (isDir) {
            fs::copy(from, to, fs::copy_options::recursive, ec);
        } else {
            fs::copy_file(from, to, fs::copy_options::none, ec);
        }
        if (ec) {
            std::error_code ignored;
            fs::remove_all(to, ignored); // the name was free, so what is there is our partial copy
            throw copyFailed(from, to, ec);
        }
        copied.push_back({from.filename().string(), to});
    }
    return copied;
}

} // namespace zorel::setup
