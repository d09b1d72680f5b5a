#pragma once
// The page "План установленных границ": the plan editor UE1 (a
// TZedezodaEditor) in a scroll box with a grey background, sized by the
// zoom, and above it the toolbar: zoom out, whole page, zoom in, the five
// tools, the colour box, bold lines, the coordinate label and the scale field
// with its menu. The popup menu of the editor adds zoom, select all,
// duplicate, change text, copy and paste of objects, undo and redo. What the
// controls do is in plan/PlanPageLogic; this widget shows it.
#include "app/editor/ZedezodaEditor.h"
#include "plan/PlanPageLogic.h"

#include <QWidget>

#include <functional>
#include <memory>

class QScrollArea;
class QLineEdit;
class QToolButton;
class QMenu;
class QComboBox;
class QLabel;
class QButtonGroup;
class QPrinter;
class QAction;

namespace zorel::session {
struct Session;
}

namespace zorel::app {

class PlanPage : public QWidget {
public:
    PlanPage(zorel::session::Session& s, QWidget* parent);
    ~PlanPage() override;

    // Repaints after a command changed the drawing (and re-sizes the
    // control: the sheet size follows the parameters); the tool buttons
    // follow the tool a build chose.
    void drawingChanged();
    // "Страница целиком": the whole sheet fills the visible part of the page.
    void showWholePage();
    // "Лупа": the magnifier tool.
    void selectMagnifier();
    // One of the five tools (plan::EditTool), as its button does.
    void selectTool(int tool);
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

    int editTool() const;
    QString scaleText() const;
    void setScaleText(const QString& t);

    // "Копировать в буфер": the page as a picture on the clipboard, only with
    // the select tool.
    void copyPicture();
    // "Печать": the printer dialog, then the sheet at true scale.
    void print(QPrinter* printer);
    // Ctrl+C / Ctrl+V: the selected objects through the clipboard.
    void copyObjects();
    void pasteObjects();
    void undo();
    void redo();

    QScrollArea* scrollBox() const { return scroll_; }
    TZedezodaEditor* canvas() const { return editor_; }
    TZedezodaEditor* editor() const { return editor_; }
    plan::PlanPageLogic& logic() { return *logic_; }
    QMenu* popupMenu() const { return pm1_; }

    // Called with the text of the chosen item of the scale menu.
    std::function<void(const QString& scaleText)> onScaleChosen;

private:
    void buildToolbar(QWidget* bar);
    void buildPopupMenu();
    void onNotify();
    void syncToolButtons();
    void scrollTo(const plan::ScrollPos& pos);
    void afterEdit();

    zorel::session::Session& s_;
    std::unique_ptr<plan::PlanPageLogic> logic_;
    QScrollArea* scroll_ = nullptr;
    TZedezodaEditor* editor_ = nullptr;
    QLineEdit* masch_ = nullptr;
    QMenu* popMS_ = nullptr;
    QMenu* pm1_ = nullptr;
    QButtonGroup* tools_ = nullptr;
    QComboBox* colorBox_ = nullptr;
    QLabel* label1_ = nullptr;
};

} // namespace zorel::app
