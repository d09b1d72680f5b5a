#pragma once
// The command table shared by zorel-cli and the window: each command runs on
// a Session inside one transaction.
#include <functional>
#include <utility>
#include <string>
#include <vector>

namespace zorel::session {

struct Session;

enum class CmdStatus {
    Completed,      // ran to its end
    StoppedOnInput, // stopped on a message about the user's input
};

using CommandFn = std::function<CmdStatus(Session&, const std::vector<std::string>& args)>;

struct CommandInfo {
    std::string name;
    int minArgs = 0;
    int maxArgs = 0;
    std::string usage; // "move-point P Q L [D M S] [NEW]"
    std::string help;  // one line, Russian or English for the shell user
    CommandFn run;
    // Set instead of `run` for commands that need no tables (render, dump).
    std::function<CmdStatus(const std::vector<std::string>& args)> runWithoutSession{};
};

void registerCommand(CommandInfo info);
const CommandInfo* findCommand(const std::string& name);
const std::vector<CommandInfo>& allCommands();

// Registers every command of the program (called once by each front end).
void registerAllCommands();

// Runs one command inside a transaction of the session's database: committed
// when it returns (also when it stopped on a message), rolled back when it
// throws.
CmdStatus runCommand(Session& s, const CommandInfo& cmd, const std::vector<std::string>& args);

// Per-layer registration, each in its own file.
void registerDataCommands();
void registerSurveyCommands();
void registerDrawingCommands();
void registerPlanCommands();
void registerReportCommands();

// Settings of `set KEY=VALUE`: each layer registers the keys it owns. The
// setter returns false when the value is not acceptable.
using SettingFn = std::function<bool(Session&, const std::string& value)>;
void registerSetting(const std::string& key, const std::string& help, SettingFn fn);
std::vector<std::pair<std::string, std::string>> allSettings(); // key, help
// Applies one setting; `known` tells whether the key exists.
bool applySetting(Session& s, const std::string& key, const std::string& value, bool& known);

// Files the program writes into a data directory that lacks them (north
// arrow, report templates, help): name and a function that makes the bytes.
using DataFileFn = std::function<std::string()>;
void registerDataFile(const std::string& fileName, DataFileFn make);
const std::vector<std::pair<std::string, DataFileFn>>& allDataFiles();

// Chooses case and traverse as the toolbar fields do (the CLI's --case and
// --traverse). Implemented with the editor logic.
void selectTraverse(Session& s, const std::string& caseText, const std::string& traverseText);

} // namespace zorel::session
