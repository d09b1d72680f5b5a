/*
 * Backs the plan page's editing: it maps the parameters to control and page sizes, maps tools to
 * the drawing's edit modes, and turns points from the drawing into zooms, lines, texts or
 * deletions. The chosen tool is kept in the plan state, and notify reads it to decide what the
 * points mean. Each method that changes the drawing takes an undo checkpoint first, so undo and
 * redo step over whole user actions. paste drops its checkpoint again when the paste throws.
 */
#include "plan/PlanPageLogic.h"

#include <algorithm>
#include <cmath>

namespace zorel::plan {

using drawing::SheetPoint;

PageSheet pageSheet(const data::Params& params) {
    // The control is 290 mm high in portrait (not 297), and the whole page
    // of an upright A3 sheet is its left 210 x 297 mm.
    if (params.vertical) {
        return params.a3 ? PageSheet{420, 290, 210, 297} : PageSheet{210, 290, 210, 297};
    }
    return params.a3 ? PageSheet{420, 290, 420, 297} : PageSheet{290, 210, 297, 210};
}

// Any value without a mode of its own falls back to mode 1; selectTool writes the result into the
// drawing context's edit mode.
int editModeOf(int tool) {
    switch (tool) {
    case ToolMagnifier:
        return 6;
    case ToolLine:
        return 5;
    case ToolText:
        return 4;
    default:
        return 1; // select and delete
    }
}

PlanPageLogic::PlanPageLogic(drawing::DrawingEditorModel& drawing, PlanState& state,
                             const data::Params& params, UiServices& ui)
    : d_(drawing), state_(state), params_(params), ui_(ui), undo_(drawing) {}

void PlanPageLogic::selectTool(int tool) {
    // Out-of-range values change neither the stored tool nor the edit mode.
    if (tool < ToolSelect || tool > ToolDelete) {
        return;
    }
    state_.editTool = tool;
    d_.context().editMode = static_cast<std::uint8_t>(editModeOf(tool));
}

// Steps of 0.1 go to setZoom, and its answer is returned unchanged.
bool PlanPageLogic::zoomIn() {
    return d_.setZoom(d_.zoom() + 0.1);
}

bool PlanPageLogic::zoomOut() {
    return d_.setZoom(d_.zoom() - 0.1);
}

std::pair<int, int> PlanPageLogic::controlSize() const {
    PageSheet s = pageSheet(params_);
    double f = d_.horizontalScaleFactor(); // screen pixels per sheet mm at zoom 1
    double z = d_.zoom();
    // For example, a portrait A4 control at zoom 1.5 with 4 pixels per millimetre is 1.5 * 210 * 4
    // = 1260 by 1.5 * 290 * 4 = 1740 pixels.
    return {drawing::clampRound(z * s.controlW * f), drawing::clampRound(z * s.controlH * f)};
}

std::optional<ScrollPos> PlanPageLogic::setViewRect(SheetPoint p1, SheetPoint p2, int viewportW,
                                                    int viewportH) {
    auto a = d_.sheetToPixel(p1);
    auto b = d_.sheetToPixel(p2);
    double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    double w = right - left, h = bottom - top;
    // A rectangle of zero width or height leaves the zoom as it was and gives no scroll position.
    if (w == 0 || h == 0) {
        return std::nullopt;
    }
    // For a 400 x 200 pixel rectangle in an 800 x 600 viewport, the factor is min(2, 3) = 2, so
    // the zoom doubles and a left edge at 100 scrolls to 200.
    double factor = std::min(viewportW / w, viewportH / h);
    double before = d_.zoom();
    d_.setZoom(before * factor);
    // The scroll follows the zoom actually reached: at the cap of 8 the
    // factor applied is smaller than the one asked for.
    double applied = d_.zoom() / before;
    return ScrollPos{static_cast<int>(std::lround(left * applied)),
                     static_cast<int>(std::lround(top * applied))};
}

std::optional<ScrollPos> PlanPageLogic::showWholePage(int viewportW, int viewportH) {
    PageSheet s = pageSheet(params_);
    return setViewRect({0, 0}, {s.pageW, s.pageH}, viewportW, viewportH);
}

NotifyOutcome PlanPageLogic::notify(const std::vector<SheetPoint>& points, int viewportW,
                                    int viewportH) {
    NotifyOutcome out;
    if (points.empty()) {
        return out;
    }
    const SheetPoint p1 = points[0];
    // With a single point, both ends are that point.
    const SheetPoint p2 = points.size() > 1 ? points[1] : points[0];
    switch (state_.editTool) {
    case ToolSelect:
        out.colourBoxBlack = true;
        break;
    case ToolMagnifier:
        // The magnifier and the line tool need two points, so a single point does nothing for
        // them.
        if (points.size() >= 2) {
            out.scroll = setViewRect(p1, p2, viewportW, viewportH);
        }
        break;
    case ToolLine:
        if (points.size() >= 2) {
            undo_.checkpoint();
            // drawingChanged is set only when addLine returned a non-empty result.
            out.drawingChanged = !d_.addLine(p1, p2).empty();
        }
        break;
    case ToolText: {
        d_.context().setFontSize(12);
        d_.context().setWordBreak(false);
        // Cancelling answers the empty default: an empty text is added.
        std::string text = ui_.input("Вставка текста", "Текст:", "");
        undo_.checkpoint();
        out.drawingChanged = !d_.addText(p1, p1, text).empty();
        break;
    }
    case ToolDelete:
        if (d_.selectionCount() > 0) {
            undo_.checkpoint();
            d_.deleteSelection();
            out.drawingChanged = true;
        }
        break;
    default:
        break;
    }
    return out;
}

void PlanPageLogic::selectAll() {
    d_.selectAll();
}

void PlanPageLogic::duplicate() {
    if (d_.selectionCount() == 0 || d_.readOnly()) {
        return;
    }
    undo_.checkpoint();
    d_.duplicateSelection();
    // The copy is shifted by (1, 1) so that it does not lie exactly on the original.
    d_.moveSelection(1, 1);
}

void PlanPageLogic::changeText() {
    std::string current = d_.focusedText();
    std::string answer = ui_.input("Изменение текста", "Новое значение:", current);
    const auto* o = d_.currentObject();
    // The checks come after the dialog so that no undo step is taken unless a text really changes.
    if (answer == current || !o || o->kind() != drawing::ObjectKind::Text) {
        return; // cancelled, unchanged, or the current object is not a text
    }
    undo_.checkpoint();
    d_.setFocusedText(answer);
}

void PlanPageLogic::setSelectionColor(drawing::Colour c) {
    if (d_.selectionCount() == 0) {
        return;
    }
    undo_.checkpoint();
    d_.setSelectionColor(c);
}

void PlanPageLogic::boldLines() {
    if (d_.selectionCount() == 0) {
        return;
    }
    undo_.checkpoint();
    d_.setSelectionLineWidth(2);
}

void PlanPageLogic::paste(std::string_view bytes) {
    // The checkpoint comes first so that the whole paste is one undo step; on a throw, the step is
    // removed and the exception goes on to the caller.
    undo_.checkpoint();
    try {
        d_.paste(bytes, true);
    } catch (...) {
        undo_.discardLast(); // nothing was added
        throw;
    }
}

void PlanPageLogic::deleteSelection() {
    if (d_.selectionCount() == 0) {
        return;
    }
    undo_.checkpoint();
    d_.deleteSelection();
}

bool PlanPageLogic::undo() {
    return undo_.undo();
}

bool PlanPageLogic::redo() {
    return undo_.redo();
}

} // namespace zorel::plan
