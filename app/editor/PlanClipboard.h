#pragma once
// The plan page and the system clipboard (through UiServices): the whole
// page as a picture ("Копировать в буфер": SVG for a word processor, an image
// for an image editor) and the selected objects in the clipboard format
// "Zedezoda data", so that two running copies of the program exchange them.
#include "common/Ui.h"
#include "drawing/DrawingEditorModel.h"

#include <QByteArray>
#include <QImage>

#include <optional>
#include <string>

namespace zorel::app {

// MIME name under which the object records of "Zedezoda data" travel.
inline constexpr const char* kZedezodaMime = "application/x-zedezoda-data";

// The page as an SVG document sized in millimetres of the sheet.
QByteArray pageSvg(const drawing::DrawingEditorModel& model);
// The page as an image at a zoom (2: 192 pixels per inch of the sheet).
QImage pageImage(const drawing::DrawingEditorModel& model, double zoom = 2.0);
// Both of them on one clipboard item (image/svg+xml and image/png).
void copyPagePicture(const drawing::DrawingEditorModel& model, UiServices& ui);

// The selected objects on the system clipboard; the object bytes on it, if
// it holds any.
void copyObjects(const drawing::DrawingEditorModel& model, UiServices& ui);
std::optional<std::string> clipboardObjects(UiServices& ui);

} // namespace zorel::app
