#pragma once
// The editor's cursors: the 16 pictures of the edit modes ("ADD", "SUB",
// "PEN" and their grid and orthogonal variants, drawn here with QPainter) and
// the platform's move and sizing cursors.
#include "drawing/EditorMouse.h"

#include <QCursor>

namespace zorel::app {

QCursor editorCursor(const drawing::EditorCursor& c);

} // namespace zorel::app
