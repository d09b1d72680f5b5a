/*
 * Serves a grid from a snapshot of a data table's filtered view. reload() walks a second cursor,
 * opened lazily on the same table definition with the main cursor's filter, and copies the
 * configured columns of each record into rows_. The record the main cursor is editing is read from
 * the main cursor itself, and a record being inserted is added last with row id 0. currentRow()
 * and gotoRow() translate between the main cursor's row id and snapshot indices. Editing,
 * editability and cell colours are delegated to the owner's write, editable and colours callbacks.
 * setData parses the typed text according to the column's kind.
 */
#include "app/mainwindow/CursorModel.h"

#include "common/NumberFormat.h"
#include "data/Database.h"
#include "data/Table.h"

#include <cmath>

namespace zorel::app {

CursorModel::CursorModel(data::Table& t, std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), t_(t), columns_(std::move(columns)) {
    // readRow checks the T field only when the table has one; otherwise every row is reported as
    // not a traverse point.
    for (const auto& f : t_.def().fields) {
        if (f.name == "T") {
            hasT_ = true;
        }
    }
}

int CursorModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CursorModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

// Null values show as empty text, text values unchanged, and integers as whole numbers. Decimals
// are formatted to four places and trimmed: 12.5 gives "12.5000" and then "12.5"; 3 gives
// "3.0000", then "3.", then "3".
QString CursorModel::displayText(const data::Value& v, bool integer) {
    if (v.isNull()) {
        return {};
    }
    if (v.isText()) {
        return QString::fromStdString(v.asString());
    }
    if (integer) {
        return QString::number(v.asInt());
    }
    // Decimal fields keep four places; trailing zeros are not shown.
    std::string s = formatFixed(v.asDouble(), 4);
    auto sep = s.find(decimalSeparator());
    // Zeros are stripped only after a separator has been found, so a text without one, such as
    // "100", keeps its zeros.
    if (sep != std::string::npos) {
        while (!s.empty() && s.back() == '0') {
            s.pop_back();
        }
        if (!s.empty() && s.back() == decimalSeparator()) {
            s.pop_back();
        }
    }
    return QString::fromStdString(s);
}

CursorModel::Row CursorModel::readRow(const data::Table& t) const {
    Row r;
    r.rowid = t.currentRowId();
    for (const auto& c : columns_) {
        r.values.push_back(t.field(c.field));
    }
    r.traverse = hasT_ && t.asString("T") == "t";
    return r;
}

void CursorModel::reload() {
    // Every exit path is bracketed by the model reset, including the one taken when the filter
    // fails.
    beginResetModel();
    rows_.clear();
    if (!reader_) {
        // The reader is opened once and reused; later reloads only copy the filter again.
        reader_ = t_.database().openTable(t_.def());
    }
    try {
        // The filter is copied on every reload so the snapshot follows whatever the main cursor
        // currently selects. If it throws, the grid stays empty.
        reader_->setFilter(t_.filter());
    } catch (const std::exception&) {
        endResetModel(); // a filter that selects nothing shows an empty grid
        return;
    }
    const bool editing = t_.state() == data::Table::State::Edit;
    const std::int64_t current = t_.currentRowId();
    // The extra slot is for a row being inserted.
    rows_.reserve(static_cast<std::size_t>(reader_->recordCount()) + 1);
    reader_->first();
    for (int i = 0; i < reader_->recordCount(); ++i) {
        // When the row is being edited, its unposted values are shown instead of the stored ones.
        bool fromBuffer = editing && reader_->currentRowId() == current;
        rows_.push_back(readRow(fromBuffer ? t_ : *reader_));
        // The id always comes from the reader, so a row read from the main cursor keeps the
        // snapshot's own id.
        rows_.back().rowid = reader_->currentRowId();
        reader_->next();
    }
    if (t_.state() == data::Table::State::Insert) {
        // The new record shows as the last row until it is saved.
        rows_.push_back(readRow(t_));
        rows_.back().inserted = true;
        // Row id 0 marks the appended record; rowOf skips it and rowId reports it as no record.
        rows_.back().rowid = 0;
    }
    endResetModel();
}

// Linear search. Returns -1 when the record is not in the snapshot, for example when the filter
// excludes it.
int CursorModel::rowOf(std::int64_t rowid) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].rowid == rowid && !rows_[i].inserted) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CursorModel::currentRow() const {
    if (t_.state() == data::Table::State::Insert) {
        // While inserting, the current row is the appended last row.
        return static_cast<int>(rows_.size()) - 1;
    }
    return t_.isEmpty() ? -1 : rowOf(t_.currentRowId());
}

std::int64_t CursorModel::rowId(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
        // Out of range gives 0, the same value the inserted row has, so callers can treat 0 as no
        // record.
        return 0;
    }
    return rows_[static_cast<std::size_t>(row)].rowid;
}

bool CursorModel::gotoRow(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
        return false;
    }
    // While editing or inserting, choosing the current row reports success without moving, so the
    // pending edit is neither posted nor dropped.
    if (t_.state() != data::Table::State::Browse && row == currentRow()) {
        return true;
    }
    if (rows_[static_cast<std::size_t>(row)].inserted) {
        return false;
    }
    std::int64_t id = rowId(row);
    // Moves only when the cursor is not already on the record; a failed gotoRowId returns false.
    return id != 0 && (t_.currentRowId() == id || t_.gotoRowId(id));
}

bool CursorModel::rowIsTraverse(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
        return false;
    }
    return rows_[static_cast<std::size_t>(row)].traverse;
}

QVariant CursorModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) {
        return {};
    }
    const Row& r = rows_[static_cast<std::size_t>(index.row())];
    const Column& c = columns_[static_cast<std::size_t>(index.column())];
    const data::Value& v = r.values[static_cast<std::size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return displayText(v, c.integer);
    case Qt::BackgroundRole:
        // The colours callback runs once per cell for each of the two roles. Without a callback
        // the view uses its default colours.
        if (colours) {
            return colours(index.row()).first;
        }
        return {};
    case Qt::ForegroundRole:
        if (colours) {
            return colours(index.row()).second;
        }
        return {};
    default:
        return {};
    }
}

QVariant CursorModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < static_cast<int>(columns_.size())) {
        return columns_[static_cast<std::size_t>(section)].caption;
    }
    return QAbstractTableModel::headerData(section, o, role);
}

Qt::ItemFlags CursorModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // When no editable callback is set, every cell is editable; setData still needs write to be
    // set.
    if (!editable || editable(index.column())) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

bool CursorModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !write) {
        return false;
    }
    const Column& c = columns_[static_cast<std::size_t>(index.column())];
    // Text is trimmed. Empty text becomes an empty Value, which clears the field.
    QString text = value.toString().trimmed();
    data::Value v;
    if (!text.isEmpty()) {
        // The integer kind is checked before text, so a column marked as both is parsed as an
        // integer. Text that fails to parse returns false and nothing is written.
        if (c.integer) {
            int n = 0;
            if (!parseInteger(text.toStdString(), n)) {
                return false;
            }
            v = data::Value(n);
        } else if (c.text) {
            v = data::Value(text.toStdString());
        } else {
            double d = 0;
            if (!parseDecimal(text.toStdString(), d)) {
                return false;
            }
            v = data::Value(d);
        }
    }
    // The owner's write callback decides whether the value was taken, and that decision is the
    // result of setData.
    return write(index.row(), c.field, v);
}

} // namespace zorel::app
