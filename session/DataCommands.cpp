// Commands of the table layer: import and export of tables as CSV, and the
// generic `set KEY=VALUE` through which every layer's settings are reached.
#include "common/Errors.h"
#include "data/Csv.h"
#include "data/Schema.h"
#include "session/Commands.h"
#include "session/Session.h"

namespace zorel::session {

namespace {

// Looks the name up among the known table definitions and throws ZorelError naming it when there
// is none.
const data::TableDef& tableArg(const std::string& name) {
    const data::TableDef* def = data::findTableDef(name);
    if (!def) {
        throw ZorelError("Неизвестная таблица: " + name);
    }
    return *def;
}

CmdStatus importCmd(Session& s, const std::vector<std::string>& a) {
    const auto& def = tableArg(a[0]);
    data::importCsv(*s.db, def, a[1]);
    // After the rows are appended, the Point view and the reference table are refreshed and the
    // header detail is invalidated, so that all three read the new rows.
    s.points->refresh();
    s.refs->refresh();
    s.headers->invalidate();
    return CmdStatus::Completed;
}

CmdStatus exportCmd(Session& s, const std::vector<std::string>& a) {
    data::exportCsv(*s.db, tableArg(a[0]), a[1]);
    return CmdStatus::Completed;
}

CmdStatus setCmd(Session& s, const std::vector<std::string>& a) {
    const std::string& kv = a[0];
    // Splits at the first '=': "a=b=c" gives key "a" and value "b=c", and "=x" gives the empty
    // key, which is reported as unknown.
    auto eq = kv.find('=');
    if (eq == std::string::npos) {
        throw ZorelError("Ожидалось KEY=VALUE: " + kv);
    }
    bool known = false;
    std::string key = kv.substr(0, eq);
    if (!applySetting(s, key, kv.substr(eq + 1), known)) {
        throw ZorelError(known ? "Недопустимое значение: " + kv : "Неизвестный параметр: " + key);
    }
    return CmdStatus::Completed;
}

} // namespace

void registerDataCommands() {
    registerCommand({"import", 2, 2, "import TABLE FILE.csv",
                     "append the rows of a CSV file to a table (all or nothing)", importCmd});
    registerCommand({"export", 2, 2, "export TABLE FILE.csv", "write a table as CSV", exportCmd});
    registerCommand({"set", 1, 1, "set KEY=VALUE", "set a parameter (see the list of keys)", setCmd});
}

} // namespace zorel::session
