/*
 * Table is a cursor that keeps its whole view in memory. loadView selects the rows passing the
 * Filter and the master link, in key order, into rows_. Navigation only moves cur_ over that
 * cache. ensureView reloads it when the view is dirty, the Database generation has moved, or the
 * master's link values changed. Changes collect in buffer_ through edit, append or setField and
 * reach SQLite in post, which patches one row into rows_ instead of reloading. Moving, searching
 * or refiltering posts a pending change first.
 */
#include "data/Table.h"

#include "common/Cp1251.h"
#include "common/Errors.h"
#include "common/FixedPoint.h"
#include "common/NumberFormat.h"
#include "data/Database.h"
#include "data/Filter.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

namespace zorel::data {

namespace {
// Double-quotes an identifier for SQL; every call here passes a name taken from the TableDef,
// never filter text.
std::string q(const std::string& ident) { return "\"" + ident + "\""; }

bool isNumericType(FieldType t) { return t == FieldType::Int16 || t == FieldType::Fixed4; }

// Key comparison of two values of one field: empty first, numbers as numbers,
// texts byte by byte (as SQLite's BINARY collation); an empty text counts as ''.
int compareKey(const Value& a, const Value& b, FieldType t) {
    if (t == FieldType::Text || t == FieldType::Memo) {
        const std::string x = a.asString(), y = b.asString();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // For numeric fields a null sorts before every number: null against 5 gives -1, and two nulls
    // give 0.
    if (a.isNull() || b.isNull()) {
        return a.isNull() == b.isNull() ? 0 : a.isNull() ? -1 : 1;
    }
    double x = a.asDouble(), y = b.asDouble();
    return x < y ? -1 : x > y ? 1 : 0;
}
} // namespace

// Starts with the empty filter, and the dirty flag defers the first query until something reads
// the view.
Table::Table(Database& db, const TableDef& def) : db_(db), def_(def) {
    filter_ = Filter::parse("", def_);
    dirtyView_ = true;
}

Table::~Table() = default;

// Unlike TableDef::fieldIndex, an unknown name raises ZorelError instead of returning -1, and
// calculated fields are not found here.
int Table::fieldIdx(const std::string& name) const {
    int i = def_.fieldIndex(name);
    if (i < 0) {
        throw ZorelError("В таблице " + def_.name + " нет поля " + name);
    }
    return i;
}

// Placeholders appear first for the filter's own parameters, then one per master link field;
// loadView binds them in that same order.
std::string Table::selectSql() const {
    std::string sql = "SELECT rowid";
    for (const auto& f : def_.fields) {
        sql += ", " + q(f.name);
    }
    sql += " FROM " + qualifiedName(def_) + " WHERE " + filter_->sql();
    for (const auto& m : masterFields_) {
        // Going through fieldIdx makes a misspelt link field raise an error and writes the
        // declared spelling of the name.
        sql += " AND " + q(def_.fields[static_cast<std::size_t>(fieldIdx(m))].name) + " = ?";
    }
    sql += " ORDER BY " + keyOrderSql(def_);
    return sql;
}

// Chooses the SQLite binding by the Value's kind. Text is bound with SQLITE_TRANSIENT so SQLite
// copies it before s goes out of scope.
void Table::bindValue(sqlite3_stmt* st, int pos, const Value& v) const {
    if (v.isNull()) {
        sqlite3_bind_null(st, pos);
    } else if (v.isInt()) {
        sqlite3_bind_int64(st, pos, v.asInt());
    } else if (v.isDouble()) {
        sqlite3_bind_double(st, pos, v.asDouble());
    } else {
        const std::string s = v.asString();
        sqlite3_bind_text(st, pos, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
}

// firstCol skips the rowid column. A SQL NULL becomes an empty Value whatever the field type, and
// Fixed4 values pass through roundFixed4 on every read.
std::vector<Value> Table::readRow(sqlite3_stmt* st, int firstCol) const {
    std::vector<Value> vals;
    vals.reserve(def_.fields.size());
    for (std::size_t i = 0; i < def_.fields.size(); ++i) {
        int c = firstCol + static_cast<int>(i);
        int type = sqlite3_column_type(st, c);
        const FieldDef& f = def_.fields[i];
        if (type == SQLITE_NULL) {
            vals.emplace_back();
            continue;
        }
        switch (f.type) {
        case FieldType::Int16:
            vals.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(st, c)));
            break;
        case FieldType::Fixed4:
            vals.emplace_back(roundFixed4(sqlite3_column_double(st, c)));
            break;
        default: {
            const unsigned char* t = sqlite3_column_text(st, c);
            vals.emplace_back(std::string(t ? reinterpret_cast<const char*>(t) : ""));
            break;
        }
        }
    }
    return vals;
}

// While the master is empty and browsing, every link value is null, which loadView treats as no
// detail rows. During an insert on the master, its buffer values are used instead.
std::vector<Value> Table::masterValues() const {
    std::vector<Value> out;
    if (!master_) {
        return out;
    }
    for (const auto& f : masterFields_) {
        out.push_back(master_->isEmpty() && master_->state() == State::Browse ? Value() : master_->field(f));
    }
    return out;
}

void Table::loadView() {
    rows_.clear();
    // Records the generation and clears the dirty flag first, so ensureView counts the view as
    // fresh even when it returns empty below.
    seenGeneration_ = db_.generation();
    dirtyView_ = false;
    // After a rejected filter the view stays empty until setFilter succeeds.
    if (filterFailed_) {
        return;
    }
    std::vector<Value> mv;
    if (master_) {
        mv = masterValues();
        masterSeen_ = mv;
        // masterSeen_ is saved before the null check, so an empty master is not queried again
        // until its values change.
        masterLoaded_ = true;
        for (const auto& v : mv) {
            if (v.isNull()) {
                return; // an empty master shows no detail
            }
        }
    }
    sqlite3_stmt* st = db_.prepare(selectSql());
    int pos = 1;
    for (const auto& p : filter_->params()) {
        bindValue(st, pos++, p);
    }
    for (const auto& v : mv) {
        bindValue(st, pos++, v);
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        rows_.push_back({sqlite3_column_int64(st, 0), readRow(st, 1)});
    }
    // Resets the statement after stepping; rc still holds the final step's result for the check
    // below.
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) {
        db_.fail("Не удалось прочитать таблицу " + def_.name);
    }
}

// Const so that readers can call it; it reloads the cache through a cast-away self.
void Table::ensureView() const {
    auto* self = const_cast<Table*>(this);
    bool reloadNeeded = dirtyView_ || seenGeneration_ != db_.generation();
    if (!reloadNeeded && master_) {
        reloadNeeded = !masterLoaded_ || masterValues() != masterSeen_;
    }
    if (!reloadNeeded) {
        return;
    }
    // A pending change must be settled before the cache is replaced. If the generation moved, the
    // command that held the edit was undone, so the table just returns to Browse. Otherwise the
    // change is posted.
    if (state_ != State::Browse) {
        if (seenGeneration_ != db_.generation()) {
            self->state_ = State::Browse; // the edit was rolled back with its command
        } else {
            self->post();
        }
    }
    // Remembers the current rowid so the cursor returns to the same record after reloading. A move
    // of the master starts the detail at its first row instead.
    std::int64_t keep = rows_.empty() ? 0 : rows_[static_cast<std::size_t>(cur_)].rowid;
    bool masterMoved = master_ && masterLoaded_ && masterValues() != masterSeen_;
    self->loadView();
    cur_ = 0;
    if (!masterMoved && keep) {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i].rowid == keep) {
                cur_ = static_cast<int>(i);
            }
        }
    }
    bof_ = cur_ == 0;
    eof_ = rows_.empty();
}

