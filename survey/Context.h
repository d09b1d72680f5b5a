#pragma once
// What a survey computation works on: the three tables of the session, the
// parameters, the editor and survey state, the user interface and the hooks
// through which the plan layer takes over during "Расчет и построение".
#include "survey/EditorState.h"
#include "survey/SurveyState.h"

#include <functional>

namespace zorel {
class UiServices;
}
namespace zorel::data {
class Table;
struct Params;
} // namespace zorel::data

namespace zorel::survey {

// The plan's part of "Расчет и построение". Every hook is optional; without
// `layOut` the sheet is not built (the data part still runs).
struct PlanHandOver {
    // Before the points are computed: clear the plan drawing, switch to the
    // plan page and hide the drawing while it is rebuilt.
    std::function<void()> begin;
    // After the area is known (SurveyState::areaText, planScale set): zoom 4,
    // text size 10, the sheet for the leading contour and the outlines of the
    // other contours. Returns false when it ended the command with its own
    // message ("Ошибка ведущего контура"). It may change the Point view.
    std::function<bool()> layOut;
    // At the end of a successful run: select the magnifier tool.
    std::function<void()> selectMagnifier;
    // However the command ends (once it started): zoom the plan to the whole
    // sheet, show the drawing.
    std::function<void()> end;
};

struct SurveyContext {
    data::Table& points;  // the Point view (angle.DB)
    data::Table& headers; // angle_2.DB, detail of the current point on Nd, Nh
    data::Table& refs;    // kroki.DB, unfiltered
    data::Params& params; // the computation clears useInitial
    EditorState& editor;
    SurveyState& state;
    UiServices& ui;
    PlanHandOver plan;
};

// How a command ended: ran to its end, or stopped on a message about the
// user's input (nothing after the message was done).
enum class RunResult { Completed, StoppedOnInput };

} // namespace zorel::survey
