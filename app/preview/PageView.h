#pragma once
// The pages of a prepared document drawn on white sheets, one page or two
// side by side, at a zoom factor.
#include "reports/PreparedDocument.h"

#include <QWidget>

#include <optional>

namespace zorel::preview {

class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(const reports::PreparedDocument& doc, QWidget* parent = nullptr);

    // Zoom: 1.0 shows a page at its printed size on the screen.
    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    void setTwoPages(bool two);
    bool twoPages() const { return twoPages_; }
    // The first page shown, from 0.
    void setPage(int page);
    int page() const { return page_; }
    // A found text to mark (layout units on its page); nullopt clears it.
    void setMark(std::optional<reports::PreparedDocument::Hit> hit);

    // The zoom at which the shown pages fill the given area (screen pixels)
    // in width only, or wholly.
    double zoomForWidth(int width) const;
    double zoomForWhole(QSize area) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double pixelsPerUnit() const; // screen pixels per layout unit at zoom 1
    QSizeF pageOnScreen() const;

    const reports::PreparedDocument& doc_;
    double zoom_ = 1.0;
    bool twoPages_ = false;
    int page_ = 0;
    std::optional<reports::PreparedDocument::Hit> mark_;
};

} // namespace zorel::preview
