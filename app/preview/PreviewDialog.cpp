/*
 * Builds the preview window's tool bar and scroll area around a PageView and routes each control
 * to a few helpers. Navigation goes through goToPage, which moves the view and then syncs the page
 * spin box. Zoom goes through setZoomChoice and applyZoom, which run again on resize for the
 * fitting modes. Search keeps the last hit in lastHit_ so each find continues after it. The dialog
 * holds doc_ by reference, so opening a file replaces the caller's document itself, and file and
 * print failures are reported through ui_.
 */
#include "app/preview/PreviewDialog.h"

#include "app/preview/PageView.h"
#include "common/Errors.h"
#include "common/Ui.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorel::preview {

namespace {

// One entry of the zoom box; percent is read only for Percent entries, while the other modes
// compute their zoom from the viewport.
struct ZoomChoice {
    const char* text;
    PreviewDialog::ZoomMode mode;
    double percent;
};

// The zoom box lists these in this order, so a combo index is an index into this table.
const ZoomChoice kZoomChoices[] = {
    {"200 %", PreviewDialog::ZoomMode::Percent, 200},
    {"150 %", PreviewDialog::ZoomMode::Percent, 150},
    {"100 %", PreviewDialog::ZoomMode::Percent, 100},
    {"75 %", PreviewDialog::ZoomMode::Percent, 75},
    {"50 %", PreviewDialog::ZoomMode::Percent, 50},
    {"25 %", PreviewDialog::ZoomMode::Percent, 25},
    {"10 %", PreviewDialog::ZoomMode::Percent, 10},
    {"По ширине страницы", PreviewDialog::ZoomMode::PageWidth, 0},
    {"Страница целиком", PreviewDialog::ZoomMode::WholePage, 0},
    {"Две страницы", PreviewDialog::ZoomMode::TwoPages, 0},
};
// Must match the position of the PageWidth entry in kZoomChoices, which is index 7 counting from
// 0.
constexpr int kDefaultZoom = 7; // page width

// Flat tool buttons for page navigation; the parent takes ownership through Qt's object tree.
QToolButton* button(const QString& text, const QString& tip, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

} // namespace

PreviewDialog::PreviewDialog(reports::PreparedDocument& doc, UiServices& ui, QWidget* parent)
    : QDialog(parent), doc_(doc), ui_(ui) {
    setWindowTitle(QStringLiteral("Предварительный просмотр"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(900, 1000);

    auto* bar = new QHBoxLayout;
    auto* first = button(QStringLiteral("|<"), QStringLiteral("Первая страница"), this);
    auto* prev = button(QStringLiteral("<"), QStringLiteral("Предыдущая страница"), this);
    pageBox_ = new QSpinBox(this);
    // The range is at least 1..1 so an empty document still gives a valid spin box, while the
    // label below shows the true count, 0 included.
    pageBox_->setRange(1, std::max(1, doc_.pageCount()));
    pageBox_->setToolTip(QStringLiteral("Номер страницы"));
    pageCountLabel_ = new QLabel(QStringLiteral("из %1").arg(doc_.pageCount()), this);
    auto* next = button(QStringLiteral(">"), QStringLiteral("Следующая страница"), this);
    auto* last = button(QStringLiteral(">|"), QStringLiteral("Последняя страница"), this);
    zoomBox_ = new QComboBox(this);
    for (const auto& z : kZoomChoices) {
        zoomBox_->addItem(QString::fromUtf8(z.text));
    }
    zoomBox_->setToolTip(QStringLiteral("Масштаб"));
    findEdit_ = new QLineEdit(this);
    findEdit_->setPlaceholderText(QStringLiteral("Найти текст"));
    findEdit_->setMinimumWidth(140);
    auto* find = new QPushButton(QStringLiteral("Найти"), this);
    auto* print = new QPushButton(QStringLiteral("Печать..."), this);
    auto* open = new QPushButton(QStringLiteral("Открыть..."), this);
    open->setToolTip(QStringLiteral("Открыть сохраненный подготовленный документ"));
    auto* save = new QPushButton(QStringLiteral("Сохранить..."), this);
    save->setToolTip(
        QStringLiteral("Сохранить документ в файл PDF или как подготовленный документ"));
    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    for (QWidget* w :
         std::initializer_list<QWidget*>{first, prev, pageBox_, pageCountLabel_, next, last,
                                         zoomBox_, findEdit_, find, print, open, save, close}) {
        bar->addWidget(w);
    }

    view_ = new PageView(doc_, this);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);

    connect(first, &QToolButton::clicked, this, [this] { goToPage(0); });
    // In two-page mode one step moves by two pages; goToPage receives the raw result, which can
    // fall below 0 or past the last page.
    connect(prev, &QToolButton::clicked, this,
            [this] { goToPage(currentPage() - (view_->twoPages() ? 2 : 1)); });
    connect(next, &QToolButton::clicked, this,
            [this] { goToPage(currentPage() + (view_->twoPages() ? 2 : 1)); });
    connect(last, &QToolButton::clicked, this, [this] { goToPage(doc_.pageCount() - 1); });
    // Navigates only when the number differs from the page already shown; updatePageControls
    // blocks this signal while it syncs the box, so this reacts only to the user.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int v) {
        if (v - 1 != currentPage()) {
            goToPage(v - 1);
        }
    });
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, &PreviewDialog::setZoomChoice);
    // Reports "not found" only for non-empty text, so an empty search fails silently; the same
    // lambda serves the button, Enter and the FindNext shortcut.
    auto doFind = [this] {
        if (!findNext(findEdit_->text()) && !findEdit_->text().isEmpty()) {
            ui_.message("Текст \"" + findEdit_->text().toStdString() + "\" не найден",
                        MsgIcon::Information);
        }
    };
    connect(find, &QPushButton::clicked, this, doFind);
    connect(findEdit_, &QLineEdit::returnPressed, this, doFind);
    // Editing the search text drops the previous hit, so the next search starts again from the
    // first page.
    connect(findEdit_, &QLineEdit::textChanged, this, [this] { lastHit_.reset(); });
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this,
            [this] { findEdit_->setFocus(); });
    connect(new QShortcut(QKeySequence::FindNext, this), &QShortcut::activated, this, doFind);
    // Page Down and Page Up click the buttons themselves, so they step by the same one or two
    // pages.
    connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, next,
            &QToolButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, prev,
            &QToolButton::click);
    connect(print, &QPushButton::clicked, this, &PreviewDialog::printDocument);
    connect(open, &QPushButton::clicked, this, &PreviewDialog::openDocument);
    connect(save, &QPushButton::clicked, this, &PreviewDialog::saveDocument);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Setting the index fires the connected currentIndexChanged; the direct call then applies the
    // zoom again with that index now current, and updatePageControls puts the starting page into
    // the box.
    zoomBox_->setCurrentIndex(kDefaultZoom);
    setZoomChoice(kDefaultZoom);
    updatePageControls();
}

