/*
 * Report commands that fill the report module's tables and show reports built from them. Each
 * command first checks that the current point record belongs to the case and traverse last
 * computed or adjusted, and returns NotRun otherwise. It then takes the shared module, loads
 * templates from the data directory, copies rows from the points, reference-point and header
 * tables, and shows the result. The points table's filter is changed while rows are collected.
 * Results are NotRun, TemplateMissing, Shown or PrepareFailed.
 */
#include "reports/ReportCommands.h"

#include "common/FixedPoint.h"
#include "common/NumberFormat.h"
#include "common/Ui.h"
#include "data/Params.h"
#include "data/Table.h"
#include "plan/PlanState.h"
#include "reports/ReportErrors.h"
#include "reports/ReportState.h"
#include "reports/TFReport.h"
#include "reports/Variables.h"
#include "survey/EditorState.h"
#include "survey/Geometry.h"
#include "survey/SurveyState.h"

#include <cmath>

namespace zorel::reports {

namespace {

using data::Table;
using data::Value;

// The module is created once per report state and reused; its sources are reset on every call so
// they point at this context's objects.
TFReport& module(ReportContext& ctx) {
    if (!ctx.state.module) {
        ctx.state.module = std::make_shared<TFReport>(ctx.db);
    }
    TFReport& m = *ctx.state.module;
    m.sources = {&ctx.state, &ctx.survey, &ctx.reportData, &ctx.points};
    return m;
}

bool currentIs(const Table& points, int nd, int nh) {
    return points.asInt("Nd") == nd && points.asInt("Nh") == nh;
}

// Loads a template; when the file cannot be read its message is shown.
bool load(ReportContext& ctx, Report& r, const char* fileName) {
    try {
        r.loadFromFile(ctx.dataDir / fileName);
        return true;
    } catch (const TemplateFileError& e) {
        ctx.ui.message(e.what(), MsgIcon::Error);
        return false;
    }
}

// Without a viewer, a viewer that does nothing is passed, so the report is still prepared and a
// preparation failure is still reported.
template <class R> ReportOutcome show(ReportContext& ctx, R& report) {
    struct NoViewer : ReportViewer {
        void show(PreparedDocument&) override {}
    } none;
    return report.showReport(ctx.viewer ? *ctx.viewer : none, ctx.ui)
               ? ReportOutcome::Shown
               : ReportOutcome::PrepareFailed;
}

std::string decimal(std::int64_t v) {
    return std::to_string(v);
}

// A reference point's coordinates as fixed-point values, looked up by name
// ignoring letter case. A name that is not in the table gives empty values
// (not the coordinates of whichever reference point happens to be current).
std::pair<Value, Value> referenceXY(Table& refs, const std::string& name) {
    if (name.empty() || !refs.locate("Name", Value(name), true)) {
        return {Value(), Value()};
    }
    return {Value(refs.asDouble("X")), Value(refs.asDouble("Y"))};
}

Value formatted(const char* pattern, const Value& v) {
    return Value(formatFloat(pattern, v.asDouble()));
}

// ---- summary table

void appendReferenceRow(Table& t, Table& refs, const std::string& ish, const char* remark) {
    // The ">" prefix marks reference rows; a name that is not found leaves X and Y null rather
    // than formatting them.
    auto [x, y] = referenceXY(refs, ish);
    t.append();
    t.setField("Name", ">" + ish);
    t.setField("X", x.isNull() ? Value() : formatted("0.000", x));
    t.setField("Y", y.isNull() ? Value() : formatted("0.000", y));
    t.setField("Prim", remark);
    t.post();
}

// Fills the fields a traverse point row and a hanging point row share.
void fillPointRow(Table& t, const Table& p) {
    // Point coordinates and corrections get four decimals, while reference rows get three.
    t.setField("X", formatted("0.0000", p.field("X")));
    t.setField("Y", formatted("0.0000", p.field("Y")));
    t.setField("Dx", formatted("0.0000", p.field("Px")));
    t.setField("Dy", formatted("0.0000", p.field("Py")));
    t.setField("Angl", p.field("a1"));
    t.setField("Dangl", p.field("da1"));
    t.setField("Line", p.field("Rast"));
}

// Reads the Line already set in row, so it must be called after fillPointRow. Gives "-" when there
// is no length, when the traverse text is not an integer, or when the point is on another
// traverse; otherwise names the point it hangs from. Par 5 gives "Из - T5", and an empty or zero
// Par gives the second reference point.
std::string hangingRemark(const Table& row, const Table& p, const std::string& traverseText,
                          const std::string& ish2) {
    const Value line = row.field("Line");
    if (line.isNull() || line.asDouble() == 0) {
        return "-";
    }
    int traverse = 0;
    if (!parseInteger(traverseText, traverse) || p.asInt("Nh") != traverse) {
        return "-";
    }
    if (p.isNull("Par") || p.asInt("Par") == 0) {
        return "Из - " + ish2;
    }
    return "Из - T" + decimal(p.asInt("Par"));
}

void fillBoundaryRows(Table& t, Table& points, const plan::SideTable& sg) {
    // Row 0 of sg is never read. k moves on only when row k has both a length and a bearing;
    // otherwise the point gets neither, and the next point looks at the same row.
    int k = 1;
    points.first();
    while (!points.eof()) {
        t.append();
        t.setField("Name", decimal(points.asInt("Name")));
        t.setField("Cont", Value(points.asInt("Cont")));
        if (k < sg.rowCount()) {
            const auto& row = sg.rows[static_cast<std::size_t>(k)];
            if (!row[1].empty() && !row[2].empty()) {
                t.setField("Rumb", row[2]);
                double len = 0;
                // A length that does not parse is stored as null.
                t.setField("Line", parseDecimal(row[1], len) ? Value(len) : Value());
                ++k;
            }
        }
        t.setField("X", points.field("X"));
        t.setField("Y", points.field("Y"));
        t.post();
        points.next();
    }
    // The closing row: the first point again.
    points.first();
    t.append();
    t.setField("Name", decimal(points.asInt("Name")));
    t.setField("Cont", Value(0));
    t.setField("X", Value(points.asDouble("X")));
    t.setField("Y", Value(points.asDouble("Y")));
    t.post();
}

// ---- description of adjusted traverses

// Length correction of a side, millimetres: the coordinate corrections of
// the side (CorrectionKx, CorrectionKy times its recomputed length), made
// negative when the recomputed length is shorter than the measured one.
double lengthCorrectionMm(const Table& p, const survey::SurveyState& sv) {
    // With Rline 100, correctionKx 0.0001 and correctionKy 0, dx is 0.01 and f is 10 mm. The sign
    // comes from comparing both lengths after toFixed4Units rather than as raw doubles.
    const double r = p.asDouble("Rline");
    const double dx = r * sv.correctionKx;
    const double dy = r * sv.correctionKy;
    const double f = 1000.0 * std::sqrt(dx * dx + dy * dy);
    return toFixed4Units(p.asDouble("Rline")) < toFixed4Units(p.asDouble("Rast")) ? -f : f;
}

// Appends a station row (prefix "T") or the End point row (prefix ">") from
// the current point, advances, and takes the angle of the point now current.
void appendStationRow(Table& t, Table& points, const char* prefix, const survey::SurveyState& sv) {
    t.append();
    t.setField("Name", prefix + decimal(points.asInt("Name")));
    t.setField("X", points.field("X"));
    t.setField("Y", points.field("Y"));
    t.setField("Px", points.field("Px"));
    t.setField("Py", points.field("Py"));
    t.setField("Dangl", points.field("da1"));
    t.setField("Line", points.field("Rast"));
    t.setField("Rline", points.field("Rline"));
    t.setField("Fa", Value(sv.angleCorrection));
    t.setField("Fdline", Value(lengthCorrectionMm(points, sv)));
    // The point advances before the angle is read, so each row pairs this point's side with the
    // next point's angle.
    points.next();
    t.setField("Angl", points.field("a1"));
    t.post();
}

// The field names are used exactly as passed. T='t' selects traverse points, and the other filters
// use T<>'t' for the case's remaining points.
std::string traverseFilter(const char* nd, const char* nh, const survey::EditorState& e) {
    return std::string(nd) + "='" + e.caseText + "' and " + nh + "='" + e.traverseText +
           "' and T='t'";
}

} // namespace

ReportOutcome M24Click(ReportContext& ctx) {
    if (!currentIs(ctx.points, ctx.survey.computedCase, ctx.survey.computedTraverse)) {
        return ReportOutcome::NotRun;
    }
    TFReport& m = module(ctx);
    ctx.state.printerPortrait = true;
    m.openTable(*m.Table11);
    m.openTable(*m.Table4);
    m.openTable(*m.Table3);
    // Cleared first so that repeated runs do not add the same two reports again.
    m.Composite.clear();
    m.Composite.append(&m.FastRep1);
    m.Composite.append(&m.FastRep2);
    if (!load(ctx, m.FastRep1, kSummaryTemplate) || !load(ctx, m.FastRep2, kBoundaryTemplate)) {
        return ReportOutcome::TemplateMissing;
    }
    const std::string& c = ctx.editor.caseText;
    Table& pts = ctx.points;
    Table& t11 = *m.Table11;

    // Two reference rows come first, then the traverse points whose Name is not 0, then every
    // non-traverse point of the case.
    pts.setFilter(traverseFilter("Nd", "NH", ctx.editor));
    t11.emptyTable();
    const std::string ish1 = ctx.headers.asString("Ish1");
    const std::string ish2 = ctx.headers.asString("Ish2");
    appendReferenceRow(t11, ctx.refs, ish1, "Исходный пункт");
    appendReferenceRow(t11, ctx.refs, ish2, "Смежный пункт");
    // Counted under the traverse filter, so records with Name 0 are included in the count.
    ctx.state.pointCountText = decimal(pts.recordCount());
    ctx.state.compiledByText = ctx.reportData.compiledBy;

    pts.first();
    while (!pts.eof()) {
        if (pts.asInt("Name") != 0) {
            t11.append();
            t11.setField("Name", "T" + decimal(pts.asInt("Name")));
            fillPointRow(t11, pts);
            t11.setField("Prim", "Точка хода");
            t11.post();
        }
        pts.next();
    }

    pts.setFilter("Nd='" + c + "' and T<>'t'");
    pts.first();
    while (!pts.eof()) {
        t11.append();
        t11.setField("Name", decimal(pts.asInt("Name")));
        fillPointRow(t11, pts);
        t11.setField(
            "Prim", hangingRemark(t11, pts, ctx.editor.traverseText, ctx.headers.asString("Ish2")));
        t11.post();
        pts.next();
    }

    m.Table4->emptyTable();
    // Boundary points are those with no contour when no leading contour is set, and otherwise
    // those of that contour.
    if (ctx.params.leading.empty()) {
        pts.setFilter("ND='" + c + "' and T<>'t' and Cont=Null");
    } else {
        pts.setFilter("ND='" + c + "' and T<>'t' and Cont='" + ctx.params.leading + "'");
    }
    fillBoundaryRows(*m.Table4, pts, ctx.sg);

    const ReportOutcome out = show(ctx, m.Composite);
    // The filter is restored after showing, so the points table is left on the current traverse.
    pts.setFilter(traverseFilter("Nd", "Nh", ctx.editor));
    m.closeTable(*m.Table11);
    m.closeTable(*m.Table4);
    m.closeTable(*m.Table3);
    return out;
}

ReportOutcome N14Click(ReportContext& ctx) {
    if (!currentIs(ctx.points, ctx.survey.adjustedCase, ctx.survey.adjustedTraverse)) {
        return ReportOutcome::NotRun;
    }
    TFReport& m = module(ctx);
    ctx.state.printerPortrait = true;
    m.openTable(*m.Table3);
    if (!load(ctx, m.FastRep1, kAdjustmentTemplate)) {
        return ReportOutcome::TemplateMissing;
    }
    Table& pts = ctx.points;
    Table& t3 = *m.Table3;
    const survey::SurveyState& sv = ctx.survey;
    // The filter is left in place after this report, which reads no other points.
    pts.setFilter(traverseFilter("Nd", "NH", ctx.editor));
    pts.first();
    t3.emptyTable();

    const std::string ish1 = ctx.headers.asString("Ish1");
    const std::string ish2 = ctx.headers.asString("Ish2");
    auto [xa, ya] = referenceXY(ctx.refs, ish1);
    t3.append();
    t3.setField("Name", ">" + ish1);
    t3.setField("X", xa);
    t3.setField("Y", ya);
    t3.post();

    auto [xb, yb] = referenceXY(ctx.refs, ish2);
    const auto& sp = sv.startPoints;
    // The starting direction comes from the stored start points rather than from the reference
    // rows above it; this row's angle is record 0's a1, read before any advance.
    const double start = survey::dirAngle(sp.xa, sp.ya, sp.xb, sp.yb, ctx.ui);
    t3.append();
    t3.setField("Name", ">" + ish2);
    t3.setField("X", xb);
    t3.setField("Y", yb);
    t3.setField("Angl", pts.field("a1"));
    t3.setField("Dangl", startDirectionText(start));
    t3.setField("Fa", Value(sv.angleCorrection));
    t3.post();

    const int n = pts.recordCount();
    ctx.state.pointCountText = decimal(n);
    ctx.state.compiledByText = ctx.reportData.compiledBy;
    // Each call consumes one record. With n = 5, records 0 to 2 become T rows, record 3 the End
    // row and record 4 the orientation row, for n + 2 rows in all.
    for (int i = 0; i < n - 2; ++i) {
        appendStationRow(t3, pts, "T", sv);
    }
    appendStationRow(t3, pts, ">", sv); // the End point
    t3.append();                        // the End orientation point
    t3.setField("Name", ">" + decimal(pts.asInt("Name")));
    t3.setField("X", pts.field("X"));
    t3.setField("Y", pts.field("Y"));
    t3.setField("Dangl", pts.field("da1"));
    t3.post();

    const ReportOutcome out = show(ctx, m.FastRep1);
    m.closeTable(t3);
    return out;
}

ReportOutcome N31Click(ReportContext& ctx) {
    if (!currentIs(ctx.points, ctx.survey.computedCase, ctx.survey.computedTraverse)) {
        return ReportOutcome::NotRun;
    }
    TFReport& m = module(ctx);
    // No tables are filled here; the template takes its data from the module's sources.
    if (!load(ctx, m.FastRep1, kActTemplate)) {
        return ReportOutcome::TemplateMissing;
    }
    return show(ctx, m.FastRep1);
}

} // namespace zorel::reports
