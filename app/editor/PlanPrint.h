#pragma once
// Printing of the plan page at true scale: one sheet millimetre is one
// millimetre of paper, on A4 or A3 in the sheet's orientation, with no
// margins (the sheet carries its own frame).
#include "data/Params.h"
#include "drawing/DrawingEditorModel.h"

class QPainter;
class QPrinter;

namespace zorel::app {

// A4 upright or lying as the parameters say; A3 always lying.
void preparePrinter(QPrinter& printer, const data::Params& params);
// Paints the drawing with the sheet's top left corner at the painter's
// origin, dotsPerMm device pixels per sheet millimetre.
void paintSheet(QPainter& p, const drawing::DrawingEditorModel& model, double dotsPerMm);
// Prints the drawing on one page of the printer; false when the printer
// could not start.
bool printSheet(QPrinter& printer, const drawing::DrawingEditorModel& model);

} // namespace zorel::app