// Out-of-range indexes, such as -1 from an emptied combo, are ignored. When the box shows another
// entry, only the index is moved here and the work is done on re-entry through the signal, so the
// box and the applied zoom agree.
void PreviewDialog::setZoomChoice(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kZoomChoices))) {
        return;
    }
    if (zoomBox_->currentIndex() != index) {
        zoomBox_->setCurrentIndex(index); // comes back here through the signal
        return;
    }
    applyZoom();
}

void PreviewDialog::applyZoom() {
    // The mode is read from the box rather than from a parameter, so resizeEvent and openFrom can
    // reapply the current choice.
    const ZoomChoice& z = kZoomChoices[zoomBox_->currentIndex()];
    const QSize area = scroll_->viewport()->size();
    const int scrollBar = scroll_->verticalScrollBar()->sizeHint().width();
    // Two-page mode is set before the zoom is computed because zoomForWidth and zoomForWhole fit
    // the pages the view shows; with it set, WholePage and TwoPages share the same fit.
    view_->setTwoPages(z.mode == ZoomMode::TwoPages);
    switch (z.mode) {
    case ZoomMode::Percent:
        view_->setZoom(z.percent / 100.0);
        break;
    case ZoomMode::PageWidth:
        // The width of a vertical scroll bar is taken off so the page still fits once that scroll
        // bar appears.
        view_->setZoom(view_->zoomForWidth(area.width() - scrollBar));
        break;
    case ZoomMode::WholePage:
    case ZoomMode::TwoPages:
        view_->setZoom(view_->zoomForWhole(area));
        break;
    }
}

// A percent zoom stays fixed when the window is resized; the fitting modes are recomputed for the
// new viewport.
void PreviewDialog::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    if (kZoomChoices[zoomBox_->currentIndex()].mode != ZoomMode::Percent) {
        applyZoom();
    }
}

int PreviewDialog::currentPage() const {
    return view_->page();
}

// Returns the scroll area to the top so a new page is shown from its head, then syncs the spin box
// with the page the view now reports.
void PreviewDialog::goToPage(int page) {
    view_->setPage(page);
    scroll_->verticalScrollBar()->setValue(0);
    updatePageControls();
}

