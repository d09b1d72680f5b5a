/*
 * Implements the UI services of the window program on Qt. Message, confirm and input boxes are
 * modal and parented to the window given to setWindow. Open and save dialogs share one helper.
 * Clipboard entries travel as typed byte blobs. A progress panel is made lazily on the first
 * progressBegin as a child of the current window, and moved to a new window when setWindow changes
 * it. progressBegin starts the panel, processEvents advances its animation from inside long loops,
 * and progressEnd stops it. window_ and panel_ are QPointers, so they turn null when their widgets
 * are destroyed. Every event pass here excludes user input, so clicks and keys wait until the
 * computation returns.
 */
#include "app/ui/QtUi.h"

#include "app/ui/ProgressPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeData>

namespace zorel::app {

namespace {
const QString kTitle = QStringLiteral("Зорель-2");
}

// Pairs are replaced before lone carriage returns, so one CRLF gives one break and not two:
// "a\r\nb\rc" becomes "a\nb\nc".
QString messageText(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// The panel is not deleted here; when it has a parent window, that parent deletes it, and panel_
// only observes it.
QtUi::~QtUi() = default;

// An existing panel follows the new window so it keeps showing inside it; a window set before the
// first progressBegin is picked up when the panel is made.
void QtUi::setWindow(QWidget* w) {
    window_ = w;
    if (panel_ != nullptr) {
        panel_->setParent(w);
    }
}

// exec blocks until Ok is pressed; MsgIcon::None leaves the box without an icon.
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

// Ok is the default button, so Enter confirms; any other way of closing the box returns false.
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

// On cancel the default text comes back unchanged, so a caller cannot tell a cancel from an
// accepted, unedited default.
std::string QtUi::input(const std::string& caption, const std::string& prompt,
                        const std::string& defaultText) {
    bool ok = false;
    QString answer = QInputDialog::getText(window_, QString::fromStdString(caption),
                                           QString::fromStdString(prompt), QLineEdit::Normal,
                                           QString::fromStdString(defaultText), &ok);
    return ok ? answer.toStdString() : defaultText;
}

namespace {

// The suffix of a kind of file "Описание (*.ext)", without the dot.
QString filterSuffix(const QString& filter) {
    // "Plans (*.uch)" gives "uch"; "(*.a *.b)" gives only "a", since the scan stops at the space;
    // "All (*)" has no "*." and gives an empty suffix, which leaves names untouched.
    const qsizetype star = filter.indexOf(QStringLiteral("*."));
    if (star < 0) {
        return {};
    }
    qsizetype end = star + 2;
    while (end < filter.size() && filter[end] != QLatin1Char(')') &&
           filter[end] != QLatin1Char(' ')) {
        ++end;
    }
    return filter.mid(star + 2, end - star - 2);
}

// filters uses Qt's ";;" separator. Saving accepts any name, while opening demands an existing
// file. An empty result means the dialog was cancelled.
std::string runFileDialog(QWidget* parent, const std::string& caption, const std::string& dir,
                          const std::string& filters, bool save) {
    QFileDialog d(parent, QString::fromStdString(caption), QString::fromStdString(dir));
    d.setNameFilters(QString::fromStdString(filters).split(QStringLiteral(";;")));
    d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A name typed without a suffix gets the one of the kind chosen.
    d.setDefaultSuffix(filterSuffix(d.nameFilters().value(0)));
    // The connection's context object is the dialog itself, so the connection ends with the
    // dialog.
    QObject::connect(&d, &QFileDialog::filterSelected, &d,
                     [&d](const QString& f) { d.setDefaultSuffix(filterSuffix(f)); });
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) {
        return {};
    }
    return d.selectedFiles().front().toStdString();
}

} // namespace

std::string QtUi::openFileName(const std::string& caption, const std::string& dir,
                               const std::string& filters) {
    return runFileDialog(window_, caption, dir, filters, false);
}

std::string QtUi::saveFileName(const std::string& caption, const std::string& dir,
                               const std::string& filters) {
    return runFileDialog(window_, caption, dir, filters, true);
}

// All entries go onto one QMimeData, which the clipboard takes over. A PNG that fails to decode is
// dropped without notice; other types are stored raw under their own name.
void QtUi::setClipboard(const ClipboardItem& item) {
    auto* mime = new QMimeData;
    for (const auto& [type, data] : item) {
        const QByteArray bytes(data.data(), static_cast<qsizetype>(data.size()));
        if (type == "image/png") {
            // As an image, so that Qt offers it in every image format.
            QImage img;
            if (img.loadFromData(bytes, "PNG")) {
                mime->setImageData(img);
            }
        } else {
            mime->setData(QString::fromStdString(type), bytes);
        }
    }
    QGuiApplication::clipboard()->setMimeData(mime);
}

// The bytes are copied by explicit length, so zero bytes inside the data survive.
std::optional<std::string> QtUi::clipboardData(const std::string& mimeType) {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    const QString type = QString::fromStdString(mimeType);
    if (mime == nullptr || !mime->hasFormat(type)) {
        return std::nullopt;
    }
    const QByteArray b = mime->data(type);
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// The panel is made once and reused by later calls. The event pass lets it paint before the
// caller's loop starts.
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

// The animation advances only while the panel is visible, but events are processed either way.
void QtUi::processEvents() {
    if (panel_ != nullptr && panel_->isVisible()) {
        panel_->advance();
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace zorel::app
