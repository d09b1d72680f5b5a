/*
 * Implements the storage engine on a single SQLite connection. The file of the "angle" table is
 * the main database, and every other table file is attached under its table name. attach() refuses
 * foreign files, creates a missing table with its key index, or checks that an existing one has
 * every field. Prepared statements are cached by their SQL text for the life of the connection.
 * Transactions nest by a depth counter with a rollback-only flag. generation_ grows on every real
 * rollback and on each reopen so cursors know to re-read.
 */
#include "data/Database.h"

#include "common/Errors.h"
#include "data/Schema.h"
#include "data/Table.h"

#include <sqlite3.h>

#include <cstring>
#include <exception>
#include <fstream>

namespace zorel::data {

namespace {

std::string q(const std::string& ident) { return "\"" + ident + "\""; }

// Int16 maps to INTEGER, Fixed4 to REAL, and every other field type to TEXT.
const char* sqlType(FieldType t) {
    switch (t) {
    case FieldType::Int16:
        return "INTEGER";
    case FieldType::Fixed4:
        return "REAL";
    default:
        return "TEXT";
    }
}

// A file that exists, is not empty and does not start with the SQLite header
// is not one of our tables (for instance a legacy desktop-database file).
bool looksForeign(const std::filesystem::path& p) {
    // Errors from the filesystem calls go to ec. A missing or zero-size file counts as ours,
    // because SQLite creates or initialises it.
    std::error_code ec;
    if (!std::filesystem::exists(p, ec) || std::filesystem::file_size(p, ec) == 0) {
        return false;
    }
    std::ifstream in(p, std::ios::binary);
    char head[16] = {};
    in.read(head, 16);
    // A file shorter than the 16-byte SQLite header also fails the read and counts as foreign.
    return !in || std::memcmp(head, "SQLite format 3\0", 16) != 0;
}

} // namespace

std::string schemaOf(const TableDef& def) {
    // The point table's file is the main database of the connection; the
    // other files are attached under their table names.
    return def.name == "angle" ? "main" : def.name;
}

std::string qualifiedName(const TableDef& def) { return q(schemaOf(def)) + "." + q(def.name); }

// With no key, rows follow rowid (insertion) order. Example: a key of an Int16 field N and a Text
// field T gives "N", IFNULL("T",'').
std::string keyOrderSql(const TableDef& def) {
    if (def.key.empty()) {
        return "rowid";
    }
    std::string s;
    for (const auto& k : def.key) {
        if (!s.empty()) {
            s += ", ";
        }
        // Precondition: every key name is a field of def, since the index from fieldIndex is used
        // without a check.
        const FieldDef& f = def.fields[static_cast<std::size_t>(def.fieldIndex(k))];
        // An empty text counts as '' in the key, so the key holds for an
        // empty T as well (SQLite treats NULLs in a unique index as distinct).
        s += (f.type == FieldType::Text) ? "IFNULL(" + q(f.name) + ",'')" : q(f.name);
    }
    return s;
}

Database::Database(std::filesystem::path dir) : dir_(std::move(dir)) { openAll(); }

Database::~Database() {
    // An open transaction is rolled back whatever its depth, before statements are finalized and
    // the connection closed.
    if (depth_ > 0 && db_) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    closeAll();
}

void Database::fail(const std::string& what) const {
    // The message from sqlite3_errmsg describes the most recent failing call on this connection.
    throw StorageError(what + ": " + (db_ ? sqlite3_errmsg(db_) : "нет соединения"));
}

void Database::exec(const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "?";
        sqlite3_free(err);
        throw StorageError("Ошибка базы данных (" + msg + ")");
    }
}

sqlite3_stmt* Database::prepare(const std::string& sql) {
    // The cache is keyed by the SQL text. A cached statement is reset and its bindings cleared, so
    // the caller always binds afresh. Statements stay owned here until closeAll(), so callers must
    // not finalize them.
    auto it = stmts_.find(sql);
    if (it != stmts_.end()) {
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
        fail("Ошибка базы данных");
    }
    stmts_.emplace(sql, st);
    return st;
}

