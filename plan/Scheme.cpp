#include "plan/Scheme.h"

#include "common/Ui.h"
#include "data/Table.h"
#include "plan/PlanLayout.h"
#include "survey/Geometry.h"

#include <cmath>

namespace zorel::plan {

using drawing::DrawingEditorModel;
using drawing::SheetPoint;

namespace {

constexpr drawing::Colour kRed = 255;
constexpr drawing::Colour kBlue = 0xFF0000;
constexpr drawing::Colour kBlack = 0;

// Initial point A and Adjacent point B of the header of the current point
// (metres), with their reference point names.
struct StartPair {
    survey::StartPoints pts;
    std::string nameA, nameB;
};

// Reads the start points of the current header, as LoadStartPoints does, and
// keeps them in the survey state.
StartPair loadStartPoints(PlanContext& c) {
    StartPair s;
    s.pts.xa = c.headers.asDouble("Xa");
    s.pts.ya = c.headers.asDouble("Ya");
    s.pts.xb = c.headers.asDouble("Xb");
    s.pts.yb = c.headers.asDouble("Yb");
    s.nameA = c.headers.asString("Ish1");
    s.nameB = c.headers.asString("Ish2");
    c.survey.startPoints = s.pts;
    return s;
}

// Step 4: the transform over the view; false when a point lacks X or Y.
bool computeCheckedTransform(PlanContext& c) {
    data::Table& pts = c.points;
    pts.first();
    for (int i = 0; i < pts.recordCount(); ++i) {
        if (pts.isNull("X") || pts.isNull("Y")) {
            return false;
        }
        pts.next();
    }
    computeTransform(c);
    return true;
}

void addMark(DrawingEditorModel& d, SheetPoint p, double half) {
    d.addLine({p.x - half, p.y}, {p.x + half, p.y});
    d.addLine({p.x, p.y - half}, {p.x, p.y + half});
}

// Steps 12 and 13: the dotted rays, walking the traverse points backward, and
// the contours. False when a hanging point without coordinates cut it short.
bool drawRaysAndContours(PlanContext& c, const std::string& caseFilter,
                         const std::string& traversePoints) {
    DrawingEditorModel& d = c.drawing;
    data::Table& pts = c.points;
    const double k = c.survey.planScale;
    d.context().setLineColour(kBlack);
    pts.last();
    const int n = pts.recordCount();
    for (int i = 0; i < n; ++i) {
        const SheetPoint s = toSheet(c.plan, k, pts.asDouble("X"), pts.asDouble("Y"));
        const std::string number = std::to_string(pts.asInt("Name"));
        const std::int64_t here = pts.currentRowId();
        // The filter does not name the traverse: a same-numbered traverse point
        // of another traverse of the case shares its hanging points.
        pts.setFilter(caseFilter + " and Par='" + number + "' and T<>'t'");
        const int rays = pts.recordCount();
        for (int r = 0; r < rays; ++r) {
            d.context().setPenStyle(drawing::PenDot);
            if (std::trunc(pts.asDouble("X")) == 0) {
                c.ui.message(kNoCoordinatesMessage);
                return false;
            }
            d.addLine(s, toSheet(c.plan, k, pts.asDouble("X"), pts.asDouble("Y")));
            d.context().setPenStyle(drawing::PenSolid);
            pts.next();
        }
        // Back to the traverse point by its record, then one record back.
        pts.setFilter(traversePoints);
        pts.gotoRowId(here);
        pts.prior();
    }

    pts.setFilter(caseFilter + " and T<>'t' and Cont=Null");
    Dom(c);
    for (int contour = 1;; ++contour) {
        pts.setFilter(caseFilter + " and T<>'t' and Cont='" + std::to_string(contour) + "'");
        if (pts.isEmpty()) {
            break;
        }
        Dom(c);
    }
    return true;
}

} // namespace

bool schemeAllowed(const std::string& caseText, const std::string& traverseText,
                   const data::Table& points) {
    return !caseText.empty() && !traverseText.empty() && points.recordCount() > 0;
}

SchemeEnd shema(PlanContext& c, const std::string& caseText, const std::string& traverseText) {
    DrawingEditorModel& d = c.drawing;
    data::Table& pts = c.points;
    auto& ctx = d.context();

    // 1.
    d.deselectAll();
    d.clearLayer(0);
    d.setZoom(4);
    if (c.plan.showPlanPage) {
        c.plan.showPlanPage();
    }

    // 2.
    const std::string caseFilter = "ND='" + caseText + "'";
    const std::string traversePoints = caseFilter + " and T='t'";
    pts.setFilter(traversePoints);
    if (pts.isEmpty()) {
        return SchemeEnd::NoTraversePoints;
    }

    // 3.
    ctx.setWordBreak(true);
    ctx.setAlignment(drawing::TextAlign::Center);
    StartPair start = loadStartPoints(c);

    // 4, 5.
    if (!computeCheckedTransform(c)) {
        c.ui.message(kNoCoordinatesMessage);
        return SchemeEnd::NoCoordinates;
    }
    survey::planScaleFromText(c.survey.scaleText, c.survey.planScale);
    const double k = c.survey.planScale;
    const double cross = c.plan.pointCrossSize;

    // 6 - 9. The reference points and the start direction in red.
    pts.first();
    ctx.setLineWidth(3);
    ctx.setLineColour(kRed);
    const SheetPoint a = toSheet(c.plan, k, start.pts.xa, start.pts.ya);
    addMark(d, a, cross);
    ctx.setFontSize(8);
    d.addText(a, {a.x + 30, a.y + 10}, start.nameA);
    SheetPoint b = toSheet(c.plan, k, start.pts.xb, start.pts.yb);
    addMark(d, b, cross);
    d.addText(b, {b.x + 30, b.y + 10}, start.nameB);
    d.addLine(b, a);

    // 10, 11. The chain of traverse points in blue.
    ctx.setLineWidth(0);
    ctx.setLineColour(kBlue);
    d.addLine(b, toSheet(c.plan, k, pts.asDouble("X"), pts.asDouble("Y")));
    const int n = pts.recordCount();
    for (int i = 0; i < n; ++i) {
        SheetPoint s = toSheet(c.plan, k, pts.asDouble("X"), pts.asDouble("Y"));
        ctx.setLineWidth(2);
        addMark(d, s, cross);
        ctx.setLineWidth(0);
        ctx.setFontSize(8);
        d.addText(s, {s.x + 30, s.y + 10}, "T" + std::to_string(pts.asInt("Name")));
        const std::int64_t nh = pts.asInt("Nh");
        pts.next(); // stays on the last record on the last pass: a zero-length line
        if (pts.asInt("Nh") != nh) {
            start = loadStartPoints(c);
            s = toSheet(c.plan, k, start.pts.xb, start.pts.yb);
        }
        d.addLine(s, toSheet(c.plan, k, pts.asDouble("X"), pts.asDouble("Y")));
    }

    // 12 - 14.
    if (drawRaysAndContours(c, caseFilter, traversePoints)) {
        ctx.setFontSize(16);
        d.addText({40, 30}, {160, 40}, "СХЕМА ПРИВЯЗОК УГЛОВ ПОВОРОТОВ\rГРАНИЦ ЗЕМЛЕПОЛЬЗОВАНИЯ");
        ctx.setFontSize(12);
        d.addText({40, 30}, {160, 40}, "Масштаб: " + c.survey.scaleText);
    }

    // 15.
    pts.setFilter(caseFilter + " and NH='" + traverseText + "' and T='t'");
    if (c.plan.showWholePage) {
        c.plan.showWholePage();
    }
    c.plan.planShown = false;
    ctx.setPenStyle(drawing::PenSolid);
    return SchemeEnd::Finished;
}

} // namespace zorel::plan
