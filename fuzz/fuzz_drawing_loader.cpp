// Feeds arbitrary bytes to the drawing file loader and the clipboard reader.
// Whatever loads must save, load again and save to the same bytes, and the
// editor operations must work on it.
#include "drawing/DrawingEditorModel.h"
#include "drawing/DrawingErrors.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace zorel::drawing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    DrawingEditorModel m;
    try {
        m.loadFromBytes(bytes);
    } catch (const DrawingFileError&) {
    }
    std::string saved = m.saveToBytes();
    DrawingEditorModel again;
    again.loadFromBytes(saved);
    if (again.saveToBytes() != saved) {
        std::abort();
    }
    try {
        m.paste(bytes, true);
    } catch (const DataReadError&) {
    }
    m.selectAll();
    std::string clip = m.copySelection();
    m.duplicateSelection();
    m.moveSelection(1, -1);
    m.groupSelection();
    m.setSelectionColor(0xFF);
    m.setSelectionLineWidth(2);
    m.ungroupSelection();
    m.paste(clip, false);
    m.deleteSelection();
    m.saveToBytes();
    return 0;
}
