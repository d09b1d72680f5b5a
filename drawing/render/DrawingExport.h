#pragma once
// Export of a whole drawing: PDF (page size = the sheet size in millimetres),
// SVG and PNG, and saving a drawing by the extension of the file name.
// Every file is written through a temporary file and a rename.
#include "drawing/DrawingEditorModel.h"

#include <filesystem>
#include <memory>

class QGuiApplication;

namespace zorel::drawing::render {

void exportPdf(const DrawingEditorModel& model, const std::filesystem::path& path);
void exportSvg(const DrawingEditorModel& model, const std::filesystem::path& path);
// PNG at a zoom (2: 192 pixels per inch of the sheet).
void exportPng(const DrawingEditorModel& model, const std::filesystem::path& path,
               double zoom = 2.0);

// By extension: .uch and .ug the drawing file (SaveToFile: the drawing then
// counts as not modified), .pdf, .svg, .png the exports. Another extension
// raises DrawingFileError.
void saveDrawingAs(DrawingEditorModel& model, const std::filesystem::path& path);

// Painting text needs a QGuiApplication. Creates one (on the offscreen
// platform when no platform was chosen) for the guard's lifetime when the
// process has none; does nothing otherwise.
class GuiApplicationGuard {
public:
    GuiApplicationGuard();
    ~GuiApplicationGuard();
    GuiApplicationGuard(const GuiApplicationGuard&) = delete;
    GuiApplicationGuard& operator=(const GuiApplicationGuard&) = delete;

private:
    std::unique_ptr<QGuiApplication> app_;
};

} // namespace zorel::drawing::render