// Posts first, so a pending change is written under the old filter.
void Table::setFilter(const std::string& expr) {
    autoPost();
    filterText_ = expr;
    try {
        filter_ = Filter::parse(expr, def_);
        filterFailed_ = false;
    } catch (const FilterError&) {
        filterFailed_ = true;
        rows_.clear();
        cur_ = 0;
        bof_ = eof_ = true;
        throw;
    }
    loadView();
    cur_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
}

// Puts the cursor on keepRowId if that row is still in the view. Otherwise it uses keepIndex
// clamped into range: index 7 in a view of 5 rows becomes 4, and any index gives 0 on an empty
// view.
void Table::reload(std::int64_t keepRowId, int keepIndex) {
    loadView();
    cur_ = std::clamp(keepIndex, 0, std::max(0, static_cast<int>(rows_.size()) - 1));
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].rowid == keepRowId) {
            cur_ = static_cast<int>(i);
            break;
        }
    }
    bof_ = false;
    eof_ = rows_.empty();
}

// ensureView settles a pending edit, then reload queries again anyway, so a refresh always reads
// the file while keeping the cursor record.
void Table::refresh() {
    autoPost();
    ensureView();
    reload(currentRowId(), cur_);
}

void Table::autoPost() {
    if (state_ != State::Browse) {
        post();
    }
}

