// Commands of the plan layer for zorel-cli and the window, and the plan's
// part of "Расчет и построение" handed to the survey computation.
#include "session/PlanCommands.h"

#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/Ui.h"
#include "data/Table.h"
#include "drawing/render/DrawingExport.h"
#include "plan/Scheme.h"
#include "session/Session.h"
#include "session/SurveyCommands.h"
#include "survey/Filters.h"
#include "survey/Geometry.h"

#include <algorithm>

namespace zorel::session {

namespace {

// The same text is both thrown inside layOut and shown to the user when layOut catches it.
constexpr const char* kLeadingContourError = "Ошибка ведущего контура";

// Step 5: the plan drawing cleared, the plan page shown, the drawing hidden
// while it is rebuilt.
void beginBuild(Session& s) {
    s.drawing.deselectAll();
    s.drawing.clearLayer(0);
    // The page switch is a callback; when it is empty the step is skipped.
    if (s.plan.showPlanPage) {
        s.plan.showPlanPage();
    }
    s.plan.drawingHidden = true;
}

// Steps 11 to 14: the sheet for the leading contour (the Point view), then
// the outlines of the other contours of the case.
bool layOut(Session& s) {
    // The sheet is laid out for the Point view as it stands, that is, the leading contour.
    // Orientation chooses vertical or horisontal.
    plan::PlanContext c = planContext(s);
    s.drawing.setZoom(4);
    s.drawing.context().setFontSize(10);
    if (s.params.vertical) {
        plan::vertical(c);
    } else {
        plan::horisontal(c);
    }
    int nd = 0;
    // The result of the parse is not checked; nd is used as the case number for every contour
    // filter below.
    parseInteger(s.editor.caseText, nd);
    try {
        // With a leading contour set, the points without a contour number become one of the other
        // outlines, and the leading number is skipped in the loop. With none set, every numbered
        // contour is drawn.
        const bool leadingSet = !s.params.leading.empty();
        int leading = 0;
        if (leadingSet && !parseInteger(s.params.leading, leading)) {
            throw ZorelError(kLeadingContourError);
        }
        if (leadingSet) {
            s.points->setFilter(survey::filters::caseNoContour(nd));
            plan::Dom(c);
        }
        // Example: leading "2" with contours 1 to 3 draws the unnumbered points, then contours 1
        // and 3, and stops at k = 4, which has no points. A number after the first empty one is
        // never reached.
        for (int k = 1;; ++k) {
            s.points->setFilter(survey::filters::caseContour(nd, k));
            if (s.points->isEmpty()) {
                break;
            }
            if (!leadingSet || k != leading) {
                plan::Dom(c);
            }
        }
    } catch (const StorageError&) {
        throw;
    } catch (const ZorelError&) {
        s.ui.message(kLeadingContourError);
        return false;
    }
    return true;
}

// Step 17, the plan's part: the whole sheet shown, the drawing shown again.
void endBuild(Session& s) {
    if (s.plan.showWholePage) {
        s.plan.showWholePage();
    }
    s.plan.drawingHidden = false;
    s.plan.planShown = true;
}

// Each callback captures the session by reference, so the hand-over must not outlive the session.
// surveyContext gets it through the factory installed in registerPlanCommands.
survey::PlanHandOver handOver(Session& s) {
    survey::PlanHandOver h;
    h.begin = [&s] { beginBuild(s); };
    h.layOut = [&s] { return layOut(s); };
    h.selectMagnifier = [&s] {
        s.plan.editTool = plan::ToolMagnifier;
        // The edit mode number is set together with the magnifier tool.
        s.drawing.context().editMode = 6;
    };
    h.end = [&s] { endBuild(s); };
    return h;
}

CmdStatus schemeCmd(Session& s, const std::vector<std::string>&) {
    return buildScheme(s);
}

CmdStatus applyReportDataCmd(Session& s, const std::vector<std::string>&) {
    applyReportData(s);
    return CmdStatus::Completed;
}

CmdStatus savePlanCmd(Session& s, const std::vector<std::string>& a) {
    savePlan(s, a.at(0));
    return CmdStatus::Completed;
}

} // namespace

plan::PlanContext planContext(Session& s) {
    // Built fresh on every call from the session's members; it takes the drawing, both tables, the
    // plan and survey state, the parameters, the data directory and the UI services.
    return plan::PlanContext{s.drawing, *s.points, *s.headers, s.plan,
                             s.survey,  s.params,  s.dataDir,  s.ui};
}

plan::ReportTexts reportTexts(Session& s) {
    plan::ReportTexts t;
    t.compiler = s.reportData.compiledBy;
    t.committee = s.reportData.committee;
    data::Table& h = *s.headers;
    // The header fields are read only when the header table has a current record; otherwise they
    // keep ReportTexts' defaults.
    if (!h.isEmpty()) {
        t.checker = h.asString("Prov");
        t.plotNumber = h.asString("N_uch");
        t.owner = h.asString("Zem_p");
        t.address = h.asString("Adr");
        t.boundaries = h.asString("Gran");
    }
    return t;
}

CmdStatus buildScheme(Session& s) {
    // When the case, the traverse or the Point view does not allow a scheme, the command ends as
    // completed without drawing anything.
    if (!plan::schemeAllowed(s.editor.caseText, s.editor.traverseText, *s.points)) {
        return CmdStatus::Completed;
    }
    plan::PlanContext c = planContext(s);
    const plan::SchemeEnd end = plan::shema(c, s.editor.caseText, s.editor.traverseText);
    if (end == plan::SchemeEnd::Finished) {
        // The traverse field's change handler re-applies the selection.
        selectTraverse(s, s.editor.caseText, s.editor.traverseText);
    }
    // Only a scheme that stopped for lack of coordinates reports a stop on input; Finished and
    // every other end count as completed.
    return end == plan::SchemeEnd::NoCoordinates ? CmdStatus::StoppedOnInput : CmdStatus::Completed;
}

void applyReportData(Session& s) {
    plan::PlanContext c = planContext(s);
    plan::DrawOdata(c, reportTexts(s));
}

void setScaleText(Session& s, const std::string& text) {
    s.survey.scaleText = text;
    survey::planScaleFromText(text, s.survey.planScale);
}

CmdStatus choosePlanScale(Session& s, const std::string& text) {
    setScaleText(s, text);
    // planShown is set once a computation has started (see SurveyCommands), so after the first
    // compute every scale choice reruns the whole computation and plan instead of the scheme.
    if (s.plan.planShown) {
        const survey::ComputeOutcome out = computeAndBuild(s);
        return out.result == survey::RunResult::Completed ? CmdStatus::Completed
                                                          : CmdStatus::StoppedOnInput;
    }
    // The scheme is rebuilt even when the field's text cannot start it.
    plan::PlanContext c = planContext(s);
    const plan::SchemeEnd end = plan::shema(c, s.editor.caseText, s.editor.traverseText);
    if (end == plan::SchemeEnd::Finished) {
        selectTraverse(s, s.editor.caseText, s.editor.traverseText);
    }
    return end == plan::SchemeEnd::NoCoordinates ? CmdStatus::StoppedOnInput : CmdStatus::Completed;
}

void savePlan(Session& s, const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // The extension is lowercased first, so "PLAN.UCH" is saved as a drawing file. Every other
    // extension goes to saveDrawingAs, which renders by extension.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (ext == ".uch" || ext == ".ug") {
        s.drawing.saveToFile(path);
        return;
    }
    // Painting texts needs a Qt GUI application: the window has one, zorel-cli
    // and the tests get one for the time of the export (one kept for the whole
    // process leaves fontconfig's caches behind for the leak checker).
    drawing::render::GuiApplicationGuard gui;
    drawing::render::saveDrawingAs(s.drawing, path);
}

