/*
 * Turns survey coordinates into sheet millimetres and fills the plan state's transform from the
 * Point view, so later drawing can place points.
 */
#include "plan/PlanContext.h"

#include "data/Table.h"

namespace zorel::plan {

drawing::SheetPoint toSheet(const PlanState& plan, double planScale, double x, double y) {
    // With PlanMinY 100, PlanScale 0.5 and Y 120, the sheet x is 45 + 0.5 * 20 = 55.
    return {45 + planScale * (y - plan.planMinY),
            40 + planScale * (plan.planRangeX - (x - plan.planMinX))};
}

void computeTransform(PlanContext& c) {
    c.plan.planMinX = data::minDB(c.points, "X");
    c.plan.planMinY = data::minDB(c.points, "Y");
    c.plan.planRangeX = data::maxDB(c.points, "X") - c.plan.planMinX;
    c.plan.transformComputed = true;
}

} // namespace zorel::plan
