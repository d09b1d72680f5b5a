#include "app/mainwindow/CursorModel.h"

#include "common/NumberFormat.h"
#include "data/Table.h"

#include <cmath>

namespace zorel::app {

CursorModel::CursorModel(data::Table& t, std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), t_(t), columns_(std::move(columns)) {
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

CursorModel::Row CursorModel::readCurrent() const {
    Row r;
    r.rowid = t_.currentRowId();
    for (const auto& c : columns_) {
        r.values.push_back(t_.field(c.field));
    }
    r.traverse = hasT_ && t_.asString("T") == "t";
    return r;
}

void CursorModel::reload() {
    beginResetModel();
    if (t_.state() != data::Table::State::Browse) {
        // Only the row in editing changes; moving would post it.
        int cur = t_.recNo();
        if (t_.state() == data::Table::State::Insert) {
            // The new record shows as the last row until it is saved.
            Row r = readCurrent();
            r.inserted = true;
            if (!rows_.empty() && rows_.back().inserted) {
                rows_.back() = r;
            } else {
                rows_.push_back(r);
            }
        } else if (cur >= 0 && cur < static_cast<int>(rows_.size())) {
            rows_[static_cast<std::size_t>(cur)] = readCurrent();
        }
        endResetModel();
        return;
    }
    rows_.clear();
    if (!t_.isEmpty()) {
        std::int64_t keep = t_.currentRowId();
        rows_.reserve(static_cast<std::size_t>(t_.recordCount()));
        t_.first();
        for (int i = 0; i < t_.recordCount(); ++i) {
            rows_.push_back(readCurrent());
            t_.next();
        }
        t_.gotoRowId(keep);
    }
    endResetModel();
}

int CursorModel::currentRow() const {
    if (t_.state() == data::Table::State::Insert) {
        return static_cast<int>(rows_.size()) - 1;
    }
    return t_.recNo();
}

std::int64_t CursorModel::rowId(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
        return 0;
    }
    return rows_[static_cast<std::size_t>(row)].rowid;
}

bool CursorModel::gotoRow(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
        return false;
    }
    if (t_.state() != data::Table::State::Browse && row == currentRow()) {
        return true;
    }
    std::int64_t id = rowId(row);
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
    QString text = value.toString().trimmed();
    data::Value v;
    if (!text.isEmpty()) {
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
    return write(index.row(), c.field, v);
}

} // namespace zorel::app
