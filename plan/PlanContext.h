#pragma once
// What the plan layout, the contour drawing and the scheme work on: the
// drawing of the plan page, the Point view, the plan and survey state and the
// parameters. The session builds one for each command.
#include "data/Params.h"
#include "drawing/DrawingEditorModel.h"
#include "plan/PlanState.h"
#include "survey/SurveyState.h"

#include <filesystem>

namespace zorel {
class UiServices;
}
namespace zorel::data {
class Table;
}

namespace zorel::plan {

struct PlanContext {
    drawing::DrawingEditorModel& drawing;
    data::Table& points;  // the Point view
    data::Table& headers; // traverse header of the current point (detail link)
    PlanState& plan;
    survey::SurveyState& survey; // planScale (sheet mm per metre), areaText, scaleText
    const data::Params& params;
    std::filesystem::path dataDir; // holds the north arrow rosa.ug
    UiServices& ui;                // processEvents once per record, messages
};

// Sheet point (millimetres) of a survey point (X northing, Y easting, metres)
// with the plan transform:
//   x = 45 + PlanScale * (Y - PlanMinY)
//   y = 40 + PlanScale * (PlanRangeX - (X - PlanMinX))
drawing::SheetPoint toSheet(const PlanState& plan, double planScale, double x, double y);

// Step 1 of the layout: PlanMinX, PlanMinY and PlanRangeX over the Point view
// (minDB and maxDB); marks the transform computed. The view must hold a record.
void computeTransform(PlanContext& c);

} // namespace zorel::plan
