/*
 * Keeps the command table, the setting keys and the data files in function-local static containers
 * that registration calls fill and lookups search by name. registerAllCommands fills all three
 * once through the per-layer functions, and runCommand runs one command inside a database
 * transaction. Registering a command name or file name again replaces the earlier entry in place
 * and keeps its position.
 */
#include "session/Commands.h"

#include "data/Database.h"
#include "session/Session.h"

#include <algorithm>
#include <map>

namespace zorel::session {

namespace {
std::vector<CommandInfo>& registry() {
    static std::vector<CommandInfo> r;
    return r;
}
} // namespace

void registerCommand(CommandInfo info) {
    auto& r = registry();
    auto it = std::find_if(r.begin(), r.end(), [&](const CommandInfo& c) { return c.name == info.name; });
    if (it != r.end()) {
        *it = std::move(info);
    } else {
        r.push_back(std::move(info));
    }
}

// The result points into the registry vector, so it stays valid only until a later registration
// appends to that vector.
const CommandInfo* findCommand(const std::string& name) {
    for (const auto& c : registry()) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

const std::vector<CommandInfo>& allCommands() { return registry(); }

void registerAllCommands() {
    // installDataFiles calls this for every Session. The flag makes each call after the first
    // return at once, so the per-layer functions, which append, run only once.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    registerDataCommands();
    registerSurveyCommands();
    registerDrawingCommands();
    registerPlanCommands();
    registerReportCommands();
}

CmdStatus runCommand(Session& s, const CommandInfo& cmd, const std::vector<std::string>& args) {
    // The transaction lives until cmd.run returns or throws. runWithoutSession is not looked at
    // here.
    data::Transaction tx(*s.db);
    return cmd.run(s, args);
}

} // namespace zorel::session

namespace zorel::session {

namespace {
std::vector<std::pair<std::string, std::string>>& settingHelp() {
    static std::vector<std::pair<std::string, std::string>> v;
    return v;
}
std::map<std::string, SettingFn>& settingFns() {
    static std::map<std::string, SettingFn> m;
    return m;
}
std::vector<std::pair<std::string, DataFileFn>>& dataFiles() {
    static std::vector<std::pair<std::string, DataFileFn>> v;
    return v;
}
} // namespace

// A key registered again keeps its first help text and its place in the list, but its setter is
// replaced, so the last registration decides what the key does.
void registerSetting(const std::string& key, const std::string& help, SettingFn fn) {
    if (!settingFns().count(key)) {
        settingHelp().emplace_back(key, help);
    }
    settingFns()[key] = std::move(fn);
}

std::vector<std::pair<std::string, std::string>> allSettings() { return settingHelp(); }

// Returns false both for an unknown key and for a refused value; setCmd uses `known` to choose its
// message.
bool applySetting(Session& s, const std::string& key, const std::string& value, bool& known) {
    auto it = settingFns().find(key);
    known = it != settingFns().end();
    return known && it->second(s, value);
}

void registerDataFile(const std::string& fileName, DataFileFn make) {
    for (auto& [n, f] : dataFiles()) {
        if (n == fileName) {
            f = std::move(make);
            return;
        }
    }
    dataFiles().emplace_back(fileName, std::move(make));
}

const std::vector<std::pair<std::string, DataFileFn>>& allDataFiles() { return dataFiles(); }

} // namespace zorel::session