void Table::first() {
    autoPost();
    ensureView();
    cur_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
}

// On a non-empty view this sets EOF but not BOF; only an empty view has both.
void Table::last() {
    autoPost();
    ensureView();
    cur_ = rows_.empty() ? 0 : static_cast<int>(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.empty();
}

// Past the last row, cur_ stays on it and only EOF is raised.
void Table::next() {
    autoPost();
    ensureView();
    if (cur_ + 1 < static_cast<int>(rows_.size())) {
        ++cur_;
        bof_ = eof_ = false;
    } else {
        eof_ = true;
    }
}

void Table::prior() {
    autoPost();
    ensureView();
    if (cur_ > 0) {
        --cur_;
        bof_ = eof_ = false;
    } else {
        bof_ = true;
    }
}

// Linear search of the cached view, landing on the first match in key order; the cursor moves only
// on a match. Null matches only null. Numeric fields compare as numbers, so the text "12.50" finds
// 12.5, and text that is not a decimal finds nothing. Text fields compare exactly, or after
// utf8ToLower with ignoreCase.
bool Table::locate(const std::string& fieldName, const Value& v, bool ignoreCase) {
    autoPost();
    ensureView();
    int idx = fieldIdx(fieldName);
    const FieldDef& f = def_.fields[static_cast<std::size_t>(idx)];
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Value& x = rows_[i].values[static_cast<std::size_t>(idx)];
        bool eq;
        if (v.isNull() || x.isNull()) {
            eq = v.isNull() && x.isNull();
        } else if (isNumericType(f.type)) {
            double d = 0;
            if (v.isText() && !parseDecimal(v.asString(), d)) {
                eq = false;
            } else {
                eq = x.asDouble() == (v.isText() ? d : v.asDouble());
            }
        } else if (ignoreCase) {
            eq = utf8ToLower(x.asString()) == utf8ToLower(v.asString());
        } else {
            eq = x.asString() == v.asString();
        }
        if (eq) {
            cur_ = static_cast<int>(i);
            bof_ = eof_ = false;
            return true;
        }
    }
    return false;
}

// Case-insensitive prefix match on the field's text; an empty prefix matches the first row of a
// non-empty view.
bool Table::locatePrefix(const std::string& fieldName, const std::string& prefix) {
    autoPost();
    ensureView();
    int idx = fieldIdx(fieldName);
    const std::string p = utf8ToLower(prefix);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const std::string x = utf8ToLower(rows_[i].values[static_cast<std::size_t>(idx)].asString());
        if (x.compare(0, p.size(), p) == 0) {
            cur_ = static_cast<int>(i);
            bof_ = eof_ = false;
            return true;
        }
    }
    return false;
}

// During Edit or Insert, readers see the unsaved buffer, so field() and the calculated fields show
// values that are set but not yet posted.
const std::vector<Value>& Table::currentValues() const {
    ensureView();
    if (state_ != State::Browse) {
        return buffer_;
    }
    if (rows_.empty()) {
        // An empty view reads as a record of empty values instead of failing.
        static const std::vector<Value> empty(32);
        return empty;
    }
    return rows_[static_cast<std::size_t>(cur_)].values;
}

