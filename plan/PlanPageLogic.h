#pragma once
// What the plan page ("План установленных границ") does with its toolbar,
// its popup menu and the editor's notify event, without any window: the
// tools and their edit modes, the zoom steps, the size of the editor control,
// the arithmetic of SetViewRect, the notify handler of each tool, "Дубликат",
// "Изменить текст", and undo and redo of every hand edit. The page widget
// calls it and shows the result.
#include "common/Ui.h"
#include "data/Params.h"
#include "drawing/DrawingEditorModel.h"
#include "drawing/UndoStack.h"
#include "plan/PlanState.h"

#include <optional>
#include <string_view>
#include <vector>

namespace zorel::plan {

// Sheet sizes of the page, sheet millimetres: the editor control (W x H of
// the zoom handler) and the whole-page rectangle from (0, 0).
struct PageSheet {
    double controlW, controlH;
    double pageW, pageH;
};
PageSheet pageSheet(const data::Params& params);

// The editor's edit mode that a tool sets: select 1, magnifier 6, line 5,
// text 4, delete 1.
int editModeOf(int tool);

// Scroll positions of the page after SetViewRect, editor pixels.
struct ScrollPos {
    int x = 0;
    int y = 0;
};

// What the page must show after the notify handler ran.
struct NotifyOutcome {
    bool colourBoxBlack = false;     // the select tool sets the colour box to black
    std::optional<ScrollPos> scroll; // the magnifier zoomed: scroll there
    bool drawingChanged = false;     // objects were added or deleted
};

class PlanPageLogic {
public:
    PlanPageLogic(drawing::DrawingEditorModel& drawing, PlanState& state,
                  const data::Params& params, UiServices& ui);

    // The tool buttons: EditTool and the edit mode of the tool.
    void selectTool(int tool);
    int editTool() const { return state_.editTool; }

    // Zoom: "Увеличить" +0.1, "Уменьшить" -0.1; true when the zoom changed
    // (the page then runs the zoom handler).
    bool zoomIn();
    bool zoomOut();
    // The zoom handler: the editor control's size in pixels, round(zoom x W
    // x f) by round(zoom x H x f), f the screen pixels per sheet millimetre.
    std::pair<int, int> controlSize() const;

    // SetViewRect(p1, p2) in sheet millimetres for a visible part of the
    // page of viewportW x viewportH pixels: sets the zoom and returns the
    // scroll positions; nullopt (nothing changed) when the rectangle has no
    // width or no height on the screen.
    std::optional<ScrollPos> setViewRect(drawing::SheetPoint p1, drawing::SheetPoint p2,
                                         int viewportW, int viewportH);
    // "Страница целиком".
    std::optional<ScrollPos> showWholePage(int viewportW, int viewportH);

    // The notify handler for the points of the action (sheet millimetres).
    NotifyOutcome notify(const std::vector<drawing::SheetPoint>& points, int viewportW,
                         int viewportH);

    // Popup menu and toolbar edits; each keeps an undo step when it changes
    // something.
    void selectAll();
    void duplicate();  // "Дубликат": copies 1 mm right and down
    void changeText(); // "Изменить текст"
    void setSelectionColor(drawing::Colour c);
    void boldLines(); // "Жирные линии": width 2
    // Objects of the clipboard format "Zedezoda data" added and selected;
    // malformed bytes add nothing and raise DataReadError.
    void paste(std::string_view bytes);
    void deleteSelection();

    // Undo and redo; true when something was restored.
    bool undo();
    bool redo();
    bool canUndo() const { return undo_.canUndo(); }
    bool canRedo() const { return undo_.canRedo(); }
    // An undo step before an edit made elsewhere (a mouse move, a rebuild).
    void checkpoint() { undo_.checkpoint(); }
    // The drawing's image taken ahead of a drag that may follow a press
    // (ready), or dropped when none followed.
    void prepareCheckpoint(bool ready) { ready ? undo_.prepare() : undo_.dropPrepared(); }

private:
    drawing::DrawingEditorModel& d_;
    PlanState& state_;
    const data::Params& params_;
    UiServices& ui_;
    drawing::UndoStack undo_;
};

} // namespace zorel::plan