void Database::attach(const TableDef& def, bool asMain) {
    const auto path = dir_ / def.fileName;
    // The check runs before ATTACH so that SQLite never writes to a file that is not a database.
    if (looksForeign(path)) {
        throw StorageError("Файл " + path.string() +
                           " не является таблицей программы (ожидается база SQLite); файл не изменён");
    }
    const std::string schema = schemaOf(def);
    if (!asMain) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, "ATTACH DATABASE ? AS ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, path.string().c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, schema.c_str(), -1, SQLITE_TRANSIENT);
        int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            fail("Не удалось открыть " + path.string());
        }
    }
    try {
        exec("PRAGMA " + q(schema) + ".journal_mode=DELETE");
        exec("PRAGMA " + q(schema) + ".synchronous=FULL");
    } catch (const StorageError&) {
        throw StorageError("Файл " + path.string() + " не является таблицей программы; файл не изменён");
    }
    // Existing table: every field must be there.
    sqlite3_stmt* st = nullptr;
    // Column 1 of table_info is the column name. No rows means the table does not exist in this
    // file yet.
    std::string info = "PRAGMA " + q(schema) + ".table_info(" + q(def.name) + ")";
    if (sqlite3_prepare_v2(db_, info.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        fail("Не удалось прочитать " + path.string());
    }
    std::vector<std::string> cols;
    while (sqlite3_step(st) == SQLITE_ROW) {
        cols.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    }
    sqlite3_finalize(st);
    if (cols.empty()) {
        std::string sql = "CREATE TABLE " + qualifiedName(def) + " (";
        for (std::size_t i = 0; i < def.fields.size(); ++i) {
            sql += (i ? ", " : "") + q(def.fields[i].name) + " " + sqlType(def.fields[i].type);
        }
        sql += ")";
        exec(sql);
        if (!def.key.empty()) {
            // The unique index is named after the table plus "_key". It uses keyOrderSql, so two
            // rows whose key differs only by an empty versus NULL text collide.
            exec("CREATE UNIQUE INDEX " + q(schema) + "." + q(def.name + "_key") + " ON " + q(def.name) +
                 " (" + keyOrderSql(def) + ")");
        }
        if (def.name == "angle") {
            // Hanging points are looked up by their parent within a case.
            exec("CREATE INDEX main." + q("angle_par") + " ON " + q("angle") + " (\"Nd\", \"Par\")");
        }
    } else {
        // Extra columns in the file are accepted; only missing fields are refused, and column
        // types are not compared.
        for (const auto& f : def.fields) {
            bool found = false;
            for (const auto& c : cols) {
                found = found || c == f.name;
            }
            if (!found) {
                throw StorageError("Файл " + path.string() + ": в таблице " + def.name + " нет поля " +
                                   f.name + "; файл не изменён");
            }
        }
    }
}

void Database::openAll() {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    const auto defs = allTableDefs();
    const auto mainPath = dir_ / defs.front()->fileName;
    if (looksForeign(mainPath)) {
        throw StorageError("Файл " + mainPath.string() +
                           " не является таблицей программы (ожидается база SQLite); файл не изменён");
    }
    if (sqlite3_open_v2(mainPath.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : "?";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StorageError("Не удалось открыть " + mainPath.string() + ": " + msg);
    }
    // Locks held by another connection are waited on for up to 5000 ms before a busy error.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 5000);
    try {
        for (std::size_t i = 0; i < defs.size(); ++i) {
            attach(*defs[i], i == 0);
        }
    } catch (...) {
        closeAll();
        throw;
    }
}

void Database::closeAll() {
    // Statements are finalized first, because sqlite3_close refuses to close a connection that
    // still has unfinalized statements.
    for (auto& [sql, st] : stmts_) {
        sqlite3_finalize(st);
    }
    stmts_.clear();
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

void Database::reopen() {
    if (depth_ > 0) {
        throw StorageError("Нельзя переоткрыть таблицы внутри команды");
    }
    closeAll();
    openAll();
    // Cursors compare this generation with the one they last read and reload their view.
    ++generation_;
}

void Database::begin() {
    // Only the outermost begin() issues BEGIN and clears the rollback-only mark left by an earlier
    // command.
    if (depth_++ == 0) {
        rollbackOnly_ = false;
        exec("BEGIN");
    }
}

// A commit with no open transaction is ignored.
void Database::commit() {
    if (depth_ == 0) {
        return;
    }
    if (--depth_ == 0) {
        // Example: begin, begin, rollback (depth 1, marked), commit (depth 0). The outer commit
        // issues ROLLBACK, so an inner rollback undoes the whole command.
        if (rollbackOnly_) {
            exec("ROLLBACK");
            ++generation_;
        } else {
            exec("COMMIT");
        }
    }
}

void Database::rollback() {
    if (depth_ == 0) {
        return;
    }
    // The mark makes the later outermost commit roll back instead of committing.
    rollbackOnly_ = true;
    if (--depth_ == 0) {
        exec("ROLLBACK");
        ++generation_;
    }
}

Transaction::~Transaction() {
    try {
        // During stack unwinding uncaught_exceptions() is positive, so a scope left by a throw
        // rolls back even without rollback().
        if (rolledBack_ || std::uncaught_exceptions() > 0) {
            db_.rollback();
        } else {
            db_.commit();
        }
    } catch (...) {
        // A failed commit inside a destructor cannot be reported further; the
        // transaction is then rolled back by SQLite itself.
    }
}

// The cursor keeps a reference to this Database, which must outlive it.
std::unique_ptr<Table> Database::openTable(const TableDef& def) {
    return std::make_unique<Table>(*this, def);
}

} // namespace zorel::data