// Stored fields win over calculated ones of the same name. A calculated field is computed afresh
// on every call from the current record.
Value Table::field(const std::string& name) const {
    int i = def_.fieldIndex(name);
    if (i >= 0) {
        return currentValues()[static_cast<std::size_t>(i)];
    }
    for (const auto& c : def_.calcFields) {
        if (c.name.size() == name.size() && utf8ToLower(c.name) == utf8ToLower(name)) {
            return c.compute(*this);
        }
    }
    throw ZorelError("В таблице " + def_.name + " нет поля " + name);
}

Value Table::normalise(int idx, const Value& v) const {
    const FieldDef& f = def_.fields[static_cast<std::size_t>(idx)];
    // An empty text is stored as null for every field type.
    if (v.isNull() || (v.isText() && v.asString().empty())) {
        return Value();
    }
    switch (f.type) {
    case FieldType::Int16: {
        std::int64_t i;
        if (v.isText()) {
            int parsed = 0;
            if (!parseInteger(v.asString(), parsed)) {
                throw ZorelError("'" + v.asString() + "' не является целым числом (поле " + f.name + ")");
            }
            i = parsed;
        } else if (v.isDouble()) {
            // Doubles round half to even, so 2.5 becomes 2 and 3.5 becomes 4, before the range
            // check.
            i = static_cast<std::int64_t>(roundHalfEven(v.asDouble()));
        } else {
            i = v.asInt();
        }
        // The Int16 range: 40000 raises ZorelError naming the field.
        if (i < -32768 || i > 32767) {
            throw ZorelError("Значение " + std::to_string(i) + " вне допустимого диапазона поля " + f.name);
        }
        return Value(i);
    }
    case FieldType::Fixed4: {
        double d;
        if (v.isText()) {
            if (!parseDecimal(v.asString(), d)) {
                throw ZorelError("'" + v.asString() + "' не является числом (поле " + f.name + ")");
            }
        } else {
            d = v.asDouble();
        }
        // Rejects infinities, NaN and magnitudes above the bound, then rounds to four decimals.
        if (!std::isfinite(d) || std::fabs(d) > 9.0e14) {
            throw ZorelError("Значение вне допустимого диапазона поля " + f.name);
        }
        return Value(roundFixed4(d));
    }
    case FieldType::Text: {
        // Cuts the text to the declared width in characters through utf8Left.
        std::string s = utf8Left(v.asString(), static_cast<std::size_t>(f.width));
        return s.empty() ? Value() : Value(s);
    }
    case FieldType::Memo:
        return Value(v.asString());
    }
    return v;
}

// Does nothing when already editing or inserting, or when the view is empty. The buffer starts as
// a copy of the cursor row, and editRowId_ pins that row even if the view is reloaded.
void Table::edit() {
    ensureView();
    if (state_ != State::Browse || rows_.empty()) {
        return;
    }
    buffer_ = rows_[static_cast<std::size_t>(cur_)].values;
    editRowId_ = rows_[static_cast<std::size_t>(cur_)].rowid;
    state_ = State::Edit;
}

void Table::append() {
    autoPost();
    ensureView();
    // A fresh record of all-null values; editRowId_ 0 marks that no SQLite row exists yet.
    buffer_.assign(def_.fields.size(), Value());
    editRowId_ = 0;
    state_ = State::Insert;
}

// Converts and checks the value before changing state, so a rejected value leaves nothing pending.
// In Browse this starts an edit of the cursor row, and on an empty view it raises.
void Table::setField(const std::string& name, const Value& v) {
    int idx = fieldIdx(name);
    Value nv = normalise(idx, v);
    if (state_ == State::Browse) {
        edit();
        if (state_ == State::Browse) {
            throw ZorelError("Нет текущей записи в таблице " + def_.name);
        }
    }
    buffer_[static_cast<std::size_t>(idx)] = std::move(nv);
}

void Table::cancel() {
    state_ = State::Browse;
    buffer_.clear();
}