void registerPlanCommands() {
    // Until this runs, surveyContext leaves the plan hand-over empty.
    setPlanHandOverFactory(handOver);

    registerCommand({"scheme", 0, 0, "scheme",
                     "схема привязок углов поворотов границ (N35Click) for --case", schemeCmd});
    registerCommand({"apply-report-data", 0, 0, "apply-report-data",
                     "writes the report data (compiled-by=, committee=, header fields) on the "
                     "plan sheet (DrawOdata)",
                     applyReportDataCmd});
    registerCommand({"save-plan", 1, 1, "save-plan FILE",
                     "saves the plan page: .uch drawing file, or .pdf/.svg/.png at the sheet's "
                     "real size",
                     savePlanCmd});
    registerCommand({"choose-scale", 1, 1, "choose-scale 1:N",
                     "picks a scale from the scale menu: rebuilds the plan (after compute) or "
                     "the scheme",
                     [](Session& s, const std::vector<std::string>& a) {
                         return choosePlanScale(s, a.at(0));
                     }});

    registerSetting("orientation", "vertical | horizontal: the plan sheet's orientation",
                    [](Session& s, const std::string& v) {
                        if (v != "vertical" && v != "horizontal") {
                            return false;
                        }
                        s.params.vertical = v == "vertical";
                        return true;
                    });
    registerSetting("format", "A4 | A3: the plan sheet's format (A3 is always lying)",
                    [](Session& s, const std::string& v) {
                        if (v != "A4" && v != "A3") {
                            return false;
                        }
                        s.params.a3 = v == "A3";
                        return true;
                    });
    // The survey layer registers "scale" earlier in registerAllCommands. This setter replaces that
    // one, while the help listed by allSettings stays the survey layer's. Unlike the survey
    // layer's setter, it refuses empty text.
    registerSetting("scale",
                    "the plan scale 1:100, 1:300, 1:500, 1:1000, 1:2000, 1:5000, 1:10000, "
                    "1:25000 (another text keeps the previous scale factor)",
                    [](Session& s, const std::string& v) {
                        if (v.empty()) {
                            return false;
                        }
                        setScaleText(s, v);
                        return true;
                    });
}

} // namespace zorel::session
