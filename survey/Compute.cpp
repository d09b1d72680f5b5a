/*
 * Runs the "Расчет и построение" command over the chosen traverse inside one database transaction.
 * A Run holds the context, the editor and the outcome. Its steps check the start points, load them
 * and run mat when needed, then compute and store the plot area and let the plan lay out. finish
 * restores the editor flags, the points filter, the display freeze and the progress panel. It runs
 * whether steps returned or threw.
 */
#include "survey/Compute.h"

#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/Ui.h"
#include "data/Database.h"
#include "data/Params.h"
#include "data/Table.h"
#include "survey/Area.h"
#include "survey/Editor.h"
#include "survey/Filters.h"
#include "survey/Geometry.h"
#include "survey/Traverse.h"

#include <optional>

namespace zorel::survey {

// An empty leading text selects the case's points outside any contour; text that is not an integer
// returns false and leaves filter unchanged.
bool leadingContourFilter(const std::string& leading, int caseNo, std::string& filter) {
    if (leading.empty()) {
        filter = filters::caseNoContour(caseNo);
        return true;
    }
    int k = 0;
    if (!parseInteger(leading, k)) {
        return false;
    }
    filter = filters::caseContour(caseNo, k);
    return true;
}

namespace {

struct Run {
    SurveyContext& c;
    TraverseEditor& ed;
    ComputeOutcome& out;
    // Case and traverse numbers are copied from the editor once, so finish restores the same
    // filter that steps began with.
    int nd = 0, nh = 0;
    // The freeze is taken only after the early checks pass; reset in finish releases it.
    std::optional<DisplayFreeze> freeze;
    // Keeps progressEnd paired with progressBegin, since an early return never opened the panel.
    bool progress = false;

    RunResult stop(const std::string& message) {
        c.ui.message(message);
        return RunResult::StoppedOnInput;
    }

    RunResult steps() {
        auto& p = c.points;
        auto& s = c.state;
        p.setFilter(filters::traverseHanging(nd, nh));
        // No hanging points means nothing to compute: Completed with areaComputed left false.
        if (p.isEmpty()) {
            return RunResult::Completed;
        }
        if (c.headers.asString("Ish1").empty() || c.headers.asString("Ish2").empty()) {
            return stop("Задайте исходные пункты");
        }
        freeze.emplace(c.editor);
        loadStartPoints(c);
        s.hangingMode = 1;
        c.ui.progressBegin("Немного подождите");
        progress = true;
        if (c.plan.begin) {
            c.plan.begin();
        }
        // mat runs when initial values are requested or the first point has no X, and only if that
        // point has a Rast value. useInitial is cleared after, whether or not mat ran.
        if (c.params.useInitial || p.isNull("X")) {
            if (!p.isNull("Rast")) {
                mat(c, ed);
            }
        }
        c.params.useInitial = false;
        planScaleFromText(s.scaleText, s.planScale);

        std::string leadingView;
        if (!leadingContourFilter(c.params.leading, nd, leadingView)) {
            return stop("Неверный ведущий контур");
        }
        p.setFilter(leadingView);
        if (p.isEmpty()) {
            return stop("Неверный ведущий контур");
        }
        try {
            s.plotArea = calcArea(p, c.ui);
        } catch (const StorageError&) {
            throw;
        } catch (const std::exception&) {
            return stop("Отсутствуют точки участка\rили неправильно выбран тип хода");
        }
        s.areaText = formatFloat("0.00", s.plotArea) + " кв.м.";
        out.areaComputed = true;

        // A refusal from the plan stops without a message here, but the area is already stored.
        if (c.plan.layOut && !c.plan.layOut()) {
            return RunResult::StoppedOnInput;
        }
        p.setFilter(filters::traversePoints(nd, nh));
        // Read from the current record of the traverse view just filtered.
        s.computedCase = static_cast<int>(p.asInt("Nd"));
        s.computedTraverse = static_cast<int>(p.asInt("Nh"));
        if (c.plan.selectMagnifier) {
            c.plan.selectMagnifier();
        }
        return RunResult::Completed;
    }

    // However the command ended: the plan shown whole, the editor at the top
    // level of the traverse, the grid and the progress panel released.
    void finish() {
        if (c.plan.end) {
            c.plan.end();
        }
        c.editor.enterEnabled = true;
        c.editor.exitEnabled = false;
        c.editor.insidePoint = false;
        ed.discardPlaceholder();
        c.points.setFilter(filters::traversePoints(nd, nh));
        freeze.reset();
        if (progress) {
            c.ui.progressEnd();
        }
    }
};

} // namespace

ComputeOutcome computeAndBuild(SurveyContext& c, TraverseEditor& ed) {
    ComputeOutcome out;
    if (!ed.traverseChosen()) {
        return out;
    }
    out.started = true;
    Run run{c, ed, out, ed.caseNo(), ed.traverseNo(), std::nullopt, false};
    data::Transaction tx(c.points.database()); // one change, also outside runCommand
    try {
        out.result = run.steps();
    } catch (...) {
        // finish's own errors are swallowed so that the exception from steps is the one rethrown.
        try {
            run.finish();
        } catch (...) {
            // the first error is the one to report
        }
        throw;
    }
    run.finish();
    return out;
}

} // namespace zorel::survey