// Repeats in memory the test that loadView makes in SQL, so post can tell whether a written record
// still belongs in the view. Link values compare as numbers, and a null on either side excludes
// the record.
bool Table::inView(const std::vector<Value>& values) const {
    if (filterFailed_ || !filter_->matches(values)) {
        return false;
    }
    if (master_) {
        for (std::size_t i = 0; i < masterFields_.size(); ++i) {
            const Value& mv = masterSeen_.size() > i ? masterSeen_[i] : Value();
            const Value& x = values[static_cast<std::size_t>(fieldIdx(masterFields_[i]))];
            if (mv.isNull() || x.isNull() || mv.asDouble() != x.asDouble()) {
                return false;
            }
        }
    }
    return true;
}

// Orders by each key field in turn with compareKey, then by rowid, so rows with equal keys keep
// insertion order; a table without a key orders by rowid only.
bool Table::rowLess(const Row& a, const Row& b) const {
    if (def_.key.empty()) {
        return a.rowid < b.rowid;
    }
    for (const auto& k : def_.key) {
        int i = def_.fieldIndex(k);
        int c = compareKey(a.values[static_cast<std::size_t>(i)], b.values[static_cast<std::size_t>(i)],
                           def_.fields[static_cast<std::size_t>(i)].type);
        if (c != 0) {
            return c < 0;
        }
    }
    return a.rowid < b.rowid;
}

int Table::insertSorted(Row row) {
    // The binary search keeps rows_ in the order ORDER BY produced; the returned index becomes the
    // cursor.
    auto it = std::upper_bound(rows_.begin(), rows_.end(), row,
                               [this](const Row& a, const Row& b) { return rowLess(a, b); });
    it = rows_.insert(it, std::move(row));
    return static_cast<int>(it - rows_.begin());
}

void Table::writeBuffer() {
    sqlite3_stmt* st;
    int pos = 1;
    if (state_ == State::Insert) {
        std::string cols, marks;
        for (std::size_t i = 0; i < def_.fields.size(); ++i) {
            cols += (i ? ", " : "") + q(def_.fields[i].name);
            marks += i ? ", ?" : "?";
        }
        st = db_.prepare("INSERT INTO " + qualifiedName(def_) + " (" + cols + ") VALUES (" + marks + ")");
        for (const auto& v : buffer_) {
            bindValue(st, pos++, v);
        }
    } else {
        // Only the fields that changed are written, so an edit that leaves
        // the key alone does not touch the key's index.
        const std::vector<Value>* before = nullptr;
        // The old values come from the cached copy of the row; if the row is no longer cached,
        // every field counts as changed.
        for (const auto& r : rows_) {
            if (r.rowid == editRowId_) {
                before = &r.values;
                break;
            }
        }
        std::vector<std::size_t> changed;
        for (std::size_t i = 0; i < def_.fields.size(); ++i) {
            if (!before || !((*before)[i] == buffer_[i])) {
                changed.push_back(i);
            }
        }
        // Nothing changed, so no statement runs; post still takes the record out of editing.
        if (changed.empty()) {
            return;
        }
        std::string sets;
        for (std::size_t i : changed) {
            sets += (sets.empty() ? "" : ", ") + q(def_.fields[i].name) + " = ?";
        }
        st = db_.prepare("UPDATE " + qualifiedName(def_) + " SET " + sets + " WHERE rowid = ?");
        for (std::size_t i : changed) {
            bindValue(st, pos++, buffer_[i]);
        }
        sqlite3_bind_int64(st, pos, editRowId_);
    }
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    // A unique-key clash becomes KeyViolationError with state_ and buffer_ untouched, so the
    // caller can correct the key and post again, or cancel.
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) {
        throw KeyViolationError("Нарушение уникального ключа таблицы " + def_.name);
    }
    if (rc != SQLITE_DONE) {
        db_.fail("Не удалось записать в таблицу " + def_.name);
    }
    if (state_ == State::Insert) {
        // The new rowid lets post place the row in the view and lets later edits address it.
        editRowId_ = sqlite3_last_insert_rowid(db_.handle());
    }
}

