#pragma once
// The page "План установленных границ": the drawing of the session shown in
// a scroll box with a grey background, sized by the zoom, with the zoom
// buttons, the whole-page view and the scale field with its menu.
#include <QWidget>

#include <functional>

class QScrollArea;
class QLineEdit;
class QToolButton;
class QMenu;

namespace zorel::session {
struct Session;
}

namespace zorel::app {

// The editor control: paints the drawing at the model's zoom.
class PlanCanvas : public QWidget {
public:
    PlanCanvas(zorel::session::Session& s, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    zorel::session::Session& s_;
};

class PlanPage : public QWidget {
public:
    PlanPage(zorel::session::Session& s, QWidget* parent);

    // Repaints after a command changed the drawing (and re-sizes the
    // control: the sheet size follows the parameters).
    void drawingChanged();
    // "Страница целиком": the whole sheet fills the visible part of the page.
    void showWholePage();
    // "Лупа": the magnifier tool.
    void selectMagnifier();
    // Sets the editor's zoom (|z|, capped at 8, 0 ignored) and re-sizes the
    // control.
    void setZoom(double z);
    double zoom() const;
    // Zooms and scrolls so that the sheet rectangle p1-p2 (sheet mm) fills the
    // visible part of the page; nothing when it has no width or height.
    void setViewRect(double x1, double y1, double x2, double y2);

    // The zoom handler: the control's size in pixels from the zoom, the sheet
    // (parameters) and the screen scale.
    void zoomChanged();
    // Sheet size of the control and of the whole page, sheet mm.
    struct SheetSize {
        double controlW, controlH; // editor control
        double pageW, pageH;       // whole-page rectangle from (0, 0)
    };
    SheetSize sheetSize() const;

    int editTool() const { return editTool_; }
    QString scaleText() const;
    void setScaleText(const QString& t);

    QScrollArea* scrollBox() const { return scroll_; }
    PlanCanvas* canvas() const { return canvas_; }

    // Called with the text of the chosen item of the scale menu.
    std::function<void(const QString& scaleText)> onScaleChosen;

private:
    void buildToolbar(QWidget* bar);

    zorel::session::Session& s_;
    QScrollArea* scroll_ = nullptr;
    PlanCanvas* canvas_ = nullptr;
    QLineEdit* masch_ = nullptr;
    QMenu* popMS_ = nullptr;
    QToolButton* sbLupa_ = nullptr;
    int editTool_ = 1; // 0 select, 1 magnifier, 2 line, 3 text, 4 delete
};

} // namespace zorel::app
