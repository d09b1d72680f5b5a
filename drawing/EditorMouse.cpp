/*
 * Turns mouse events of the drawing editor into selection changes, drags, resizes, point edits and
 * figures under construction on a DrawingEditorModel. press, move, release and doubleClick branch
 * on the mode: the select handlers (pressSelect, moveSelect, releaseSelect, walk) work on the
 * selection, and pressFigure and finishFigure build figures. These handlers share several pieces
 * of state: the action points, the temporary figure temp_, the handles and selection frame rebuilt
 * by recomputeHandles, and dirty_, which collects the rectangles to repaint until takeDirty hands
 * them over. A drag calls prepareEdit(true) on press; beginEdit sends onBeforeEdit once, before
 * the first real change, and onNotify reports changed selections or action points.
 */
#include "drawing/EditorMouse.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace zorel::drawing {

namespace {

// Indexed by base x 4 + 1 for ortho + 2 for grid, as cursorAt builds it; for example mode 2 with
// grid snapping only gives 1 x 4 + 2 = 6, "ADD_GRID".
const char* const kCursorNames[16] = {
    "",    "ORTO",     "GRID",     "GRID_ORTO",     "ADD", "ADD_ORTO", "ADD_GRID", "ADD_GRID_ORTO",
    "SUB", "SUB_ORTO", "SUB_GRID", "SUB_GRID_ORTO", "PEN", "PEN_ORTO", "PEN_GRID", "PEN_GRID_ORTO"};

// Normalises two drag corners whatever the drag direction: (5,9) and (2,3) give {2,3,5,9}.
IntRect rectOf(IntPoint a, IntPoint b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Saturating adds keep a frame near the int32 limits from wrapping round when padded.
IntRect grow(const IntRect& r, std::int32_t d) {
    return {addSat(r.left, -d), addSat(r.top, -d), addSat(r.right, d), addSat(r.bottom, d)};
}

// The difference is taken in 64 bits because INT32_MAX minus INT32_MIN overflows int32.
std::int64_t absDiff(std::int32_t a, std::int32_t b) {
    return std::llabs(static_cast<std::int64_t>(a) - b);
}

// The eight frame handles: 0 left-top, 1 left-middle, 2 left-bottom,
// 3 middle-bottom, 4 right-bottom, 5 right-middle, 6 right-top, 7 middle-top.
std::vector<IntPoint> frameHandlePoints(const IntRect& r) {
    // The midpoint sum is taken in 64 bits so two large coordinates do not overflow.
    std::int32_t mx = static_cast<std::int32_t>((static_cast<std::int64_t>(r.left) + r.right) / 2);
    std::int32_t my = static_cast<std::int32_t>((static_cast<std::int64_t>(r.top) + r.bottom) / 2);
    return {{r.left, r.top},     {r.left, my},  {r.left, r.bottom}, {mx, r.bottom},
            {r.right, r.bottom}, {r.right, my}, {r.right, r.top},   {mx, r.top}};
}

// Maps one axis of the frame [a0, a1] onto [b0, b1].
std::int32_t mapAxis(std::int32_t v, std::int32_t a0, std::int32_t a1, std::int32_t b0,
                     std::int32_t b1) {
    // A zero-width source axis cannot be scaled, so its points are only shifted by b0 - a0,
    // clamped to int32, instead of dividing by zero.
    if (a1 == a0) {
        return addSat(v, static_cast<std::int32_t>(
                             std::clamp<std::int64_t>(static_cast<std::int64_t>(b0) - a0,
                                                      std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max())));
    }
    // t is the relative position in [a0, a1]: v = 15 in [10, 20] gives t = 0.5, which maps onto
    // [0, 40] as 20. Points outside the frame get t outside [0, 1] and are extrapolated.
    double t = (static_cast<double>(v) - a0) / (static_cast<double>(a1) - a0);
    return clampRound(b0 + t * (static_cast<double>(b1) - b0));
}

// Sets the points of dst (and of its members) from src mapped by fn.
template <class Fn> void mapPoints(TUGObject& dst, const TUGObject& src, const Fn& fn) {
    // src is the untouched clone, so every resize step maps from the original points and rounding
    // does not build up; only the indices both objects have are set.
    const auto& sp = src.points();
    for (std::size_t i = 0; i < sp.size() && i < dst.points().size(); ++i) {
        dst.setPoint(i, fn(sp[i]));
    }
    // Group members and a trace's sign are mapped pairwise by recursion, so nested objects scale
    // with their container.
    if (dst.kind() == ObjectKind::Group) {
        const auto& dm = static_cast<TGroupObject&>(dst).members();
        const auto& sm = static_cast<const TGroupObject&>(src).members();
        for (std::size_t i = 0; i < dm.size() && i < sm.size(); ++i) {
            mapPoints(*dm[i], *sm[i], fn);
        }
    } else if (dst.kind() == ObjectKind::Trace) {
        mapPoints(static_cast<TTraceObject&>(dst).sign(),
                  static_cast<const TTraceObject&>(src).sign(), fn);
    }
}

} // namespace

// An out-of-range index gives the same empty name as index 0.
const char* cursorName(int tableIndex) {
    return tableIndex >= 0 && tableIndex < 16 ? kCursorNames[tableIndex] : "";
}

// Gives the area an object can paint, which is wider than its boundingRect. Groups add their
// members, and traces add a sign that has members. Draw objects add their pen width to a base pad
// of 2, and texts add room for their lines.
IntRect paintBounds(const TUGObject& o) {
    IntRect r = o.boundingRect();
    if (o.kind() == ObjectKind::Group) {
        for (const auto& m : static_cast<const TGroupObject&>(o).members()) {
            r = unite(r, paintBounds(*m));
        }
        return r;
    }
    if (o.kind() == ObjectKind::Trace) {
        const auto& sign = static_cast<const TTraceObject&>(o).sign();
        if (!sign.members().empty()) {
            r = unite(r, paintBounds(sign));
        }
    }
    std::int32_t pad = 2;
    if (const auto* d = dynamic_cast<const TDrawObject*>(&o)) {
        pad = addSat(pad, std::max(0, d->pixelWidth()));
    }
    if (o.kind() == ObjectKind::Text) {
        // Texts are drawn unclipped and may be turned: allow the length of the
        // longest line and the height of all lines every way from the box.
        const auto& t = static_cast<const TTextObject&>(o);
        // fontSize / 8 is taken as points at 96 pixels per 72 points; fontSize 96 gives 12 pt = 16
        // px. A size below 1 counts as 1.
        double px = std::max(1, t.fontSize()) / 8.0 * 96.0 / 72.0; // pixels at zoom 1
        std::size_t lines = 1, longest = 0, cur = 0;
        for (char c : t.text()) {
            if (c == '\n') {
                ++lines;
                cur = 0;
            } else {
                longest = std::max(longest, ++cur);
            }
        }
        // For "ab\ncde" at 16 px: longest 3 and 2 lines give max(48, 48) + 16 = 64 pixels of extra
        // pad.
        double ext = std::max(static_cast<double>(longest) * px, lines * px * 1.5) + px;
        pad = addSat(pad, clampRound(ext));
    }
    return grow(r, pad);
}

EditorMouse::EditorMouse(DrawingEditorModel& model) : model_(model) {}

std::int32_t EditorMouse::tolerance() const {
    // Three screen pixels in internal units, at least 1: zoom 0.5 gives 6 and zoom 4 gives 1.
    return std::max<std::int32_t>(1, clampRound(3.0 / model_.zoom()));
}

IntPoint EditorMouse::snapped(IntPoint p) const {
    return model_.context().hasOption(doSnapToGrid) ? model_.snapToGrid(p) : p;
}

// Figure modes lock the new point to the nearer axis of the last action point. Select drags lock
// it to the press point. Both break ties toward a vertical line: last (0,0) and p (3,10) give
// (0,10).
IntPoint EditorMouse::ortho(IntPoint p) const {
    if (!model_.context().hasOption(doOrto)) {
        return p;
    }
    if (!selectMode() && action_.count() >= 1 && temp_) {
        IntPoint last = action_.points().back();
        if (absDiff(p.x, last.x) <= absDiff(p.y, last.y)) {
            p.x = last.x;
        } else {
            p.y = last.y;
        }
    } else if (selectMode() && (moving_ || pointMoving_ || pendingMove_)) {
        if (absDiff(p.x, press_.x) > absDiff(p.y, press_.y)) {
            p.y = press_.y;
        } else {
            p.x = press_.x;
        }
    }
    return p;
}

// The model's add operations take sheet millimetres, so the internal action points are converted
// one by one.
std::vector<SheetPoint> EditorMouse::actionPointsMm() const {
    std::vector<SheetPoint> out;
    out.reserve(action_.count());
    for (const auto& p : action_.points()) {
        out.push_back(model_.internalToSheet(p));
    }
    return out;
}

std::optional<IntRect> EditorMouse::dragFrame() const {
    // The rubber-band frame shows only while a frame drag is open and has not turned into a move.
    if (!frameOpen_ || moving_) {
        return std::nullopt;
    }
    return rectOf(press_, last_);
}

void EditorMouse::notify() {
    if (onNotify) {
        onNotify();
    }
}

void EditorMouse::markDirty(const IntRect& r) {
    // dirty_ only grows by union until takeDirty; nullopt means there is nothing to repaint.
    dirty_ = dirty_ ? unite(*dirty_, r) : r;
}

void EditorMouse::markTemporaryDirty() {
    if (temp_) {
        // The union of the vertex rectangles spans the figure's vertex bounding box, so the whole
        // figure is repainted.
        for (const auto& q : temp_->points) {
            markDirty({q.x, q.y, q.x, q.y});
        }
    }
}

void EditorMouse::markDirtyAll() {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // The whole coordinate plane, for changes whose extent is not tracked.
    dirty_ = IntRect{lo, lo, hi, hi};
}

// Called both before and after a change, so the old and the new places of the selection, its frame
// and its handles are all repainted.
void EditorMouse::markSelectionDirty() {
    const TLayers& layers = model_.layers();
    for (int li = 0; li < layers.count(); ++li) {
        const TLayer& l = layers.layer(li);
        if (!l.visible()) {
            continue;
        }
        for (const auto& o : l.objects()) {
            if (o->selected()) {
                markDirty(paintBounds(*o));
            }
        }
    }
    if (selFrame_) {
        markDirty(*selFrame_);
    }
    for (const auto& h : handles_) {
        markDirty({h.x, h.y, h.x, h.y});
    }
}

std::optional<IntRect> EditorMouse::takeDirty() {
    return std::exchange(dirty_, std::nullopt);
}

// The frame is the union of the boxes of the selected objects in visible editable layers. Only one
// selected editable object with points gets its own points as handles for point editing. Any other
// selection with a frame gets the eight frame handles.
void EditorMouse::recomputeHandles() {
    std::optional<IntRect> frame;
    std::size_t count = 0;
    const TUGObject* single = nullptr;
    bool singleEditable = false;
    const TLayers& layers = model_.layers();
    for (int li = 0; li < layers.count(); ++li) {
        const TLayer& l = layers.layer(li);
        if (!l.visible()) {
            continue;
        }
        for (const auto& o : l.objects()) {
            if (!o->selected()) {
                continue;
            }
            ++count;
            single = o.get();
            singleEditable = l.editable();
            if (l.editable()) {
                IntRect b = o->boundingRect();
                frame = frame ? unite(*frame, b) : b;
            }
        }
    }
    selFrame_ = frame;
    handles_.clear();
    frameHandles_ = false;
    // single holds the last selected object visited; count == 1 makes it the only one.
    if (count == 1 && singleEditable && !single->points().empty()) {
        handles_ = single->points();
    } else if (count >= 1 && frame) {
        handles_ = frameHandlePoints(*frame);
        frameHandles_ = true;
    }
    // The handles take over the action points: a figure under construction
    // (left behind by a change of mode) is dropped with them.
    if (temp_) {
        markTemporaryDirty();
        temp_.reset();
    }
    action_.clear();
    // The action points become a copy of the handles, capped at ActionPoints::kLimit.
    for (std::size_t i = 0; i < handles_.size() && i < ActionPoints::kLimit; ++i) {
        action_.add(handles_[i]);
    }
}

void EditorMouse::selectionChanged() {
    // A prepared edit is withdrawn first, so no undo image stays prepared for a drag that no
    // longer exists.
    if (prepared_) {
        prepareEdit(false);
    }
    cycleLayer_ = -1;
    temp_.reset();
    frameOpen_ = pendingMove_ = moving_ = resizing_ = pointMoving_ = false;
    pointObject_ = nullptr;
    resizeOriginals_.clear();
    recomputeHandles();
    markDirtyAll();
}

void EditorMouse::cancelAction() {
    // Action points are cleared only together with a figure under construction; a single mode-4
    // point is kept.
    if (temp_) {
        temp_.reset();
        action_.clear();
    }
    frameOpen_ = pendingMove_ = false;
    markDirtyAll();
}

int EditorMouse::handleAt(IntPoint p) const {
    // Handles use 4 screen pixels, a looser test than tolerance(). The first handle in index order
    // whose square holds p wins.
    std::int32_t tol = std::max<std::int32_t>(1, clampRound(4.0 / model_.zoom()));
    for (std::size_t i = 0; i < handles_.size(); ++i) {
        if (absDiff(handles_[i].x, p.x) <= tol && absDiff(handles_[i].y, p.y) <= tol) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool EditorMouse::overSelected(IntPoint p) const {
    std::int32_t tol = tolerance();
    const TLayers& layers = model_.layers();
    for (int li = 0; li < layers.count(); ++li) {
        const TLayer& l = layers.layer(li);
        if (!l.visible()) {
            continue;
        }
        for (const auto& o : l.objects()) {
            if (o->selected() && o->hits(p, tol)) {
                return true;
            }
        }
    }
    return false;
}

EditorCursor EditorMouse::cursorAt(IntPoint p) const {
    const auto& c = model_.context();
    int m = mode();
    // Mode 2 gives base 1, mode 3 base 2, modes 4 to 10 base 3 and the rest 0. Only mode 1 then
    // looks at handles and the selection.
    int base = m == 2 ? 1 : m == 3 ? 2 : (m >= 4 && m <= 10) ? 3 : 0;
    EditorCursor table{EditorCursor::Table, base * 4 + (c.hasOption(doOrto) ? 1 : 0) +
                                                (c.hasOption(doSnapToGrid) ? 2 : 0)};
    if (m != 1) {
        return table;
    }
    int h = handleAt(p);
    if (h >= 0) {
        // Point handles move one point in any direction; frame handles get the sizing shape of
        // their side or corner.
        if (!frameHandles_) {
            return {EditorCursor::SizeAll, 0};
        }
        // The order follows frameHandlePoints: left-top and right-bottom NWSE, left and right
        // middles WE, and so on.
        static const EditorCursor::Shape kSizing[8] = {
            EditorCursor::SizeNWSE, EditorCursor::SizeWE,   EditorCursor::SizeNESW,
            EditorCursor::SizeNS,   EditorCursor::SizeNWSE, EditorCursor::SizeWE,
            EditorCursor::SizeNESW, EditorCursor::SizeNS};
        return {kSizing[h], 0};
    }
    if (overSelected(p)) {
        return {EditorCursor::SizeAll, 0};
    }
    return table;
}

void EditorMouse::prepareEdit(bool ready) {
    // prepared_ records an onPrepareEdit(true) that beginEdit has not yet used; a release with no
    // change then sends false.
    prepared_ = ready;
    if (onPrepareEdit) {
        onPrepareEdit(ready);
    }
}

void EditorMouse::beginEdit() {
    // editBegun_ is reset on every select press, so onBeforeEdit runs at most once per drag, just
    // before the first change.
    if (!editBegun_) {
        editBegun_ = true;
        prepared_ = false; // the prepared image became the undo step
        if (onBeforeEdit) {
            onBeforeEdit();
        }
    }
}

// --- Events

void EditorMouse::press(IntPoint p, bool left) {
    // Only the left button acts.
    if (!left) {
        return;
    }
    // Snapping comes before ortho. A select press is not ortho-locked because press_ becomes the
    // anchor of the lock.
    current_ = snapped(p);
    if (selectMode()) {
        pressSelect(current_);
    } else if (mode() >= 4 && mode() <= 10) {
        current_ = ortho(current_);
        pressFigure(current_);
    }
}

void EditorMouse::move(IntPoint p, bool leftHeld) {
    // In figure modes the last temporary point follows the pointer, repainted at its old and new
    // place.
    current_ = ortho(snapped(p));
    if (selectMode()) {
        if (leftHeld) {
            moveSelect(current_);
        }
    } else if (temp_) {
        markTemporaryDirty();
        temp_->points.back() = current_;
        markTemporaryDirty();
    }
}

void EditorMouse::release(IntPoint p, bool left) {
    if (!left || !selectMode()) {
        // Releases in figure modes are ignored.
        return; // figure modes act on presses only
    }
    current_ = snapped(p);
    releaseSelect(current_);
}

void EditorMouse::doubleClick(IntPoint p, bool left) {
    // Modes 8 and 9 end a figure on a double click. The point is added only if it differs from the
    // last one, so no vertex is repeated.
    if (left && (mode() == 8 || mode() == 9) && temp_) {
        current_ = ortho(snapped(p));
        if (!(current_ == action_.points().back())) {
            action_.add(current_);
        }
        finishFigure();
        return;
    }
    // Any other double click acts as a press.
    press(p, left);
}

// --- Select modes

void EditorMouse::pressSelect(IntPoint p) {
    // press_ anchors ortho, frames and cycling; last_ is the previous pointer position, from which
    // moves take their offsets.
    press_ = last_ = p;
    editBegun_ = false;
    if (mode() == 1) {
        int h = handleAt(p);
        if (h >= 0) {
            // A frame handle starts a resize from clones of the selected objects. A point handle
            // needs exactly one selected object.
            heldHandle_ = h;
            if (frameHandles_) {
                resizing_ = true;
                resizeStart_ = selFrame_.value_or(IntRect{});
                resizeOriginals_.clear();
                for (TUGObject* o : model_.selection()) {
                    resizeOriginals_.emplace_back(o, o->clone());
                }
            } else {
                pointMoving_ = true;
                auto sel = model_.selection();
                pointObject_ = sel.size() == 1 ? sel.front() : nullptr;
                // With more or fewer than one selected object the point edit is cancelled, and the
                // press falls through to frame and selection handling.
                pointMoving_ = pointObject_ != nullptr;
            }
            if (resizing_ || pointMoving_) {
                prepareEdit(true);
                return;
            }
        }
    }
    // In mode 1 a press away from the selection clears it. A press on the selection arms a pending
    // move, which starts only when the pointer leaves the press point.
    bool over = mode() == 1 && overSelected(p);
    if (mode() == 1 && !over && model_.selectionCount() > 0) {
        markSelectionDirty();
        model_.deselectAll();
        recomputeHandles();
        notify();
    }
    frameOpen_ = true;
    pendingMove_ = over;
    if (over) {
        prepareEdit(true);
    }
}

void EditorMouse::moveSelect(IntPoint p) {
    // On the first motion off the press point the pending move becomes a move; the provisional
    // frame is repainted away.
    if (pendingMove_ && !moving_ && !(p == press_)) {
        moving_ = true;
        markDirty(rectOf(press_, last_));
        frameOpen_ = false;
        beginEdit();
    }
    if (moving_) {
        // Offsets are incremental from last_: a press at (10,10) and moves to (12,10) then (15,13)
        // give (2,0) and then (3,3).
        std::int32_t dx = addSat(p.x, -last_.x), dy = addSat(p.y, -last_.y);
        if (dx != 0 || dy != 0) {
            markSelectionDirty();
            model_.offsetSelection(dx, dy);
            // The frame and handles are shifted by the same offset instead of being rebuilt.
            if (selFrame_) {
                selFrame_ = IntRect{addSat(selFrame_->left, dx), addSat(selFrame_->top, dy),
                                    addSat(selFrame_->right, dx), addSat(selFrame_->bottom, dy)};
            }
            for (auto& h : handles_) {
                h = {addSat(h.x, dx), addSat(h.y, dy)};
            }
            markSelectionDirty();
        }
    } else if (resizing_) {
        resizeTo(p);
    } else if (pointMoving_ && pointObject_) {
        // The held handle's index picks the point the pointer now sets; the handles and frame then
        // follow that object.
        beginEdit();
        markDirty(paintBounds(*pointObject_));
        pointObject_->setPoint(static_cast<std::size_t>(heldHandle_), p);
        model_.setModified(true);
        handles_ = pointObject_->points();
        selFrame_ = pointObject_->boundingRect();
        markDirty(paintBounds(*pointObject_));
    } else if (frameOpen_) {
        // A frame drag repaints the old and the new rubber band.
        markDirty(rectOf(press_, last_));
        markDirty(rectOf(press_, p));
    }
    last_ = p;
}

// The sides named by the held handle follow the pointer. Start {0,0,100,50} with handle 4 at
// (200,100) gives {0,0,200,100}, so the point (50,25) maps to (100,50). Dragging past the opposite
// side mirrors the objects.
void EditorMouse::resizeTo(IntPoint p) {
    beginEdit();
    const IntRect a = resizeStart_;
    IntRect b = a;
    int h = heldHandle_;
    if (h == 0 || h == 1 || h == 2) {
        b.left = p.x;
    }
    if (h == 4 || h == 5 || h == 6) {
        b.right = p.x;
    }
    if (h == 0 || h == 6 || h == 7) {
        b.top = p.y;
    }
    if (h == 2 || h == 3 || h == 4) {
        b.bottom = p.y;
    }
    markSelectionDirty();
    auto fn = [&](IntPoint q) {
        return IntPoint{mapAxis(q.x, a.left, a.right, b.left, b.right),
                        mapAxis(q.y, a.top, a.bottom, b.top, b.bottom)};
    };
    for (auto& [obj, orig] : resizeOriginals_) {
        mapPoints(*obj, *orig, fn);
    }
    model_.setModified(true);
    // Handles are rebuilt on each step, which also resets the action points.
    recomputeHandles();
    markSelectionDirty();
}

void EditorMouse::releaseSelect(IntPoint p) {
    if (prepared_) {
        prepareEdit(false); // a press with no change after it
    }
    // The end of a drag clears every drag flag and rebuilds the handles from the final positions.
    if (moving_ || resizing_ || pointMoving_) {
        moving_ = resizing_ = pointMoving_ = pendingMove_ = frameOpen_ = false;
        pointObject_ = nullptr;
        resizeOriginals_.clear();
        cycleLayer_ = -1;
        markSelectionDirty();
        recomputeHandles();
        markSelectionDirty();
        return;
    }
    if (!frameOpen_) {
        return;
    }
    frameOpen_ = pendingMove_ = false;
    markDirty(rectOf(press_, last_));
    IntRect r = rectOf(press_, p);
    // A rectangle under 2 internal units on either axis counts as a click. A mode-1 click on the
    // selection after an earlier click hit cycles to the next object under the point.
    bool isFrame = absDiff(r.right, r.left) >= 2 && absDiff(r.bottom, r.top) >= 2;
    bool cycle = !isFrame && mode() == 1 && cycleLayer_ >= 0 && overSelected(p);
    std::optional<IntRect> frame;
    if (isFrame) {
        frame = r;
    }
    if (walk(press_, frame, cycle)) {
        markDirtyAll();
        recomputeHandles();
        notify();
    }
}

// A click stops at the first object it hits; a frame visits every object that touches it. Modes 1
// and 2 select unselected objects, and mode 3 deselects selected ones. touched records each
// object's state before the walk, to tell whether anything changed.
bool EditorMouse::walk(IntPoint click, const std::optional<IntRect>& frame, bool cycle) {
    TLayers& layers = model_.layers();
    std::vector<std::pair<TUGObject*, bool>> touched; // object, selected before
    auto setSel = [&](TUGObject& o, bool on) {
        bool seen = std::any_of(touched.begin(), touched.end(),
                                [&](const auto& t) { return t.first == &o; });
        if (!seen) {
            touched.emplace_back(&o, o.selected());
        }
        model_.setObjectSelected(o, on);
    };
    int startLayer = 0;
    std::size_t startIndex = 0;
    if (cycle) {
        // Only the first selected object is deselected; the loop breaks after one.
        for (TUGObject* o : model_.selection()) {
            setSel(*o, false); // the first selected object
            break;
        }
        startLayer = cycleLayer_;
        startIndex = cycleIndex_;
    }
    // Cycling is re-armed only by a new mode-1 click hit.
    cycleLayer_ = -1;
    const std::int32_t tol = tolerance();
    const int m = mode();
    bool done = false;
    // Visits (li, i) from the start to the end, then from the first object up
    // to the start: the walk wraps once.
    auto visit = [&](int li, std::size_t i) {
        TLayer& l = layers.layer(li);
        TUGObject& o = l.object(i);
        bool caught = frame ? o.touches(*frame) : o.hits(click, tol);
        if (!caught) {
            return;
        }
        if ((m == 1 || m == 2) && !o.selected()) {
            setSel(o, true);
            if (!frame) {
                done = true;
                if (m == 1) {
                    cycleLayer_ = li;
                    cycleIndex_ = i + 1;
                }
            }
        } else if (m == 3 && o.selected()) {
            setSel(o, false);
            done = !frame;
        }
    };
    const int n = layers.count();
    // The start layer is clamped in case layers were removed; a start index past a layer's end
    // just skips that layer.
    startLayer = std::clamp(startLayer, 0, std::max(0, n - 1));
    // Pass 0 runs from the start to the end, and pass 1 from the first object back up to the
    // start. Without a cycle there is a single pass from the first object.
    for (int pass = 0; pass < 2 && !done; ++pass) {
        for (int li = pass == 0 ? startLayer : 0; li < n && !done; ++li) {
            TLayer& l = layers.layer(li);
            if (!l.visible()) {
                continue;
            }
            std::size_t from = (pass == 0 && li == startLayer) ? startIndex : 0;
            std::size_t to = l.size();
            if (pass == 1 && li == startLayer) {
                to = std::min(to, startIndex);
            }
            for (std::size_t i = from; i < to && !done; ++i) {
                visit(li, i);
            }
            if (pass == 1 && li == startLayer) {
                // Setting li to n ends pass 1 once the start layer is reached.
                li = n; // wrapped back to the start
            }
        }
        if (!cycle) {
            break; // without a cycle the walk starts at the first object
        }
    }
    bool changed = false;
    // Final states are compared with the first recorded ones. If the only object under the point
    // is deselected and then reselected by the wrap, nothing counts as changed.
    for (const auto& [o, before] : touched) {
        changed = changed || o->selected() != before;
    }
    return changed;
}

// --- Figure modes

void EditorMouse::pressFigure(IntPoint p) {
    const int m = mode();
    // Mode 4 takes a single point and builds no temporary figure.
    if (m == 4) {
        action_.clear();
        action_.add(p);
        notify();
        return;
    }
    if (!temp_) {
        action_.clear();
        action_.add(p);
        TemporaryObject t;
        t.kind = m == 5   ? ObjectKind::Line
                 : m == 6 ? ObjectKind::Rect
                 : m == 7 ? ObjectKind::Circle
                 : m == 9 ? ObjectKind::Polygon
                          : ObjectKind::PolyLine;
        // Modes 5 to 7 keep two action points, the start and a moving end; the temporary figure's
        // last point follows the pointer.
        if (m <= 7) {
            action_.add(p);
        }
        t.points = {p, p};
        temp_ = std::move(t);
        markDirty({p.x, p.y, p.x, p.y});
        return;
    }
    if (m <= 7) {
        // A second press on the first point is refused, so no zero-size figure is made.
        if (p == action_.points().front()) {
            return; // a press on the first point is ignored
        }
        action_.back() = p;
        finishFigure();
        return;
    }
    // Each further press fixes the moving vertex and appends a new one; a press on the last point
    // is ignored. Mode 10 ends at four action points.
    if (p == action_.points().back()) {
        return;
    }
    action_.add(p);
    temp_->points.back() = p;
    temp_->points.push_back(p);
    if (m == 10 && action_.count() == 4) {
        finishFigure(); // an arc: two corners, start and end direction
    }
}

void EditorMouse::finishFigure() {
    markTemporaryDirty();
    // The action points are not cleared, so they still hold the finished figure when onNotify
    // runs.
    temp_.reset();
    notify();
}

} // namespace zorel::drawing
