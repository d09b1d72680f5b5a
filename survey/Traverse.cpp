/*
 * Computes point coordinates of the current Point view from direction and length fields, and
 * adjusts a traverse between four reference points. calcPoints reads its start direction and start
 * point from entry 0 of SurveyState's dirTable and pointTable, so every caller seeds them first:
 * mat from the Initial and Adjacent points, computeHangingPoints from each traverse point.
 * adjustTraverse snapshots the state, then adjustSteps reads the closing points, runs mat twice
 * (once to measure the angular misclosure, once with a per-angle correction), spreads the
 * coordinate misclosure over the sides in proportion to their lengths and recomputes Rline. A
 * failed adjustment is rolled back and the snapshot restored.
 */
#include "survey/Traverse.h"

#include "common/Errors.h"
#include "common/Ui.h"
#include "data/Database.h"
#include "data/Table.h"
#include "survey/Editor.h"
#include "survey/Filters.h"
#include "survey/Geometry.h"

#include <algorithm>
#include <cmath>

namespace zorel::survey {

using data::Table;

void loadStartPoints(SurveyContext& c) {
    const Table& h = c.headers;
    c.state.startPoints = {h.asDouble("Xa"), h.asDouble("Ya"), h.asDouble("Xb"), h.asDouble("Yb")};
}

void calcPoints(SurveyContext& c, bool chained) {
    auto& s = c.state;
    auto& p = c.points;
    const int n = p.recordCount();
    const std::size_t size = static_cast<std::size_t>(n) + 1;
    // The tables only grow: entries beyond n + 1 from an earlier, longer view stay, and entry 0
    // keeps the caller's seed.
    s.dirTable.resize(std::max(s.dirTable.size(), size));
    s.pointTable.resize(std::max(s.pointTable.size(), size));
    const bool hanging = s.hangingMode == 1;
    try {
        // Pass 1: direction angles, never brought back into one circle.
        p.first();
        for (int i = 1; i <= n; ++i) {
            c.ui.processEvents();
            const double angl = p.asDouble("angl");
            double a;
            if (!chained) {
                // Radial: every point takes its angle from the one start direction. With a start
                // of 324000 (90°) and angl 648000 (180°) the direction is 324000, straight on.
                a = angl + s.dirTable[0] - kHalfCircle;
            } else if (hanging) {
                a = angl + s.dirTable[i - 1] - kHalfCircle;
            } else {
                // The correction is added once per station but carried forward through dirTable,
                // so it accumulates along the chain.
                a = angl + s.dirTable[i - 1] + s.angleCorrection - kHalfCircle;
            }
            s.dirTable[i] = a;
            p.setField("Dangl", a);
            p.next(); // saves the record
        }
        // Pass 2: increments from the stored direction, coordinates from the
        // stored coordinates of the point before (chained) or of the parent.
        p.first();
        for (int i = 1; i <= n; ++i) {
            c.ui.processEvents();
            const Increment inc = directProblem(p.asDouble("Dangl"), p.asDouble("Rast"));
            p.setField("Px", inc.dx);
            p.setField("Py", inc.dy);
            if (chained) {
                p.setField("X", s.pointTable[i - 1].x + inc.dx);
                p.setField("Y", s.pointTable[i - 1].y + inc.dy);
                // The next point chains from the coordinates as read back from the record rather
                // than from the sums just formed.
                s.pointTable[i] = {p.asDouble("X"), p.asDouble("Y")};
            } else if (!p.isNull("Rast")) {
                p.setField("X", s.pointTable[0].x + inc.dx);
                p.setField("Y", s.pointTable[0].y + inc.dy);
            }
            p.next();
        }
    } catch (const StorageError&) {
        // Storage errors leave the function; any other error ends the passes early with a message,
        // and the caller carries on.
        throw;
    } catch (const std::exception&) {
        p.cancel(); // the record in hand keeps what it had
        c.ui.message("Ошибка в расчете", MsgIcon::Information);
    }
}

namespace {

// One traverse point whose hanging points are computed from it.
struct Station {
    // The record's row id lets the function return to a traverse point after the filter has been
    // switched away.
    std::int64_t rowid = 0;
    int name = 0;
    double dangl = 0; // seconds of arc, direction of the side arriving at it
    double x = 0, y = 0;
};

void computeHangingPoints(SurveyContext& c, TraverseEditor& ed) {
    auto& s = c.state;
    auto& p = c.points;
    const int nd = ed.caseNo();
    const int nh = ed.traverseNo();
    std::vector<Station> stations;
    stations.reserve(static_cast<std::size_t>(p.recordCount()));
    // All traverse points are read before the loop because setting a hanging-point filter below
    // replaces the view being walked.
    for (p.first(); !p.eof(); p.next()) {
        stations.push_back({p.currentRowId(), static_cast<int>(p.asInt("Name")),
                            p.asDouble("Dangl"), p.asDouble("X"), p.asDouble("Y")});
    }
    // Each traverse point in turn: its hanging points, radially. A point with
    // no hanging points is left alone (no placeholder record is made).
    for (const Station& st : stations) {
        // The radial computation starts from the direction of the side arriving at the station and
        // from the station's own coordinates.
        s.dirTable.assign(1, st.dangl);
        s.pointTable.assign(1, {st.x, st.y});
        p.setFilter(filters::parentPoints(nd, nh, st.name));
        if (!p.isEmpty()) {
            calcPoints(c, false);
        }
    }
    p.setFilter(filters::traversePoints(nd, nh));
    if (!stations.empty()) {
        // Leaves the cursor on the last traverse point's record.
        p.gotoRowId(stations.back().rowid);
    }
}

} // namespace

void mat(SurveyContext& c, TraverseEditor& ed) {
    auto& s = c.state;
    const StartPoints sp = s.startPoints;
    // The start direction is that of the side from the Initial point to the Adjacent point; the
    // first traverse point is computed from the Adjacent point.
    s.dirTable.assign(1, dirAngle(sp.xa, sp.ya, sp.xb, sp.yb, c.ui));
    s.pointTable.assign(1, {sp.xb, sp.yb});
    ed.chooseTraverse(c.editor.caseText, c.editor.traverseText);
    c.points.first();
    calcPoints(c, true);
    c.points.first();
    if (s.hangingMode == 1) {
        computeHangingPoints(c, ed);
    }
}

void calcLine(SurveyContext& c) {
    auto& p = c.points;
    const int n = p.recordCount();
    if (n == 0) {
        return;
    }
    double xp = c.state.startPoints.xb;
    double yp = c.state.startPoints.yb;
    p.first();
    // Only the first n − 1 records get a measured length: with the Adjacent point at (0, 0) and
    // the first record at (3, 4), Rline is 5.
    for (int i = 1; i < n; ++i) {
        const double x = p.asDouble("X");
        const double y = p.asDouble("Y");
        p.setField("Rline", std::sqrt((x - xp) * (x - xp) + (y - yp) * (y - yp)));
        p.post();
        xp = x;
        yp = y;
        p.next();
    }
    p.setField("Rline", 0.0);
    p.post();
}

const char* zeroLengthMessage() {
    return "Сумма длин сторон хода равна нулю: невязки по координатам распределить "
           "нельзя.\rУравнивание не выполнено";
}

namespace {

// Looks the reference point named like the current record up in the reference
// table, copies its coordinates into the record and saves it.
bool closingPoint(SurveyContext& c, PlanePoint& out) {
    auto& p = c.points;
    // The reference table is searched by the point name as text.
    const std::string name = std::to_string(p.asInt("Name"));
    if (!c.refs.locate("Name", name)) {
        c.ui.message("Опорный пункт - " + name + " в таблице не найден");
        return false;
    }
    out = {c.refs.asDouble("X"), c.refs.asDouble("Y")};
    p.setField("X", out.x);
    p.setField("Y", out.y);
    p.post();
    return true;
}

double wrapHalfCircle(double a) {
    // Brings a difference into [−648000, 648000]: 1290000 becomes −6000.
    if (a > kHalfCircle) {
        a -= kFullCircle;
    }
    if (a < -kHalfCircle) {
        a += kFullCircle;
    }
    return a;
}

// Steps of the adjustment after the checks of the command; sets undo when
// everything it wrote must be rolled back.
RunResult adjustSteps(SurveyContext& c, TraverseEditor& ed, bool& undo) {
    auto& s = c.state;
    auto& p = c.points;
    // Mode 0 makes mat run the chained computation with angleCorrection and no hanging points.
    s.hangingMode = 0;
    loadStartPoints(c);
    p.setFilter(filters::traversePoints(ed.caseNo(), ed.traverseNo()));
    PlanePoint endOrientation, end; // D and C
    // The last record of the traverse is the End orientation point D and the one before it the End
    // point C; both take their coordinates from the reference table.
    p.last();
    if (!closingPoint(c, endOrientation)) {
        // Stops without setting undo.
        return RunResult::StoppedOnInput;
    }
    p.prior();
    if (!closingPoint(c, end)) {
        return RunResult::StoppedOnInput;
    }
    // n counts every record of the view, the two closing points included.
    const int n = p.recordCount();
    s.angleCorrection = 0;
    s.allowableAngularMisclosure = std::sqrt(static_cast<double>(n));

    mat(c, ed);
    p.last();
    // The computed direction of the last side minus the reference direction C→D, wrapped so that a
    // near-full-circle difference reads as a small signed one.
    s.angularMisclosure = wrapHalfCircle(
        p.asDouble("Dangl") - dirAngle(end.x, end.y, endOrientation.x, endOrientation.y, c.ui));
    // Spreads the misclosure evenly: 30 seconds over 6 angles gives −5 seconds on each.
    s.angleCorrection = -s.angularMisclosure / n;
    mat(c, ed);

    // Both closing points are given their reference coordinates again, since the second mat
    // overwrote them with computed ones.
    p.last();
    p.setField("X", endOrientation.x);
    p.setField("Y", endOrientation.y);
    p.post();
    p.prior();
    p.setField("X", end.x);
    p.setField("Y", end.y);
    p.post();

    const double xb = s.startPoints.xb;
    const double yb = s.startPoints.yb;
    const double misX = data::sumDB(p, "Px") - (end.x - xb);
    const double misY = data::sumDB(p, "Py") - (end.y - yb);
    const double sumRast = data::sumDB(p, "Rast");
    // With a zero total length a non-zero misclosure cannot be spread; with no misclosure either
    // the coefficients below stay zero and the adjustment goes on.
    if (sumRast == 0 && (misX != 0 || misY != 0)) {
        c.ui.message(zeroLengthMessage(), MsgIcon::Error);
        undo = true;
        return RunResult::StoppedOnInput;
    }
    s.misclosureX = misX;
    // A misclosure of 0.12 m over 600 m of sides gives Kx = −0.0002, so a 100 m side has its Px
    // corrected by −0.02 m.
    s.correctionKx = misX == 0 ? 0 : -misX / sumRast;
    s.misclosureY = misY;
    s.correctionKy = misY == 0 ? 0 : -misY / sumRast;
    s.linearMisclosure = std::sqrt(misX * misX + misY * misY);

    // Corrected increments and coordinates; the End orientation point keeps
    // its reference coordinates and its increments.
    double xp = xb;
    double yp = yb;
    p.first();
    // Re-chains the first n − 1 records from the Adjacent point with the corrected increments, so
    // C is recomputed here and D is left as set above.
    for (int i = 1; i < n; ++i) {
        const double rast = p.asDouble("Rast");
        p.setField("Px", p.asDouble("Px") + rast * s.correctionKx);
        p.setField("Py", p.asDouble("Py") + rast * s.correctionKy);
        p.setField("X", p.asDouble("Px") + xp);
        p.setField("Y", p.asDouble("Py") + yp);
        p.post();
        xp = p.asDouble("X");
        yp = p.asDouble("Y");
        p.next();
    }
    calcLine(c);
    c.ui.message(misclosureMessage(s.angularMisclosure, s.misclosureX, s.misclosureY));
    // Case and traverse are read from the last record, where calcLine leaves the cursor.
    s.adjustedCase = static_cast<int>(p.asInt("Nd"));
    s.adjustedTraverse = static_cast<int>(p.asInt("Nh"));
    return RunResult::Completed;
}

} // namespace

RunResult adjustTraverse(SurveyContext& c, TraverseEditor& ed) {
    if (!ed.traverseChosen()) {
        return RunResult::Completed;
    }
    // What the command must give back when it changes nothing.
    const SurveyState stateBefore = c.state;
    const EditorState editorBefore = c.editor;
    const std::string filterBefore = c.points.filter();
    const std::int64_t rowBefore = c.points.currentRowId();
    const std::int64_t refBefore = c.refs.currentRowId();

    bool undo = false;
    RunResult result;
    {
        // The transaction and the display freeze end at the closing brace, so the restore below
        // runs after the rollback and with the display released.
        data::Transaction tx(c.points.database());
        DisplayFreeze freeze(c.editor);
        result = adjustSteps(c, ed, undo);
        if (undo) {
            tx.rollback();
        }
    }
    if (undo) {
        c.state = stateBefore;
        // The freeze counter keeps its current value instead of the snapshot's, while the rest of
        // the editor state goes back.
        const int frozen = c.editor.displayFrozen;
        c.editor = editorBefore;
        c.editor.displayFrozen = frozen;
        c.points.setFilter(filterBefore);
        c.points.gotoRowId(rowBefore);
        // Refreshes the reference table and returns to the remembered rows after the rollback.
        c.refs.refresh();
        c.refs.gotoRowId(refBefore);
        c.headers.invalidate();
    }
    return result;
}

} // namespace zorel::survey
