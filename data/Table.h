#pragma once
// A cursor over one table: the dataset through which every command reads and
// writes records. It holds a filter (the view), the records of the view in
// key order, a current record, and an edit buffer.
//
// Semantics kept from the desktop engine the program was written against:
// - The record order of every view is the key order (rowid order for tables
//   without a key).
// - next() on the last record stays on it and sets eof(); prior() on the first
//   stays and sets bof(). first()/last() clear the flags.
// - Moving the cursor, or setting a filter, while a record is being edited or
//   appended posts it first.
// - field() reads the edit buffer while editing, else the current record.
//   setField() starts editing the current record when browsing.
// - recordCount() counts posted records of the view (not an unposted append).
// - post() writes the record; a broken unique key raises KeyViolationError and
//   leaves the record in editing. A posted record that no longer fits the
//   filter leaves the view; otherwise the cursor follows it to its key place.
// - Fixed-point fields are rounded to four decimals (ties to even) when set
//   and again when read; texts are cut to their declared width; an empty text
//   is stored as NULL.
#include "data/Schema.h"
#include "data/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3_stmt;

namespace zorel::data {

class Database;
class Filter;

class Table {
public:
    enum class State { Browse, Edit, Insert };

    Table(Database& db, const TableDef& def);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const TableDef& def() const { return def_; }
    Database& database() const { return db_; }

    // --- the view
    // Sets the filter and loads the view, positioned on its first record.
    // An empty expression selects every record. An expression that does not
    // parse, or a quoted value that is not a number for a numeric field,
    // raises FilterError and leaves an empty view.
    void setFilter(const std::string& expr);
    const std::string& filter() const { return filterText_; }
    // Re-reads the view with the same filter, staying on the same record when
    // it is still there (else on the record now at its index).
    void refresh();

    int recordCount() const {
        ensureView();
        return static_cast<int>(rows_.size());
    }
    bool isEmpty() const { return recordCount() == 0; }
    int recNo() const { return recordCount() == 0 ? -1 : cur_; } // 0-based

    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }

    // Moves to the first record of the view whose field equals v (numbers
    // compare as numbers, a text with a number field is read as a number);
    // stays where it is when none does. Returns whether one was found.
    bool locate(const std::string& field, const Value& v, bool ignoreCase = false);
    // Moves to the first record whose text field starts with prefix (ignoring
    // case), as incremental search in a grid does.
    bool locatePrefix(const std::string& field, const std::string& prefix);

    // --- fields of the current record (or of the edit buffer)
    Value field(const std::string& name) const; // also calculated fields
    bool isNull(const std::string& name) const { return field(name).isNull(); }
    std::int64_t asInt(const std::string& name) const { return field(name).asInt(); }
    double asDouble(const std::string& name) const { return field(name).asDouble(); }
    std::string asString(const std::string& name) const { return field(name).asString(); }
    // Raises ZorelError for an unknown field or a number out of the 16-bit
    // range of an integer field.
    void setField(const std::string& name, const Value& v);
    void setNull(const std::string& name) { setField(name, Value()); }

    // --- editing
    State state() const { return state_; }
    void edit();   // no-op when the view is empty or already editing
    void append(); // a new empty record (all fields empty) in editing
    void post();   // no-op when browsing
    void cancel();
    // Deletes the current record; the cursor stays at the same index (or on
    // the new last record). While appending it only cancels the new record.
    void remove();
    // Deletes every row of the table (work tables are emptied so).
    void emptyTable();

    // The rowid of the current record (0 when none); lets a caller come back
    // to a record after changing the filter.
    std::int64_t currentRowId() const;
    bool gotoRowId(std::int64_t rowid);

    // Master-detail: this cursor's view follows the current record of master
    // on the named fields (the detail shows the records whose fields equal
    // the master's). An empty master, or empty master fields, give an empty
    // detail. Pass nullptr to unlink.
    void setMasterLink(Table* master, std::vector<std::string> fields);

    // Re-reads the current record from the file (after another cursor wrote).
    void invalidate() { dirtyView_ = true; }

private:
    struct Row {
        std::int64_t rowid = 0;
        std::vector<Value> values;
    };
    friend class TableTestAccess;

    void ensureView() const;
    void loadView();
    void checkMaster() const;
    void reload(std::int64_t keepRowId, int keepIndex);
    void writeBuffer();
    int fieldIdx(const std::string& name) const;
    Value normalise(int idx, const Value& v) const;
    const std::vector<Value>& currentValues() const;
    bool rowLess(const Row& a, const Row& b) const;
    int insertSorted(Row row);
    bool inView(const std::vector<Value>& values) const;
    std::vector<Value> masterValues() const;
    void bindValue(sqlite3_stmt* st, int pos, const Value& v) const;
    std::vector<Value> readRow(sqlite3_stmt* st, int firstCol) const;
    void autoPost();
    std::string selectSql() const;

    Database& db_;
    const TableDef& def_;
    std::string filterText_;
    std::unique_ptr<Filter> filter_;
    bool filterFailed_ = false;

    mutable std::vector<Row> rows_;
    mutable int cur_ = 0;
    mutable bool eof_ = true;
    mutable bool bof_ = true;
    mutable bool dirtyView_ = false;
    mutable std::uint64_t seenGeneration_ = 0;

    State state_ = State::Browse;
    std::vector<Value> buffer_;
    std::int64_t editRowId_ = 0;

    Table* master_ = nullptr;
    std::vector<std::string> masterFields_;
    mutable std::vector<Value> masterSeen_;
    mutable bool masterLoaded_ = false;
};

// minDB, maxDB, sumDB over the view of t, walked exactly as the program has
// always walked it: from the first record, advancing once per record (the
// last advance stays on the last record, so it is compared twice). They end on
// the last record. sumDB of an empty view is 0; minDB/maxDB of an empty view
// read the empty current record (0).
double minDB(Table& t, const std::string& field);
double maxDB(Table& t, const std::string& field);
double sumDB(Table& t, const std::string& field);

} // namespace zorel::data
