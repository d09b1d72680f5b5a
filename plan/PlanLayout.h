#pragma once
// The plan of established boundaries on the plan page: the sheet layouts of
// the two orientations, the A3 frame, the side table, the contour drawing and
// the report data texts. Everything is built as drawing objects of the plan
// page's drawing with the attributes of its context at the moment each
// object is added.
#include "plan/PlanContext.h"

#include <string>

namespace zorel::plan {

// Lays the whole plan out for the points of the Point view (the leading
// contour), on an upright sheet (`vertical`) or a lying one (`horisontal`);
// A3 when the parameters ask for it. The caller has checked that the view
// holds points with coordinates, set PlanScale and AreaText, cleared layer 0,
// set the zoom to 4 and the font size to 10.
//
// The result: the frame and title block are one group, the side table is one
// group, the north arrow, crosses, points, sides and texts are separate
// objects. The plan is kept in a store of its own while the side table is
// drawn, so the drawing's clipboard keeps what the user copied.
//
// A north arrow file that cannot be read raises its error; what was added
// before stays in the drawing.
void vertical(PlanContext& c);
void horisontal(PlanContext& c);

// The A3 frame and title block, grouped and taken out of the drawing into
// store (the drawing is left as it was before the call).
void RA3(PlanContext& c, std::string& store);

// The table of sides from PlanState::sg with its top left corner at (x0, y0),
// sheet millimetres; rows 4 mm high, columns 12, 15 and 25 mm wide.
void DrawSideTable(PlanContext& c, double x0, double y0);

// The points of the Point view as a closed contour: marks, numbers and
// sides, with the plan's transform (computed from the view first when no
// layout has computed one). Nothing for an empty view.
void Dom(PlanContext& c);

// The report data texts of the sheet, placed for the format and orientation.
struct ReportTexts {
    std::string checker;    // header Prov
    std::string compiler;   // "Составил:"
    std::string committee;  // "Название земельного комитета:"
    std::string plotNumber; // header N_uch
    std::string owner;      // header Zem_p
    std::string address;    // header Adr
    std::string boundaries; // header Gran
};
// Adds the texts (it only adds: applying twice writes them twice).
void DrawOdata(PlanContext& c, const ReportTexts& t);

// The rhumb text of the closing side from the difference first -> last
// (dX = X(last) - X(first), dY likewise, metres): the rhumb angle from |dX|
// and |dY|, and the quarter names of the signs read the opposite way, which
// gives the rhumb of the side from the last point back to the first.
std::string closingRhumbText(double dX, double dY);

} // namespace zorel::plan
