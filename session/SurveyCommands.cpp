// Commands of the survey layer for zorel-cli and the window: "Уровнять",
// "Расчет и построение", "Изменение границ", the list of points, and the
// settings of the computation.
#include "session/SurveyCommands.h"

#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/Ui.h"
#include "data/Table.h"
#include "session/Commands.h"
#include "session/Session.h"
#include "survey/Editor.h"
#include "survey/Filters.h"
#include "survey/Geometry.h"
#include "survey/Traverse.h"

namespace zorel::session {

namespace {

// Stays empty until registerPlanCommands sets it.
PlanHandOverFactory& planFactory() {
    static PlanHandOverFactory f;
    return f;
}

// Every result other than Completed is reported as a stop on input.
CmdStatus status(survey::RunResult r) {
    return r == survey::RunResult::Completed ? CmdStatus::Completed : CmdStatus::StoppedOnInput;
}

CmdStatus adjustCmd(Session& s, const std::vector<std::string>&) {
    return status(adjust(s));
}

CmdStatus computeCmd(Session& s, const std::vector<std::string>&) {
    const survey::ComputeOutcome out = computeAndBuild(s);
    // The area is shown only when the computation got as far as computing it.
    if (out.areaComputed) {
        s.ui.message(s.survey.areaText);
    }
    return status(out.result);
}

// move-point P Q L [D M S] [NEW]; "-" stands for an empty field.
CmdStatus movePointCmd(Session& s, const std::vector<std::string>& a) {
    // A missing index or "-" gives an empty field. Example: with six arguments, field(6) is empty,
    // so there is no new name.
    auto field = [&](std::size_t i) { return i < a.size() && a[i] != "-" ? a[i] : std::string(); };
    survey::MoveFields f;
    f.point = field(0);
    f.from = field(1);
    f.distance = field(2);
    // Three arguments give P Q L, four add NEW, six add D M S, and seven add D M S and NEW. Five
    // arguments fall to the usage error.
    switch (a.size()) {
    case 3:
        break;
    case 4:
        f.newName = field(3);
        break;
    case 6:
    case 7:
        f.degrees = field(3);
        f.minutes = field(4);
        f.seconds = field(5);
        f.newName = field(6);
        break;
    default:
        throw ZorelError("usage: move-point P Q L [D M S] [NEW]");
    }
    auto ctx = surveyContext(s);
    survey::TraverseEditor ed(ctx);
    if (!survey::canOpenMoveDialog(ctx, ed)) {
        return CmdStatus::Completed; // the dialog does not open: nothing happens
    }
    if (!survey::moveDialogAccepts(f)) {
        return CmdStatus::StoppedOnInput; // the dialog stays open
    }
    survey::ComputeOutcome rebuilt;
    const survey::RunResult r = movePoint(s, f, &rebuilt);
    if (rebuilt.areaComputed) {
        s.ui.message(s.survey.areaText);
    }
    return status(r);
}

std::string fixed(const data::Table& t, const char* name) {
    // Null fields print as empty text, others with four decimals.
    return t.isNull(name) ? "" : formatFloat("0.0000", t.asDouble(name));
}

std::string integer(const data::Table& t, const char* name) {
    return t.isNull(name) ? "" : std::to_string(t.asInt(name));
}

// points [all]: the Point view, or every point of the current case.
CmdStatus pointsCmd(Session& s, const std::vector<std::string>& a) {
    data::Table& p = *s.points;
    // The filter and current row are saved before anything changes. An argument other than "all"
    // throws before the filter is touched.
    const std::string keepFilter = p.filter();
    const std::int64_t keepRow = p.currentRowId();
    const bool all = !a.empty() && a[0] == "all";
    if (!a.empty() && !all) {
        throw ZorelError("usage: points [all]");
    }
    if (all) {
        auto ctx = surveyContext(s);
        survey::TraverseEditor ed(ctx);
        // "all" filters on the editor's case number, or shows the whole table when there is no
        // case number.
        p.setFilter(ed.caseNo() ? "ND=" + survey::filters::q(ed.caseNo()) : std::string());
    }
    // The header and the rows are joined with "\r", and the fields with tabs.
    std::string text = "Nd\tNh\tName\tT\tCont\tPar\tУгол\tRast\tX\tY\tDangl\tPx\tPy\tRline";
    for (p.first(); !p.eof(); p.next()) {
        text += "\r" + integer(p, "Nd") + "\t" + integer(p, "Nh") + "\t" + integer(p, "Name") +
                "\t" + p.asString("T") + "\t" + integer(p, "Cont") + "\t" + integer(p, "Par") +
                "\t" + p.asString("a1") + "\t" + fixed(p, "Rast") + "\t" + fixed(p, "X") + "\t" +
                fixed(p, "Y") + "\t" + fixed(p, "Dangl") + "\t" + fixed(p, "Px") + "\t" +
                fixed(p, "Py") + "\t" + fixed(p, "Rline");
    }
    // The filter is restored only when it was changed; the current row is restored in both cases.
    if (all) {
        p.setFilter(keepFilter);
    }
    p.gotoRowId(keepRow);
    s.ui.message(text);
    return CmdStatus::Completed;
}

} // namespace

void setPlanHandOverFactory(PlanHandOverFactory factory) {
    planFactory() = std::move(factory);
}

survey::SurveyContext surveyContext(Session& s) {
    // The plan member starts empty and is filled only when the plan layer has installed its
    // factory.
    survey::SurveyContext c{*s.points, *s.headers, *s.refs, s.params, s.editor, s.survey, s.ui, {}};
    if (planFactory()) {
        c.plan = planFactory()(s);
    }
    return c;
}

survey::RunResult adjust(Session& s) {
    auto ctx = surveyContext(s);
    survey::TraverseEditor ed(ctx);
    return survey::adjustTraverse(ctx, ed);
}

survey::ComputeOutcome computeAndBuild(Session& s) {
    auto ctx = surveyContext(s);
    survey::TraverseEditor ed(ctx);
    const survey::ComputeOutcome out = survey::computeAndBuild(ctx, ed);
    // A started computation sets planShown, which makes choosePlanScale rebuild the plan.
    if (out.started) {
        s.plan.planShown = true; // a scale change now rebuilds the plan
    }
    return out;
}

survey::RunResult movePoint(Session& s, const survey::MoveFields& f,
                            survey::ComputeOutcome* computeOutcome) {
    auto ctx = surveyContext(s);
    survey::TraverseEditor ed(ctx);
    survey::ComputeOutcome out;
    // The outcome of any rebuild that moving a point causes is handled like compute's: planShown
    // is set, and the outcome is copied out only when the caller passes a pointer.
    const survey::RunResult r = survey::movePoint(ctx, ed, f, &out);
    if (out.started) {
        s.plan.planShown = true;
    }
    if (computeOutcome) {
        *computeOutcome = out;
    }
    return r;
}

void registerSurveyCommands() {
    registerCommand({"adjust", 0, 0, "adjust",
                     "Уровнять: уравнивание текущего хода между опорными пунктами", adjustCmd});
    registerCommand({"compute", 0, 0, "compute",
                     "Расчет и построение: висячие ходы и площадь участка (печатает площадь)",
                     computeCmd});
    registerCommand({"move-point", 3, 7, "move-point P Q L [D M S] [NEW]",
                     "Изменение границ: сдвинуть точку P (или создать NEW) на L м под углом D M S "
                     "от линии Q-P; '-' = пустое поле",
                     movePointCmd});
    registerCommand({"points", 0, 1, "points [all]",
                     "print the Point view (all: every point of the current case)", pointsCmd});

    // Any text is accepted here. layOut later rejects a text that is not a whole number.
    registerSetting("leading", "ведущий контур (пусто = точки без номера контура)",
                    [](Session& s, const std::string& v) {
                        s.params.leading = v;
                        return true;
                    });
    registerSetting("use-initial", "0|1: использовать исходные данные",
                    [](Session& s, const std::string& v) {
                        if (v != "0" && v != "1") {
                            return false;
                        }
                        s.params.useInitial = v == "1";
                        return true;
                    });
    // Replaced by the plan layer's "scale" setter, which registerAllCommands registers later.
    registerSetting("scale", "масштаб плана, например 1:500", [](Session& s, const std::string& v) {
        s.survey.scaleText = v;
        survey::planScaleFromText(v, s.survey.planScale);
        return true;
    });
}

void selectTraverse(Session& s, const std::string& caseText, const std::string& traverseText) {
    auto ctx = surveyContext(s);
    // The editor chooses the case and traverse as the toolbar fields do.
    survey::TraverseEditor ed(ctx);
    ed.chooseTraverse(caseText, traverseText);
}

} // namespace zorel::session
