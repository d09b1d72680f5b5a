#pragma once
// "Расчет и построение" (SpeedButton3Click), data part: computes the
// traverse and hanging points when asked to (or when they have no
// coordinates yet), the area of the leading contour and its text, and hands
// the sheet over to the plan through SurveyContext::plan.
#include "survey/Context.h"

namespace zorel::survey {

class TraverseEditor;

struct ComputeOutcome {
    RunResult result = RunResult::Completed;
    bool started = false;      // case and traverse were set (the ending steps ran)
    bool areaComputed = false; // PlotArea and AreaText are new
};

ComputeOutcome computeAndBuild(SurveyContext& c, TraverseEditor& editor);

// The leading contour's view as the computation selects it: empty leading
// text = the hanging points of the case with no contour number. False when
// the text is not a whole number.
bool leadingContourFilter(const std::string& leading, int caseNo, std::string& filter);

} // namespace zorel::survey
