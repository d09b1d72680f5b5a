/*
 * An integer field: a line edit whose validator accepts 0..kMax, plus two auto-repeating arrow
 * buttons that step the value by one. Typed text and stepped text both reach onChanged through the
 * edit's textChanged signal, so a handler set after construction still sees every change.
 */
#include "app/mainwindow/NumberField.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zorel::app {

NumberField::NumberField(const QString& hint, QWidget* parent) : QWidget(parent) {
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    edit_ = new QLineEdit(this);
    edit_->setValidator(new QIntValidator(0, kMax, edit_));
    edit_->setToolTip(hint);
    edit_->setFixedWidth(60);
    h->addWidget(edit_);
    auto* v = new QVBoxLayout;
    v->setSpacing(0);
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setFixedSize(16, 11);
        b->setToolTip(hint);
        b->setAutoRepeat(true);
        v->addWidget(b);
    }
    h->addLayout(v);
    setToolTip(hint);
    connect(up_, &QToolButton::clicked, this, [this] { stepUp(); });
    connect(down_, &QToolButton::clicked, this, [this] { stepDown(); });
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (onChanged) {
            onChanged(t);
        }
    });
}

QString NumberField::text() const {
    return edit_->text();
}

void NumberField::setText(const QString& t) {
    edit_->setText(t);
}

void NumberField::stepUp() {
    step(1);
}
void NumberField::stepDown() {
    step(-1);
}

// Text that does not parse, empty included, becomes kMin; otherwise the sum is clamped, so at
// 20000 stepUp gives 20000 again. The text is set only when it differs, so a step at a bound
// reports no change.
void NumberField::step(int delta) {
    bool ok = false;
    int v = edit_->text().toInt(&ok);
    v = ok ? std::clamp(v + delta, kMin, kMax) : kMin;
    QString t = QString::number(v);
    if (t != edit_->text()) {
        edit_->setText(t);
    }
}

} // namespace zorel::app
