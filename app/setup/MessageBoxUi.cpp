/*
 * Implements the UI services with modal Qt dialogs over parent_, each titled with the program
 * name; carriage returns in message text become line breaks first.
 */
#include "app/setup/MessageBoxUi.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace zorel::app {

namespace {

const QString kTitle = QStringLiteral("Зорель-2");

// A carriage return inside a message is a line break.
QString boxText(const std::string& text) {
    return QString::fromStdString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// None, and any value not listed, gives a box without an icon.
QMessageBox::Icon boxIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void MessageBoxUi::message(const std::string& text, MsgIcon icon) {
    QMessageBox box(boxIcon(icon), kTitle, boxText(text), QMessageBox::Ok, parent_);
    box.exec();
}

// True only when the user presses Ok; Cancel or closing the box gives false.
bool MessageBoxUi::confirm(const std::string& text, MsgIcon icon) {
    QMessageBox box(boxIcon(icon), kTitle, boxText(text), QMessageBox::Ok | QMessageBox::Cancel,
                    parent_);
    return box.exec() == QMessageBox::Ok;
}

std::string MessageBoxUi::input(const std::string& caption, const std::string& prompt,
                                const std::string& defaultText) {
    bool ok = false;
    QString s = QInputDialog::getText(parent_, QString::fromStdString(caption),
                                      QString::fromStdString(prompt), QLineEdit::Normal,
                                      QString::fromStdString(defaultText), &ok);
    // A cancelled input returns the default text, so the caller cannot tell cancelling apart from
    // accepting the default.
    return ok ? s.toStdString() : defaultText;
}

// Runs the pending events so the window keeps handling input and repaints during long work.
void MessageBoxUi::processEvents() {
    QCoreApplication::processEvents();
}

} // namespace zorel::app
