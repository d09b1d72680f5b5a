/*
 * Turns the installer's start context and the typed target text into an installation.
 * InstallSetting::fromStart gathers cwd, home, the source directory and the installer's name from
 * this process. install resolves the target with targetFromText and rejects an empty target or one
 * inside the source. It then copies the source, renames the installer's copy to a free start name
 * and writes the menu entries. An InstallError from those steps becomes a Failed outcome with its
 * text shown, and files already copied stay in the target.
 */
#include "setup/Installer.h"

#include "setup/CopyDirectory.h"
#include "setup/InstallError.h"
#include "setup/StartName.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace zorel::setup {

namespace {

std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

// Example: source /opt/z with inner /opt/z/sub gives "sub" (within), inner /opt/z itself gives "."
// (within), inner /opt/zz gives "../zz" (not within); paths on different roots give an empty
// relative path and count as outside.
bool isWithin(const fs::path& inner, const fs::path& outer) {
    std::error_code ec;
    fs::path a = fs::weakly_canonical(inner, ec);
    fs::path b = fs::weakly_canonical(outer, ec);
    if (ec) {
        return false;
    }
    auto rel = a.lexically_relative(b);
    return !rel.empty() && *rel.begin() != "..";
}

// The installed copy of the source entry `name`, or an empty path.
fs::path installedCopy(const std::vector<CopiedEntry>& copied, const std::string& name) {
    for (const auto& c : copied) {
        if (c.sourceName == name) {
            return c.installedPath;
        }
    }
    return {};
}

} // namespace

InstallSetting InstallSetting::fromStart(std::string_view argv0) {
    InstallSetting s;
    std::error_code ec;
    // On failure current_path returns an empty path, and a missing or empty HOME then falls back
    // to that cwd.
    s.cwd = fs::current_path(ec);
    s.home = envOr("HOME", s.cwd.string());
    s.source = programDirectory(argv0, envOr("PATH", ""), s.cwd);
    s.installerName = programFileName(argv0);
    s.xdg = XdgDirs::fromEnvironment(s.home);
    return s;
}

fs::path defaultTarget(const fs::path& home) {
    return home / "ZORVEL";
}

fs::path targetFromText(std::string_view text, const fs::path& home, const fs::path& cwd) {
    const char* blanks = " \t\r\n";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // Trims both ends, e.g. "  ~/inst/ " becomes "~/inst/".
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    fs::path p;
    if (text == "~" || text.starts_with("~/")) {
        // "~" alone takes substr(1), which is empty, giving home with a trailing separator; "~/x"
        // gives home/x. For other text, an absolute path replaces cwd under operator/.
        p = home / fs::path(text.substr(std::min<std::size_t>(2, text.size())));
    } else {
        p = cwd / fs::path(text);
    }
    p = p.lexically_normal();
    // lexically_normal keeps a trailing separator ("/a/b/" stays so, with an empty filename); this
    // strips it down to "/a/b" but leaves a bare root "/" alone.
    while (!p.has_filename() && p != p.root_path()) {
        p = p.parent_path();
    }
    return p;
}

InstallResult install(const InstallSetting& setting, std::string_view targetText, UiServices& ui) {
    InstallResult r;
    r.target = targetFromText(targetText, setting.home, setting.cwd);
    if (r.target.empty()) {
        r.outcome = InstallOutcome::BadTarget;
        ui.message("Не указан установочный путь", MsgIcon::Error);
        return r;
    }
    // Checked before copying, since copying the source into itself would copy the growing copy
    // too.
    if (isWithin(r.target, setting.source)) {
        r.outcome = InstallOutcome::BadTarget;
        ui.message("Установочный путь «" + r.target.string() +
                       "» совпадает с папкой программы или находится внутри нее",
                   MsgIcon::Error);
        return r;
    }
    try {
        auto copied = copyDirectoryEntries(setting.source, r.target, ui);

        // Looked up by source name because the copy may have been renamed on collision.
        fs::path installer = installedCopy(copied, setting.installerName);
        if (installer.empty()) {
            throw InstallError("В папке программы «" + setting.source.string() + "» нет файла «" +
                               setting.installerName + "»");
        }
        // Chosen after copying, so the copied files count: if the source holds a "start", it was
        // copied as "start" and the installer becomes "start (2)".
        r.program = freeName(r.target, kStartName);
        std::error_code ec;
        fs::rename(installer, r.program, ec);
        if (ec) {
            throw InstallError("Не удалось переименовать «" + installer.string() + "» в «" +
                               r.program.string() + "»:\r" + ec.message());
        }

        fs::path help = installedCopy(copied, kHelpFileName);
        // Without a copied help file the entry still names target/help.html.
        r.help = help.empty() ? r.target / kHelpFileName : help;
        writeMenuEntries({r.program, installedCopy(copied, kIconFileName), r.help, r.target},
                         setting.xdg);
    } catch (const InstallError& e) {
        r.outcome = InstallOutcome::Failed;
        ui.message(e.what(), MsgIcon::Error);
        return r;
    }
    r.outcome = InstallOutcome::Installed;
    return r;
}

} // namespace zorel::setup
