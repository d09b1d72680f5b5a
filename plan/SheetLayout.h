#pragma once
// The fixed parts of the plan sheet in each of its three formats: the frame
// and title block (lines and captions), and the places of the north arrow,
// the scale text, the side table and the report data texts. All numbers are
// sheet millimetres, x to the right and y downward from the top left corner.
#include "drawing/Geometry.h"

#include <string>
#include <vector>

namespace zorel::plan {

using drawing::SheetPoint;

enum class SheetFormat {
    A4Portrait,  // `vertical` on A4: 210 x 297
    A4Landscape, // `horisontal` on A4: 297 x 210
    A3,          // either orientation on A3: always lying, 420 x 297
};

// The format the parameters choose: A3 whatever the orientation, else A4 of
// the orientation.
SheetFormat sheetFormat(bool vertical, bool a3);

// Width and height of the sheet, millimetres.
struct SheetSize {
    double width = 0;
    double height = 0;
};
SheetSize sheetSize(SheetFormat f);

struct FrameLine {
    SheetPoint from, to;
};
// A caption of the title block; its box is (at)-(at + (5, 5)).
struct FrameText {
    SheetPoint at;
    const char* text;
};
struct FrameLayout {
    std::vector<FrameLine> lines; // in the order they are added
    std::vector<FrameText> texts;
};
// Frame and title block of a format (font size 12 for all its texts).
const FrameLayout& frameLayout(SheetFormat f);

// A text box from p1 to p2.
struct Box {
    SheetPoint p1, p2;
};

// The report data texts written by DrawOdata.
struct OdataBoxes {
    Box checker, compiler, organisation, heading, description;
};

// What differs between the layouts, for an orientation and a format.
struct SheetPlaces {
    SheetPoint northArrowMove; // offset of the loaded north arrow (follows the orientation)
    Box scaleText;
    SheetPoint sideTable; // top left corner of the side table
    OdataBoxes odata;
};
SheetPlaces sheetPlaces(bool vertical, bool a3);

// The rectangle "Страница целиком" shows (plan page, whole page): the left
// 210 x 297 of the sheet for an upright orientation, whatever the format.
Box wholePageRect(bool vertical, bool a3);

} // namespace zorel::plan