void PreviewDialog::updatePageControls() {
    // Blocking the box's signals keeps this update from calling goToPage again through
    // valueChanged.
    QSignalBlocker block(pageBox_);
    pageBox_->setValue(currentPage() + 1);
}

bool PreviewDialog::findNext(const QString& text) {
    // A search continues from the page of the previous hit and after that hit; with no previous
    // hit it starts from page 0.
    const int from = lastHit_ ? lastHit_->page : 0;
    auto hit = doc_.find(text, from, lastHit_);
    // A failed search stores nullopt and clears the mark, so the following search wraps round to
    // the start.
    lastHit_ = hit;
    view_->setMark(hit);
    if (!hit) {
        return false;
    }
    // The view moves only when the hit lies outside the pages shown: with two pages from page 4,
    // hits on pages 4 and 5 leave it, and a hit on page 6 goes to page 6.
    if (hit->page < currentPage() || hit->page >= currentPage() + (view_->twoPages() ? 2 : 1)) {
        goToPage(hit->page);
    }
    // Converts layout units to screen pixels at the current zoom. The vertical target adds 16
    // pixels to the hit's centre, so at scale 0.5 a centre at 400 units gives 216, and
    // ensureVisible keeps 60 pixels of margin above and below it.
    const double scale = view_->zoom() * logicalDpiY() / reports::PreparedDocument::kUnitsPerInch;
    scroll_->ensureVisible(static_cast<int>(view_->width() / 2),
                           static_cast<int>(16 + hit->rect.center().y() * scale), 10, 60);
    return true;
}

void PreviewDialog::printDocument() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // In full-page mode the printer's coordinates start at the paper's corner rather than at the
    // printable area.
    printer.setFullPage(true);
    // The dialog opens with the whole document as its range; its bounds are at least 1 so an empty
    // document still gives a valid range.
    printer.setFromTo(1, doc_.pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, std::max(1, doc_.pageCount()));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The dialog's 1-based bounds are passed only when the user chose a page range; otherwise both
    // bounds are 0.
    const bool range = printer.printRange() == QPrinter::PageRange;
    if (!doc_.print(printer, range ? printer.fromPage() : 0, range ? printer.toPage() : 0)) {
        ui_.message("Не удается начать печать", MsgIcon::Error);
    }
}

namespace {
// The filter for the prepared-document type, built from its file suffix and shared by save and
// open.
std::string preparedFilter() {
    return std::string("Подготовленный документ (*") + reports::PreparedDocument::kFileSuffix + ")";
}
} // namespace

void PreviewDialog::saveDocument() {
    const std::string path =
        ui_.saveFileName("Сохранить документ", {}, "Документ PDF (*.pdf);;" + preparedFilter());
    if (!path.empty()) {
        saveTo(QString::fromStdString(path));
    }
}

// The suffix test ignores case; any other name, with or without .pdf, is written as PDF. Only
// ZorelError is caught and shown, and other exceptions pass on.
void PreviewDialog::saveTo(const QString& path) {
    try {
        if (path.endsWith(QString::fromLatin1(reports::PreparedDocument::kFileSuffix),
                          Qt::CaseInsensitive)) {
            doc_.save(path);
        } else {
            doc_.writePdf(path);
        }
    } catch (const ZorelError& e) {
        ui_.message(e.what(), MsgIcon::Error);
    }
}

void PreviewDialog::openDocument() {
    const std::string path = ui_.openFileName("Открыть документ", {}, preparedFilter());
    if (!path.empty()) {
        openFrom(QString::fromStdString(path));
    }
}

bool PreviewDialog::openFrom(const QString& path) {
    try {
        // The file is opened into a local first, so a failing open leaves the shown document
        // untouched; the move then assigns into the caller's document through the reference.
        reports::PreparedDocument opened = reports::PreparedDocument::open(path);
        doc_ = std::move(opened);
    } catch (const ZorelError& e) {
        ui_.message(e.what(), MsgIcon::Error);
        return false;
    }
    // The old hit and mark belong to the replaced document, and the new one may differ in page
    // count and page size, so search, page controls and fitted zoom are all reset before page 0 is
    // shown.
    lastHit_.reset();
    view_->setMark(std::nullopt);
    pageBox_->setRange(1, std::max(1, doc_.pageCount()));
    pageCountLabel_->setText(QStringLiteral("из %1").arg(doc_.pageCount()));
    setZoomChoice(zoomBox_->currentIndex());
    goToPage(0);
    return true;
}

} // namespace zorel::preview