// Writes first, then updates rows_ without a new query. An edited row is taken out, and the
// written record goes back in key order if it still passes the filter and master link. Otherwise
// the cursor stays at the old position, clamped to the view.
void Table::post() {
    if (state_ == State::Browse) {
        return;
    }
    ensureView();
    writeBuffer(); // raises KeyViolationError with the record still in editing
    Row row{editRowId_, std::move(buffer_)};
    buffer_.clear();
    if (state_ == State::Edit) {
        auto it = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.rowid == row.rowid; });
        if (it != rows_.end()) {
            cur_ = static_cast<int>(it - rows_.begin());
            rows_.erase(it);
        }
    }
    state_ = State::Browse;
    if (inView(row.values)) {
        cur_ = insertSorted(std::move(row));
        bof_ = eof_ = false;
    } else {
        cur_ = std::clamp(cur_, 0, std::max(0, static_cast<int>(rows_.size()) - 1));
        eof_ = rows_.empty();
    }
}

// An unsaved insert is just discarded. Otherwise pending edits are dropped and the cursor row is
// deleted from the file and the cache. The cursor keeps its index, or moves to the new last row.
void Table::remove() {
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    cancel();
    ensureView();
    if (rows_.empty()) {
        return;
    }
    sqlite3_stmt* st = db_.prepare("DELETE FROM " + qualifiedName(def_) + " WHERE rowid = ?");
    sqlite3_bind_int64(st, 1, rows_[static_cast<std::size_t>(cur_)].rowid);
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) {
        db_.fail("Не удалось удалить запись из таблицы " + def_.name);
    }
    rows_.erase(rows_.begin() + cur_);
    cur_ = std::clamp(cur_, 0, std::max(0, static_cast<int>(rows_.size()) - 1));
    eof_ = rows_.empty();
    bof_ = cur_ == 0;
}

// Deletes every row of the table, not only the rows in the view.
void Table::emptyTable() {
    cancel();
    db_.exec("DELETE FROM " + qualifiedName(def_));
    rows_.clear();
    cur_ = 0;
    bof_ = eof_ = true;
}

// While editing, this is the edited row even if the view was reloaded; otherwise 0 means there is
// no current row.
std::int64_t Table::currentRowId() const {
    ensureView();
    if (state_ == State::Edit) {
        return editRowId_;
    }
    return rows_.empty() ? 0 : rows_[static_cast<std::size_t>(cur_)].rowid;
}

bool Table::gotoRowId(std::int64_t rowid) {
    autoPost();
    ensureView();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].rowid == rowid) {
            cur_ = static_cast<int>(i);
            bof_ = eof_ = false;
            return true;
        }
    }
    return false;
}

// Only stores the link; the next read reloads. A null master also drops the field list, so the
// table reads as a plain one.
void Table::setMasterLink(Table* master, std::vector<std::string> fields) {
    master_ = master;
    masterFields_ = master ? std::move(fields) : std::vector<std::string>{};
    masterLoaded_ = false;
    dirtyView_ = true;
}

// The aggregates walk the view the way the program always has (see Table.h).
double minDB(Table& t, const std::string& f) {
    // After first(), next() runs recordCount() times, and the final call stays on the last row,
    // which is read again. Every value is seen, and the cursor ends on the last record.
    t.first();
    double r = t.asDouble(f);
    for (int i = 0, n = t.recordCount(); i < n; ++i) {
        t.next();
        r = std::min(r, t.asDouble(f));
    }
    return r;
}

// The same walk as minDB, keeping the largest value.
double maxDB(Table& t, const std::string& f) {
    t.first();
    double r = t.asDouble(f);
    for (int i = 0, n = t.recordCount(); i < n; ++i) {
        t.next();
        r = std::max(r, t.asDouble(f));
    }
    return r;
}

double sumDB(Table& t, const std::string& f) {
    t.first();
    double r = t.asDouble(f);
    // Starts at 1, so next() runs recordCount() - 1 times and each record is added exactly once:
    // 2, 3 and 4 sum to 9.
    for (int i = 1, n = t.recordCount(); i < n; ++i) {
        t.next();
        r += t.asDouble(f);
    }
    return r;
}

} // namespace zorel::data
