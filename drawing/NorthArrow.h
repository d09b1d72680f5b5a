#pragma once
// The north arrow rosa.ug that the plan sheet loads: a compass rose with the
// letter "С" (north), built by the program itself as a drawing file.
#include <string>

namespace zorel::drawing {

// The drawing file bytes: about 14 x 19 sheet millimetres with its top left
// corner at the sheet origin, on an A4 upright page. Its context is what the
// plan continues to draw with after loading it: thin solid black pen, no
// fill, Arial 10, word break and left alignment, grid steps 4 mm.
std::string northArrowFileBytes();

} // namespace zorel::drawing
