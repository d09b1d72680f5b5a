#pragma once
// A table model over a cursor of the table layer (the Point view, the
// reference points). The rows are read into a snapshot when the model is
// reloaded, so the view paints nothing of the intermediate filters a command
// sets while it runs: the window reloads after each command. The snapshot is
// read through a second cursor with the same filter, so reading never moves
// the cursor or posts its edit; the row being edited or appended is read from
// the cursor's edit buffer.
#include "data/Value.h"

#include <QAbstractTableModel>
#include <QColor>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zorel::data {
class Table;
}

namespace zorel::app {

class CursorModel : public QAbstractTableModel {
public:
    struct Column {
        std::string field;
        QString caption;
        bool integer;      // whole-number field
        bool text = false; // text field; else a decimal field
    };

    CursorModel(data::Table& t, std::vector<Column> columns, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Hands the typed text to `write` (as a Value: empty text is empty).
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Reads the view again (a reset of the model); the cursor keeps its
    // record. While a row is being edited only that row is re-read.
    void reload();
    // Row of the cursor's current record (-1 when the view is empty).
    int currentRow() const;
    // Moves the cursor to a row; false when that is not possible.
    bool gotoRow(int row);
    std::int64_t rowId(int row) const;
    const Column& column(int c) const { return columns_[static_cast<std::size_t>(c)]; }
    // Text shown for a field value.
    static QString displayText(const data::Value& v, bool integer);

    // Writes one typed value into the row; true when it was taken.
    std::function<bool(int row, const std::string& field, const data::Value& v)> write;
    // Whether a column can be edited.
    std::function<bool(int column)> editable;
    // Colours of a row's cells: background and text.
    std::function<std::pair<QColor, QColor>(int row)> colours;
    // Whether the row holds a traverse point (the T field is "t").
    bool rowIsTraverse(int row) const;

private:
    struct Row {
        std::int64_t rowid = 0;
        std::vector<data::Value> values;
        bool traverse = false;
        bool inserted = false; // the record being appended (not yet saved)
    };
    Row readRow(const data::Table& t) const;
    int rowOf(std::int64_t rowid) const;

    data::Table& t_;
    std::unique_ptr<data::Table> reader_;
    std::vector<Column> columns_;
    std::vector<Row> rows_;
    bool hasT_ = false;
};

} // namespace zorel::app
