/*
 * Moves point P of the current case to, or adds a new point at, a position found by the direct
 * problem from P along a direction turned from the line Q→P, then rebuilds through
 * computeAndBuild. movePoint parses the two point names, then runs moveSteps inside one database
 * transaction and afterwards always returns the editor to the top level of the traverse, also when
 * moveSteps throws. moveSteps checks the fields in a fixed order and stops at the first bad one
 * with its own message; P's traverse becomes current before the length and angle are checked. The
 * three small predicates decide whether the dialog opens, closes and clears a name field.
 */
#include "survey/PointMove.h"

#include "common/NumberFormat.h"
#include "common/Ui.h"
#include "data/Database.h"
#include "data/Params.h"
#include "data/Table.h"
#include "survey/Editor.h"
#include "survey/Filters.h"
#include "survey/Geometry.h"

#include <cstdint>

namespace zorel::survey {

bool canOpenMoveDialog(SurveyContext& c, const TraverseEditor& editor) {
    // Both a chosen traverse and a non-empty Point view are needed; either missing keeps the
    // dialog shut.
    return editor.traverseChosen() && !c.points.isEmpty();
}

bool moveDialogAccepts(const MoveFields& f) {
    // The angle fields E5..E7 and the new name are not required; empty angle fields count as zero
    // later.
    return !f.point.empty() && !f.from.empty() && !f.distance.empty();
}

bool moveNameKeyClears(int keyCode) {
    const bool digit = keyCode >= 48 && keyCode <= 57;
    const bool keypadDigit = keyCode >= 96 && keyCode <= 105;
    // Any other key clears the field, Backspace (code 8) included, so a typo wipes the whole name
    // rather than one character.
    return !digit && !keypadDigit;
}

namespace {

// An angle field: empty counts 0; false when it is not a whole number.
bool angleField(const std::string& text, std::int64_t& out) {
    if (text.empty()) {
        out = 0;
        return true;
    }
    int v = 0;
    if (!parseInteger(text, v)) {
        return false;
    }
    // The int result is widened so that degrees × 3600 is formed in 64 bits.
    out = v;
    return true;
}

struct Target {
    double x = 0, y = 0; // metres
    // Tracks a null Par separately so that a new point gets Par only when P has one, not a stored
    // zero.
    bool parNull = true;
    int par = 0, cont = 0, nd = 0, nh = 0;
};

RunResult stop(SurveyContext& c, const char* message, MsgIcon icon = MsgIcon::None) {
    c.ui.message(message, icon);
    return RunResult::StoppedOnInput;
}

RunResult moveSteps(SurveyContext& c, TraverseEditor& ed, const MoveFields& f, int p, int q,
                    ComputeOutcome* outcome) {
    auto& t = c.points;
    const int nd = ed.caseNo();
    t.setFilter(filters::caseHanging(nd));
    // Q is looked up first, so a bad Q is reported even when P is also wrong.
    if (!t.locate("Name", q)) {
        return stop(c, "Точка перемещения неверна");
    }
    const double xq = t.asDouble("X");
    const double yq = t.asDouble("Y");
    if (!t.locate("Name", p)) {
        return stop(c, "Точка ориентирования неверна");
    }
    Target pt;
    pt.x = t.asDouble("X");
    pt.y = t.asDouble("Y");
    pt.parNull = t.isNull("Par");
    pt.par = static_cast<int>(t.asInt("Par"));
    pt.cont = static_cast<int>(t.asInt("Cont"));
    pt.nd = static_cast<int>(t.asInt("Nd"));
    pt.nh = static_cast<int>(t.asInt("Nh"));

    // P's traverse becomes the current one; this stays even when a check
    // below stops the move.
    ed.chooseTraverse(c.editor.caseText, std::to_string(pt.nh));
    // Sets the case-hanging filter again after the traverse change, so the later lookups of P and
    // of the new name search the same records as the first two.
    t.setFilter(filters::caseHanging(nd));

    double length = 0; // metres
    if (!parseDecimal(f.distance, length)) {
        return stop(c, "Неверно указана длина", MsgIcon::Error);
    }
    std::int64_t d = 0, m = 0, s = 0;
    if (!angleField(f.degrees, d) || !angleField(f.minutes, m) || !angleField(f.seconds, s)) {
        return stop(c, "Неверный угол");
    }
    double a = static_cast<double>(d * 3600 + m * 60 + s); // seconds of arc
    if (a != 0) {
        // The entered angle is turned into its clockwise complement: 90°0'0" gives 324000, then
        // 1296000 − 324000 = 972000 (270°); zero stays zero.
        a = kFullCircle - a; // the angle is counted anticlockwise from the line
    }
    double alpha = a + dirAngle(xq, yq, pt.x, pt.y, c.ui);
    // One wrap is enough for angles below a full circle: entry 10° gives 1260000, plus Q→P at
    // 324000 (90°) makes 1584000, wrapped to 288000 (80°).
    if (alpha > kFullCircle) {
        alpha -= kFullCircle;
    }
    const Increment inc = directProblem(alpha, length);
    const double xn = pt.x + inc.dx;
    const double yn = pt.y + inc.dy;

    // Returns the cursor to P, since the edit below works on the record in hand.
    t.locate("Name", p);
    if (f.newName.empty()) {
        t.setField("X", xn);
        t.setField("Y", yn);
    } else {
        int n = 0;
        // Names are held to the 16-bit signed range −32768..32767.
        if (!parseInteger(f.newName, n) || n < -32768 || n > 32767) {
            return stop(c, "Имя полученной точки не верно", MsgIcon::Error);
        }
        // An existing name is refused, so the move never creates a duplicate point.
        if (t.locate("Name", n)) {
            return stop(c, "Точка уже существует");
        }
        t.append();
        t.setField("Name", n);
        if (!pt.parNull) {
            t.setField("Par", pt.par);
        }
        if (pt.cont != 0) {
            t.setField("Cont", pt.cont);
        }
        t.setField("Nd", pt.nd);
        t.setField("Nh", pt.nh);
        t.setField("X", xn);
        t.setField("Y", yn);
    }
    // Saves either the moved P or the appended point.
    t.post();

    // The rebuild runs over the points of P's traverse, which chooseTraverse made current.
    t.setFilter(filters::traversePoints(nd, ed.traverseNo()));
    c.params.useInitial = false;
    const ComputeOutcome done = computeAndBuild(c, ed);
    if (outcome) {
        *outcome = done;
    }
    return done.result;
}

} // namespace

RunResult movePoint(SurveyContext& c, TraverseEditor& ed, const MoveFields& f,
                    ComputeOutcome* outcome) {
    if (!ed.traverseChosen()) {
        // Nothing happens without a chosen traverse, and no message is shown.
        return RunResult::Completed;
    }
    int p = 0, q = 0;
    if (!parseInteger(f.point, p) || !parseInteger(f.from, q)) {
        // Both names must be whole numbers before any record or filter is touched.
        return stop(c, "Неправильное имя точек");
    }
    // Also runs after a stopped move, so a check failure still leaves the editor at the traverse's
    // top level, with any record in hand cancelled.
    auto back = [&] {
        // The editor ends at the top level of the current traverse, with no
        // placeholder point left behind.
        c.points.cancel();
        c.editor.enterEnabled = true;
        c.editor.exitEnabled = false;
        c.editor.insidePoint = false;
        ed.discardPlaceholder();
        c.points.setFilter(filters::traversePoints(ed.caseNo(), ed.traverseNo()));
    };
    RunResult r;
    data::Transaction tx(c.points.database()); // one change, also outside runCommand
    try {
        r = moveSteps(c, ed, f, p, q, outcome);
    } catch (...) {
        // A failure while tidying up is swallowed so the rethrow below carries the error from
        // moveSteps.
        try {
            back();
        } catch (...) {
            // the first error is the one to report
        }
        throw;
    }
    back();
    return r;
}

} // namespace zorel::survey
