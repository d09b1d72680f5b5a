#pragma once
// The drawing editor's mouse handling without any window: presses, moves,
// releases and double clicks in internal units become selections, moves and
// resizes of the selection, moves of one point, and the points of a drawing
// action, handed to the owner through the notify event.
//
// Edit modes (the context's edit mode): 1 select, 2 add to selection,
// 3 remove from selection, 4 text, 5 line, 6 rectangle frame, 7 ellipse,
// 8 polyline, 9 polygon, 10 arc.
//
// Every point that enters or leaves this class is in internal units (pixels
// at zoom 1, see Geometry.h) unless its name says sheet millimetres.
#include "drawing/ActionPoints.h"
#include "drawing/DrawingEditorModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zorel::drawing {

// The cursor the editor shows. Table cursors are the 16 pictures chosen by
// base (0 arrow, 1 "ADD", 2 "SUB", 3 "PEN") x 4 + 1 for doOrto + 2 for
// doSnapToGrid; the others are the platform's move and sizing cursors.
struct EditorCursor {
    enum Shape { Table, SizeAll, SizeNWSE, SizeWE, SizeNESW, SizeNS };
    Shape shape = Table;
    int tableIndex = 0; // 0..15 for Table
    friend bool operator==(const EditorCursor&, const EditorCursor&) = default;
};

// Resource name of a table cursor: "" (the default arrow), "ORTO", "GRID",
// "GRID_ORTO", "ADD", "ADD_ORTO", ..., "PEN_GRID_ORTO".
const char* cursorName(int tableIndex);

// The rectangle an object may paint into, internal units: its bounding
// rectangle, widened for texts, which are drawn without clipping and can run
// past their box.
IntRect paintBounds(const TUGObject& o);

// The figure being built in modes 5 to 10, drawn while it follows the
// pointer; it never becomes part of the drawing.
struct TemporaryObject {
    ObjectKind kind = ObjectKind::Line; // Line, Rect, Circle, PolyLine, Polygon, Arc
    std::vector<IntPoint> points;
};

class EditorMouse {
public:
    explicit EditorMouse(DrawingEditorModel& model);

    // Raised when the user finishes a mouse action; the owner reads
    // actionPointsMm().
    std::function<void()> onNotify;
    // Raised once before the drawing is changed by a move, a resize or a
    // point move (the owner keeps an undo step).
    std::function<void()> onBeforeEdit;
    // Raised with true on a press that may start such a change (over a
    // selected object or a handle): the owner may get its undo step ready;
    // with false at the release when no change followed.
    std::function<void(bool ready)> onPrepareEdit;

    // Mouse events at a point in internal units. Only the left button acts
    // on the drawing; the caller passes left = false for the others.
    void press(IntPoint p, bool left = true);
    void move(IntPoint p, bool leftHeld);
    void release(IntPoint p, bool left = true);
    // The second press of a double click: ends a polyline or polygon; in the
    // other modes it is an ordinary press.
    void doubleClick(IntPoint p, bool left = true);

    // The cursor over point p when no action runs (during a move or a resize
    // the move or sizing cursor stays).
    EditorCursor cursorAt(IntPoint p) const;

    // Points of the last action, internal units and sheet millimetres.
    const ActionPoints& actionPoints() const { return action_; }
    std::vector<SheetPoint> actionPointsMm() const;

    // Selection state for drawing: the frame of the selected objects, the
    // handles (eight on the frame with two or more objects selected, the own
    // points of a single one), the selection frame being dragged open.
    const std::optional<IntRect>& selectionFrame() const { return selFrame_; }
    const std::vector<IntPoint>& handles() const { return handles_; }
    bool frameHandles() const { return frameHandles_; }
    std::optional<IntRect> dragFrame() const;
    const std::optional<TemporaryObject>& temporary() const { return temp_; }
    bool busy() const { return moving_ || resizing_ || pointMoving_ || frameOpen_; }

    // Re-reads the selection after someone else changed it or the drawing
    // (select all, delete, undo): recomputes the frame and the handles, ends
    // the click cycle and drops a figure under construction.
    void selectionChanged();
    // Drops a figure under construction and any running action (on a change
    // of tool).
    void cancelAction();

    // Hit tolerance, internal units: 3 screen pixels at the model's zoom.
    std::int32_t tolerance() const;
    // The current point of a raw pointer position: snapped to the grid with
    // doSnapToGrid.
    IntPoint snapped(IntPoint p) const;

    // The part of the page (internal units) changed since the last call: the
    // owner repaints it. nullopt: nothing; a rectangle covering everything
    // (left > right never happens) when the whole page must be repainted.
    std::optional<IntRect> takeDirty();

private:
    int mode() const { return model_.context().editMode; }
    bool selectMode() const { return mode() >= 1 && mode() <= 3; }
    IntPoint ortho(IntPoint p) const;
    void pressSelect(IntPoint p);
    void moveSelect(IntPoint p);
    void releaseSelect(IntPoint p);
    void pressFigure(IntPoint p);
    void finishFigure();
    // The index of the handle under p, or -1.
    int handleAt(IntPoint p) const;
    bool overSelected(IntPoint p) const;
    void recomputeHandles();
    void notify();
    void markDirty(const IntRect& r);
    void markDirtyAll();
    void markTemporaryDirty();
    void markSelectionDirty();
    void beginEdit();
    void prepareEdit(bool ready);
    // The walk of step "release": true when the selection changed.
    bool walk(IntPoint clickPoint, const std::optional<IntRect>& frame, bool cycle);
    void resizeTo(IntPoint p);

    DrawingEditorModel& model_;
    ActionPoints action_;
    IntPoint current_{};
    IntPoint press_{};
    IntPoint last_{};
    std::optional<TemporaryObject> temp_;

    std::optional<IntRect> selFrame_;
    std::vector<IntPoint> handles_;
    bool frameHandles_ = false;

    bool frameOpen_ = false;
    bool pendingMove_ = false; // pressed over a selected object
    bool moving_ = false;
    bool resizing_ = false;
    bool pointMoving_ = false;
    bool editBegun_ = false;
    bool prepared_ = false; // onPrepareEdit(true) raised, no edit yet
    int heldHandle_ = -1;
    TUGObject* pointObject_ = nullptr;
    // Resize: the frame at the start and copies of the selected objects.
    IntRect resizeStart_{};
    std::vector<std::pair<TUGObject*, std::unique_ptr<TUGObject>>> resizeOriginals_;

    // Click cycle: (layer, index) of the object after the one a click in
    // mode 1 selected last; layer -1 when no cycle runs.
    int cycleLayer_ = -1;
    std::size_t cycleIndex_ = 0;

    std::optional<IntRect> dirty_;
};

} // namespace zorel::drawing
