/*
 * This widget draws one page, or two side by side, of a prepared document on a dark background.
 * Each sheet is white with a shadow and is scaled by the zoom from document units to screen
 * pixels. Changing the zoom or the two-page mode resizes the widget to sizeHint, while changing
 * the page or the mark only repaints. The fit functions give the zoom at which the sheets fill a
 * given width or a whole area.
 */
#include "app/preview/PageView.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace zorel::preview {

namespace {
constexpr int kGap = 16; // screen pixels around and between the sheets
}

PageView::PageView(const reports::PreparedDocument& doc, QWidget* parent)
    : QWidget(parent), doc_(doc) {
    setBackgroundRole(QPalette::Dark);
    setAutoFillBackground(true);
}

// Screen pixels per document unit at zoom 1, taken from the logical horizontal DPI.
double PageView::pixelsPerUnit() const {
    return logicalDpiX() / reports::PreparedDocument::kUnitsPerInch;
}

QSizeF PageView::pageOnScreen() const {
    return doc_.pageSize() * (zoom_ * pixelsPerUnit());
}

void PageView::setZoom(double zoom) {
    zoom_ = std::clamp(zoom, 0.1, 2.0);
    resize(sizeHint());
    update();
}

void PageView::setTwoPages(bool two) {
    twoPages_ = two;
    resize(sizeHint());
    update();
}

void PageView::setPage(int page) {
    // The page is clamped into the page range; with no pages it is 0.
    page_ = std::clamp(page, 0, std::max(0, doc_.pageCount() - 1));
    update();
}

void PageView::setMark(std::optional<reports::PreparedDocument::Hit> hit) {
    mark_ = hit;
    update();
}

double PageView::zoomForWidth(int width) const {
    const int sheets = twoPages_ ? 2 : 1;
    const double w = doc_.pageSize().width() * pixelsPerUnit() * sheets;
    // The width left after the gaps (one more than the sheets) and 4 further pixels, divided by
    // the width of the sheets at zoom 1. For one sheet in 600 px that leaves 600 − 32 − 4 = 564.
    return (width - kGap * (sheets + 1) - 4) / w;
}

double PageView::zoomForWhole(QSize area) const {
    const double h = doc_.pageSize().height() * pixelsPerUnit();
    return std::min(zoomForWidth(area.width()), (area.height() - 2 * kGap) / h);
}

QSize PageView::sizeHint() const {
    const QSizeF p = pageOnScreen();
    const int sheets = twoPages_ ? 2 : 1;
    return {static_cast<int>(p.width() * sheets) + kGap * (sheets + 1),
            static_cast<int>(p.height()) + 2 * kGap};
}

void PageView::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    painter.fillRect(e->rect(), palette().dark());
    const QSizeF p = pageOnScreen();
    const int sheets = twoPages_ ? 2 : 1;
    // The loop stops at the last page, so in two-page mode the last page is shown alone.
    for (int i = 0; i < sheets && page_ + i < doc_.pageCount(); ++i) {
        const QRectF sheet(kGap + i * (p.width() + kGap), kGap, p.width(), p.height());
        painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 80));
        painter.fillRect(sheet, Qt::white);
        painter.save();
        painter.translate(sheet.topLeft());
        painter.scale(zoom_ * pixelsPerUnit(), zoom_ * pixelsPerUnit());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        doc_.paintPage(painter, page_ + i);
        // The mark rectangle is in document units and is drawn under the same scale, only on its
        // own page.
        if (mark_ && mark_->page == page_ + i) {
            painter.fillRect(mark_->rect, QColor(255, 200, 0, 90));
        }
        painter.restore();
    }
}

} // namespace zorel::preview
