#pragma once
// The scheme of the ties of the boundary turning angles (`shema`): the
// reference points of the first traverse, every traverse point of the case in
// traverse order, dotted rays to the hanging points shot from each, the plot
// contours, the title and the scale. It replaces what the plan page showed.
#include "plan/PlanContext.h"

#include <string>

namespace zorel::plan {

// The message shown when point coordinates are missing.
inline constexpr const char* kNoCoordinatesMessage =
    "Отсутствуют координаты точек\rнеобходимо произвести расчет используя исходные данные";

// Whether the scheme may be built (`N35Click`): case and traverse texts set and
// the Point view holding at least one record.
bool schemeAllowed(const std::string& caseText, const std::string& traverseText,
                   const data::Table& points);

// How `shema` ended.
enum class SchemeEnd {
    NoTraversePoints, // nothing drawn; the view stays on the case's traverse points
    NoCoordinates,    // the message was shown; the view stays on the case's traverse points
    Finished,         // drawn (maybe cut short by a hanging point without coordinates);
                      // the view is back on the current traverse, PlanShown is false
};

// Builds the scheme for case caseText; at the end the Point view is set to
// the traverse traverseText of that case. On Finished the caller re-applies
// the traverse selection (the traverse field's change handler).
SchemeEnd shema(PlanContext& c, const std::string& caseText, const std::string& traverseText);

} // namespace zorel::plan
