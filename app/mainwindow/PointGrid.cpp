/*
 * A table view and its cell editor pass each typed character through a shared key rule before Qt
 * handles it, and a delegate paints model background colours with a red inner frame in place of
 * the focus and selection highlights. PointGrid handles the record keys itself, then maps the key;
 * the editors the delegate creates map keys the same way once editing starts. Row changes go to
 * onRowChanged, which may refuse and send the cursor back, and silent_ keeps moves made by the
 * code from being reported.
 */
#include "app/mainwindow/PointGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

namespace zorel::app {

// Returns nullptr when the key should go on unchanged: no rule, not exactly one printable
// character, Ctrl or Alt held, or the rule keeps the character. A result of U+001B becomes a bare
// Escape press. Any other result becomes a press carrying the new text, with Key_Comma as its key
// code when it is a comma, so a '.' mapped to ',' arrives as Key_Comma with text ",".
std::unique_ptr<QKeyEvent> PointGrid::mapKey(const QKeyEvent& e, const KeyRule& rule) {
    QString text = e.text();
    if (!rule || text.size() != 1 || !text.at(0).isPrint() ||
        (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        return nullptr;
    }
    char32_t in = text.at(0).unicode();
    char32_t out = rule(in);
    if (out == in) {
        return nullptr;
    }
    if (out == 0x1B) {
        return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    }
    QString t = QString::fromUcs4(&out, 1);
    int key = out == U',' ? Qt::Key_Comma : e.key();
    return std::make_unique<QKeyEvent>(QEvent::KeyPress, key, e.modifiers(), t);
}

void GridLineEdit::keyPressEvent(QKeyEvent* e) {
    if (auto mapped = PointGrid::mapKey(*e, rule_)) {
        if (mapped->key() == Qt::Key_Escape) {
            // Handed to the delegate's filter, which closes the editor
            // without taking its text.
            QApplication::sendEvent(this, mapped.get());
            return;
        }
        // Other mapped keys go straight to the line edit's handler, which inserts the rule's
        // character in place of the typed one.
        QLineEdit::keyPressEvent(mapped.get());
        return;
    }
    QLineEdit::keyPressEvent(e);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex&) const {
    auto* e = new GridLineEdit(parent, rule_);
    e->setFrame(false);
    return e;
}

void GridDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyleOptionViewItem o(option);
    // Focus is read before the state flags are cleared, because the style must not draw its own
    // focus rectangle or selection highlight.
    bool focus = o.state & QStyle::State_HasFocus;
    o.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);
    QVariant bg = index.data(Qt::BackgroundRole);
    if (bg.canConvert<QColor>()) {
        p->fillRect(o.rect, bg.value<QColor>());
    }
    QStyledItemDelegate::paint(p, o, index);
    if (focus) {
        p->save();
        p->setPen(QPen(QColor(255, 0, 0), 1));
        p->setBrush(Qt::NoBrush);
        // The inset keeps the one-pixel frame inside the cell on all four sides, the right and
        // bottom edges included.
        p->drawRect(o.rect.adjusted(1, 1, -2, -2));
        p->restore();
    }
}

PointGrid::PointGrid(QWidget* parent, KeyRule rule) : QTableView(parent), rule_(rule) {
    setItemDelegate(new GridDelegate(this, rule));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setFixedWidth(14);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setTabKeyNavigation(true);
}

void PointGrid::showRow(int row) {
    if (model() == nullptr || row < 0 || row >= model()->rowCount()) {
        return;
    }
    // silent_ makes currentChanged skip onRowChanged for this move. The column stays the current
    // one, or becomes 1 when there is no current cell.
    silent_ = true;
    int col = currentIndex().isValid() ? currentIndex().column() : 1;
    setCurrentIndex(model()->index(row, col));
    silent_ = false;
}

void PointGrid::keyPressEvent(QKeyEvent* e) {
    if (e->modifiers() & Qt::AltModifier) {
        if (e->key() == Qt::Key_Right && onAltRight) {
            onAltRight();
            return;
        }
        if (e->key() == Qt::Key_Left && onAltLeft) {
            onAltLeft();
            return;
        }
    }
    if (e->key() == Qt::Key_Insert && onAppend) {
        onAppend();
        return;
    }
    if (e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier) && onDelete) {
        onDelete();
        return;
    }
    // Down on the last row appends a record instead of doing nothing.
    if (e->key() == Qt::Key_Down && e->modifiers() == Qt::NoModifier && onAppend &&
        model() != nullptr && currentIndex().row() == model()->rowCount() - 1) {
        onAppend();
        return;
    }
    if (auto mapped = mapKey(*e, rule_)) {
        if (mapped->key() == Qt::Key_Escape) {
            return; // no edit begins
        }
        QTableView::keyPressEvent(mapped.get());
        return;
    }
    QTableView::keyPressEvent(e);
}

void PointGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (silent_ || !onRowChanged || !current.isValid()) {
        return;
    }
    // Moves within the same row, such as Tab between columns, are not reported.
    if (previous.isValid() && previous.row() == current.row()) {
        return;
    }
    // A refusal sends the cursor back to the previous cell, and silent_ keeps that move from being
    // reported again.
    if (!onRowChanged(current.row()) && previous.isValid()) {
        silent_ = true;
        setCurrentIndex(previous);
        silent_ = false;
    }
}

} // namespace zorel::app
