#pragma once
// The drawing held by the session: the drawing editor model.
#include "drawing/DrawingEditorModel.h"

namespace zorel::drawing {
using Drawing = DrawingEditorModel;
} // namespace zorel::drawing
