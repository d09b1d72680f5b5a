#pragma once
// Plan state kept by the session between operations.
#include "drawing/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace zorel::plan {

// The side table `sg`: three text columns (side "6-7", length "0.00", rhumb),
// row 0 left empty. Never shown; the plan draws it and the summary report
// reads it.
struct SideTable {
    std::vector<std::array<std::string, 3>> rows{1};
    int heightPx = 0; // (rowCount + 1) * 22 + 7
    int rowCount() const { return static_cast<int>(rows.size()); }
    void setRowCount(int n) {
        rows.assign(static_cast<std::size_t>(n < 1 ? 1 : n), {});
        heightPx = (rowCount() + 1) * 22 + 7;
    }
};

// Half-length of a point mark's arms, sheet mm, for the editor's horizontal
// scale factor s (screen pixels per mm at zoom 1): trunc(s) / s, so that an
// arm spans a whole number of device units; at most 1 mm.
inline double pointCrossSizeFor(double s) {
    return s > 0 ? std::min(1.0, std::trunc(s) / s) : 1.0;
}

// Tools of the plan page (EditTool).
enum EditTool : int {
    ToolSelect = 0,
    ToolMagnifier = 1,
    ToolLine = 2,
    ToolText = 3,
    ToolDelete = 4
};

struct PlanState {
    // Survey-to-sheet transform of the last layout (metres).
    double planMinX = 0, planMinY = 0, planRangeX = 0;
    bool transformComputed = false; // set by the layout; 0 is a real coordinate
    // Sheet mm, half-length of a point mark's arms: fixed at start from the
    // editor's horizontal scale factor.
    double pointCrossSize = pointCrossSizeFor(drawing::kScreenScale);
    bool planShown = false; // true: a scale change rebuilds the plan, else the scheme
    SideTable sg;

    // Plan page: the tool pressed, and whether the drawing is hidden while a
    // build runs.
    int editTool = ToolMagnifier;
    bool drawingHidden = false;
    // Called when a build asks the page to show the whole sheet ("Страница
    // целиком"); the window sets it, headless runs leave it empty.
    std::function<void()> showWholePage;
    // Called when a build switches to the plan page ("План установленных границ").
    std::function<void()> showPlanPage;
};

} // namespace zorel::plan
