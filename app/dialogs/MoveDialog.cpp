/*
 * Builds the point-move dialog: seven line edits in a grid and an "Ок" button that checks the
 * required fields, hides the dialog and calls onOk, which then reads E1..E7 itself. The two
 * point-number fields are DigitKeyEdit, which turns each key release into a numeric code and
 * clears the field when survey::moveNameKeyClears accepts that code.
 */
#include "app/dialogs/MoveDialog.h"

#include "app/dialogs/ParamDialog.h"
#include "survey/PointMove.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace zorel::app {

void DigitKeyEdit::keyReleaseEvent(QKeyEvent* e) {
    QLineEdit::keyReleaseEvent(e);
    // Releases generated by a held key are skipped, so only the real release is judged.
    if (e->isAutoRepeat()) {
        return;
    }
    // The key code as the rule counts it: 48..57 for the digits of the main
    // row, 96..105 for the keypad digits, 0 for any other key.
    int code = 0;
    if (e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9) {
        int d = e->key() - Qt::Key_0;
        // Example: keypad 5 gives 96 + 5 = 101, and 5 on the main row gives 48 + 5 = 53.
        code = (e->modifiers() & Qt::KeypadModifier) ? 96 + d : 48 + d;
    }
    // QLineEdit inserts text on key press, so by now the typed character is already in the field
    // and clearing removes it as well.
    if (survey::moveNameKeyClears(code)) {
        clear();
    }
}

TFMove::TFMove(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FMove"));
    setWindowTitle(QStringLiteral("Перемещение точки"));
    setModal(false);
    auto* grid = new QGridLayout(this);
    auto row = [&](int r, const QString& caption, QLineEdit* e) {
        grid->addWidget(new QLabel(caption, this), r, 0);
        grid->addWidget(e, r, 1, 1, 3);
    };
    E1 = new DigitKeyEdit(this);
    E2 = new DigitKeyEdit(this);
    E3 = new QLineEdit(this);
    E4 = new QLineEdit(this);
    E5 = new QLineEdit(this);
    E6 = new QLineEdit(this);
    E7 = new QLineEdit(this);
    const char* names[] = {"E1", "E2", "E3", "E4", "E5", "E6", "E7"};
    QLineEdit* edits[] = {E1, E2, E3, E4, E5, E6, E7};
    for (int i = 0; i < 7; ++i) {
        edits[i]->setObjectName(QString::fromLatin1(names[i]));
    }
    row(0, QStringLiteral("Переместить точку"), E1);
    row(1, QStringLiteral("относительно точки"), E2);
    row(2, QStringLiteral("Расстояние"), E3);
    grid->addWidget(new QLabel(QStringLiteral("Угол:"), this), 3, 0);
    // edits[4..6] are E5, E6 and E7 (degrees, minutes, seconds), placed in columns 1..3 of row 3;
    // the other rows span those same three columns with one edit.
    for (int i = 0; i < 3; ++i) {
        edits[4 + i]->setFixedWidth(48);
        grid->addWidget(edits[4 + i], 3, 1 + i);
    }
    row(4, QStringLiteral("Имя полученной точки"), E4);
    auto* ok = new QPushButton(QStringLiteral("Ок"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    grid->addWidget(ok, 5, 1, 1, 3);
    connect(ok, &QPushButton::clicked, this, [this] { button1Click(); });
}

void TFMove::button1Click() {
    // Only the two point numbers and the distance are required; E4 and the angle may stay empty.
    // If one of the three is missing, the dialog stays open and shows no message.
    if (E1->text().isEmpty() || E2->text().isEmpty() || E3->text().isEmpty()) {
        return;
    }
    // The dialog is hidden before onOk runs, so the handler works with it already closed and may
    // show it again.
    hide();
    if (onOk) {
        onOk();
    }
}

void TFMove::showCentred() {
    adjustSize();
    centreOnScreen(this);
    show();
    raise();
}

} // namespace zorel::app
