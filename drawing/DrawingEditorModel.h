#pragma once
// The drawing model behind the drawing editor control: the drawing context,
// the layers with their objects, the page, the zoom, the selection and the
// editor operations the plan uses. Plain C++; the window wraps it in a widget
// and the renderer (drawing/render) paints it.
//
// Sheet points are in millimetres of the sheet; objects keep internal units
// (Geometry.h): internal = round((sheet - origin) x kScreenScale).
#include "drawing/Context.h"
#include "drawing/Layers.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorel::drawing {

// Name of the clipboard format of copied objects (see copySelection).
inline constexpr const char* kClipboardFormat = "Zedezoda data";

class DrawingEditorModel {
public:
    // An empty drawing: one layer "Layer 1", active; an A4 upright page.
    DrawingEditorModel();
    DrawingEditorModel(const DrawingEditorModel&) = delete;
    DrawingEditorModel& operator=(const DrawingEditorModel&) = delete;

    TZedezodaContext& context() { return context_; }
    const TZedezodaContext& context() const { return context_; }
    TLayers& layers() { return layers_; }
    const TLayers& layers() const { return layers_; }

    // Page size, internal units (pixels at zoom 1).
    std::int32_t pageWidth() const { return pageWidth_; }
    std::int32_t pageHeight() const { return pageHeight_; }
    void setPageSize(std::int32_t w, std::int32_t h);
    // Page size in sheet millimetres.
    void setPageSizeMm(double w, double h);
    double pageWidthMm() const { return pageWidth_ / kScreenScale; }
    double pageHeightMm() const { return pageHeight_ / kScreenScale; }

    // Conversions between sheet millimetres and internal units.
    IntPoint sheetToInternal(SheetPoint p) const;
    SheetPoint internalToSheet(IntPoint p) const;
    // Offset in sheet millimetres to internal units (origin not applied).
    std::int32_t mmToInternal(double mm) const { return clampRound(mm * kScreenScale); }
    // Pixel position in the editor at the current zoom of a sheet point.
    IntPoint sheetToPixel(SheetPoint p) const;
    // The editor's horizontal scale factor: screen pixels per millimetre at zoom 1.
    double horizontalScaleFactor() const { return kScreenScale; }
    // The points of an object in sheet millimetres.
    std::vector<SheetPoint> sheetPoints(const TUGObject& o) const;

    // Zoom: 8 / step. Setting z takes |z|, caps it at 8 and ignores 0;
    // returns true when the zoom changed. The page shown is round(page x z).
    double zoom() const { return zoom_; }
    bool setZoom(double z);
    double step() const { return 8.0 / zoom_; }
    std::int32_t pageWidthAtZoom() const { return clampRound(pageWidth_ * zoom_); }
    std::int32_t pageHeightAtZoom() const { return clampRound(pageHeight_ * zoom_); }

    bool readOnly() const { return context_.hasOption(doReadOnly); }
    bool modified() const { return modified_; }
    void setModified(bool m) { modified_ = m; }

    // --- Editor operations. Those that add or change objects do nothing while
    // the editor is read-only or has no active layer (AddLine and the other
    // add operations then return an empty name).

    // A line p1-p2 (sheet mm) with the context's attributes in the active
    // layer; returns its automatic name.
    std::string addLine(SheetPoint p1, SheetPoint p2);
    // A text in the box p1-p2 (sheet mm) with the context's font, font size
    // and text flags.
    std::string addText(SheetPoint p1, SheetPoint p2, const std::string& text);
    // A rectangle, ellipse, arc, segment (2 or 4 points), polyline or polygon
    // (at most 4096 points) with the context's attributes.
    std::string addShape(ObjectKind kind, const std::vector<SheetPoint>& pts);
    // Adds a ready object to the active layer under an automatic name.
    std::string addObject(std::unique_ptr<TUGObject> obj);

    void selectAll();
    void deselectAll();
    std::size_t selectionCount() const;
    // Selects or deselects one object; a selected object becomes the current one.
    void setObjectSelected(TUGObject& o, bool on);
    // The selected objects of the visible layers in drawing order.
    std::vector<TUGObject*> selection();
    // The object last selected, or the first selected one.
    const TUGObject* currentObject() const;
    // Union of the bounding rectangles of the selected objects of editable
    // layers (internal units); nullopt when none is selected.
    std::optional<IntRect> selectionFrame() const;
    // A point moved to the nearest grid node (grid steps of the context, in
    // sheet millimetres), internal units.
    IntPoint snapToGrid(IntPoint p) const;

    // The selected objects become one group at the end of the active layer;
    // the group is selected. Nothing happens when the group would nest
    // deeper than kMaxGroupDepth levels.
    void groupSelection();
    // Selected groups are replaced by their members, which get automatic
    // names and stay selected.
    void ungroupSelection();
    // Moves the selected objects by a sheet offset in millimetres.
    void moveSelection(double dxMm, double dyMm);
    // Moves the selected objects by an offset in internal units.
    void offsetSelection(std::int32_t dx, std::int32_t dy);
    // A copy of every selected object under a new automatic name, added to
    // the object's layer; the copies become the selection.
    void duplicateSelection();
    void deleteSelection();

    // The object records of the selected objects, layer by layer in drawing
    // order, ended by the word 0xFFFF (the clipboard format "Zedezoda data").
    std::string copySelection() const;
    // Adds the objects of clipboard bytes to the active layer under new
    // automatic names; with select they become the selection. Malformed
    // bytes raise DataReadError and add nothing.
    void paste(std::string_view bytes, bool select);
    // The same through the model's own clipboard store (the window also puts
    // the bytes on the system clipboard).
    void copySelectionToClipboard() { clipboard_ = copySelection(); }
    void pasteFromClipboard(bool select) { paste(clipboard_, select); }
    const std::string& clipboard() const { return clipboard_; }
    void setClipboard(std::string bytes) { clipboard_ = std::move(bytes); }

    // Deletes every object of layer index; false (nothing done) when the
    // layer does not exist or is not editable.
    bool clearLayer(int index);

    // The text of the current object when it is a text, else empty.
    std::string focusedText() const;
    // Changes the text of the current object when it is a text.
    void setFocusedText(const std::string& text);
    // Pen colour of the selected objects.
    void setSelectionColor(Colour c);
    // Pen width of the selected objects: w is stored as w x 8.
    void setSelectionLineWidth(double w);

    // Drawing files (the format is described in io/DrawingFile.h). Loading
    // raises UnknownFormatError or DataReadError; saving writes a temporary
    // file and renames it over the target.
    void loadFromFile(const std::filesystem::path& path);
    void saveToFile(const std::filesystem::path& path);
    void loadFromBytes(std::string_view bytes);
    std::string saveToBytes() const;

    // The first object of that name in any layer, or nullptr.
    const TUGObject* findObject(const std::string& name) const;

private:
    bool canEdit() const { return !readOnly() && layers_.activeLayer() != nullptr; }
    // Calls fn(layer, object) for each selected object of visible layers.
    template <class Fn> void forEachSelected(Fn&& fn);

    TZedezodaContext context_;
    TLayers layers_;
    std::int32_t pageWidth_ = 0;
    std::int32_t pageHeight_ = 0;
    double zoom_ = 1.0;
    bool modified_ = false;
    const TUGObject* current_ = nullptr;
    std::string clipboard_;
};

} // namespace zorel::drawing
