#pragma once
// The storage engine: one SQLite connection to which every table file of the
// data directory is attached, so that one command is one transaction over all
// of them (rollback journal with a super-journal keeps a commit that touches
// several files atomic).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace zorel::data {

struct TableDef;
class Table;

class Database {
public:
    // Opens (creating where missing) every table file of allTableDefs() in
    // dir. A file that is not one of ours is refused with a StorageError that
    // names the file; the file is left untouched.
    explicit Database(std::filesystem::path dir);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

    // A new cursor (a dataset with its own filter and position) on the named
    // table. Several cursors on one table see each other's writes after a
    // refresh or a new filter, as with the desktop engine.
    std::unique_ptr<Table> openTable(const TableDef& def);

    // Transactions. A command runs inside one; begin() nests by counting, and
    // only the outermost commit() makes the writes durable.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return depth_ > 0; }

    // Writes everything committed so far and reopens the connection ("Save
    // database"). Must be called outside a transaction.
    void reopen();

    // Counts rollbacks and reopenings: a cursor whose view was read before
    // reads it again.
    std::uint64_t generation() const { return generation_; }

    // Low level, for the table layer.
    sqlite3* handle() const { return db_; }
    sqlite3_stmt* prepare(const std::string& sql); // cached; reset before return
    void exec(const std::string& sql);
    [[noreturn]] void fail(const std::string& what) const;

private:
    void openAll();
    void closeAll();
    void attach(const TableDef& def, bool asMain);

    std::filesystem::path dir_;
    sqlite3* db_ = nullptr;
    int depth_ = 0;
    bool rollbackOnly_ = false;
    std::uint64_t generation_ = 1;
    std::map<std::string, sqlite3_stmt*> stmts_;
};

// Runs the body of one command as one transaction: committed when the scope
// ends normally, rolled back when it ends by an exception or when rollback()
// was called.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction();
    void rollback() { rolledBack_ = true; }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    bool rolledBack_ = false;
};

// SQL names of a table: its schema in the connection, schema-qualified name
// and the ORDER BY list of its key.
std::string schemaOf(const TableDef& def);
std::string qualifiedName(const TableDef& def);
std::string keyOrderSql(const TableDef& def);

} // namespace zorel::data
