#pragma once
// A plain-text listing of a drawing, one line per object, for zorel-cli's
// `dump` and for tests.
#include "drawing/DrawingEditorModel.h"

#include <string>

namespace zorel::drawing {

// Each line: layer name, object name, kind, points in sheet millimetres
// ("x,y x,y"), pen ("$BBGGRR/width" with the width in pixels at zoom 1) and,
// for texts, the text with \r, \n and \t written as escapes. Fields are
// separated by tabs. Members of a group follow it as "group/1", "group/2";
// the sign of a trace as "trace/sign/1".
std::string dumpDrawing(const DrawingEditorModel& model);

} // namespace zorel::drawing
