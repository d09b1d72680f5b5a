#include "app/ui/QtUi.h"

#include "app/ui/ProgressPanel.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace zorel::app {

namespace {
const QString kTitle = QStringLiteral("Зорель-2");
}

QString messageText(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QtUi::~QtUi() = default;

void QtUi::setWindow(QWidget* w) {
    window_ = w;
    if (panel_ != nullptr) {
        panel_->setParent(w);
    }
}

void QtUi::message(const std::string& text, MsgIcon icon) {
    QMessageBox box(window_);
    box.setWindowTitle(kTitle);
    box.setText(messageText(text));
    switch (icon) {
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::None:
        break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool QtUi::confirm(const std::string& text, MsgIcon icon) {
    QMessageBox box(window_);
    box.setWindowTitle(kTitle);
    box.setText(messageText(text));
    box.setIcon(icon == MsgIcon::Error         ? QMessageBox::Critical
                : icon == MsgIcon::Information ? QMessageBox::Information
                                               : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

std::string QtUi::input(const std::string& caption, const std::string& prompt,
                        const std::string& defaultText) {
    bool ok = false;
    QString answer = QInputDialog::getText(window_, QString::fromStdString(caption),
                                           QString::fromStdString(prompt), QLineEdit::Normal,
                                           QString::fromStdString(defaultText), &ok);
    return ok ? answer.toStdString() : defaultText;
}

void QtUi::progressBegin(const std::string& caption) {
    if (panel_ == nullptr) {
        panel_ = new ProgressPanel(window_);
    }
    panel_->start(QString::fromStdString(caption));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtUi::progressEnd() {
    if (panel_ != nullptr) {
        panel_->stop();
    }
}

void QtUi::processEvents() {
    if (panel_ != nullptr && panel_->isVisible()) {
        panel_->advance();
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace zorel::app
