#pragma once
// The grids of the editor tab: a table view whose typed keys go through a
// key rule (a "." becomes ",", or every key cancels the edit while no
// traverse is chosen), with the cell look of the point grid (colours from the
// model, a red one-pixel frame inside the focused cell, no highlight).
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

namespace zorel::app {

// The key rule: the character a grid receives for a typed one; U+001B
// (Escape) cancels the edit.
using KeyRule = std::function<char32_t(char32_t)>;

// The cell editor: applies the key rule to every typed character.
class GridLineEdit : public QLineEdit {
public:
    GridLineEdit(QWidget* parent, KeyRule rule) : QLineEdit(parent), rule_(std::move(rule)) {}

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    KeyRule rule_;
};

class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(QObject* parent, KeyRule rule) : QStyledItemDelegate(parent), rule_(rule) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    KeyRule rule_;
};

class PointGrid : public QTableView {
public:
    PointGrid(QWidget* parent, KeyRule rule);

    // Alt+Right and Alt+Left (enter and exit point).
    std::function<void()> onAltRight;
    std::function<void()> onAltLeft;
    // The current row changed (the cursor should follow it). Returns false
    // when the row may not be left (a row in editing that cannot be saved).
    std::function<bool(int row)> onRowChanged;
    // Insert, or Down on the last row: a new record.
    std::function<void()> onAppend;
    // Ctrl+Delete: delete the record (asks first).
    std::function<void()> onDelete;
    // Puts the view's current cell on the row without reporting it.
    void showRow(int row);

    // Applies the key rule to a typed key: the result is the event to hand
    // on, or nullptr when the key is swallowed.
    static std::unique_ptr<QKeyEvent> mapKey(const QKeyEvent& e, const KeyRule& rule);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    KeyRule rule_;
    bool silent_ = false;
};

} // namespace zorel::app
