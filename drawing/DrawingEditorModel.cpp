/*
 * Holds one drawing (its layers, the shared drawing context, page size, zoom, a current-object
 * pointer and a modified flag) and carries out every editing command on it. Points cross between
 * sheet millimetres, offset by the context origin, and internal integer units scaled by
 * kScreenScale. New objects copy the context's attributes and reach the active layer through
 * addObject. Selection commands see only visible layers, and changes also skip layers that are not
 * editable. canEdit gates the editing commands; each change sets modified_, which saveToFile
 * clears after a successful write.
 */
#include "drawing/DrawingEditorModel.h"

#include "drawing/DrawingErrors.h"
#include "drawing/io/DrawingFile.h"
#include "drawing/io/ObjectRecords.h"

#include <cmath>

namespace zorel::drawing {

DrawingEditorModel::DrawingEditorModel() {
    // A new drawing starts with one layer and an A4 portrait page of 210 by 297 mm.
    layers_.addLayer();
    setPageSizeMm(210, 297);
}

void DrawingEditorModel::setPageSize(std::int32_t w, std::int32_t h) {
    pageWidth_ = w;
    pageHeight_ = h;
}

void DrawingEditorModel::setPageSizeMm(double w, double h) {
    setPageSize(clampRound(w * kScreenScale), clampRound(h * kScreenScale));
}

IntPoint DrawingEditorModel::sheetToInternal(SheetPoint p) const {
    // The origin is subtracted before scaling, so the sheet origin maps to internal (0, 0);
    // internalToSheet undoes this without rounding.
    return {clampRound((p.x - context_.originX) * kScreenScale),
            clampRound((p.y - context_.originY) * kScreenScale)};
}

SheetPoint DrawingEditorModel::internalToSheet(IntPoint p) const {
    return {p.x / kScreenScale + context_.originX, p.y / kScreenScale + context_.originY};
}

IntPoint DrawingEditorModel::sheetToPixel(SheetPoint p) const {
    // Same mapping as sheetToInternal, scaled again by zoom, so the sheet origin stays at pixel
    // (0, 0) at any zoom.
    return {clampRound((p.x - context_.originX) * kScreenScale * zoom_),
            clampRound((p.y - context_.originY) * kScreenScale * zoom_)};
}

std::vector<SheetPoint> DrawingEditorModel::sheetPoints(const TUGObject& o) const {
    std::vector<SheetPoint> out;
    out.reserve(o.points().size());
    for (const auto& p : o.points()) {
        out.push_back(internalToSheet(p));
    }
    return out;
}

bool DrawingEditorModel::setZoom(double z) {
    // Example: -2 with zoom 1 becomes 2 and returns true, and 12 is capped at 8. The !(z > 0) test
    // also refuses NaN, and infinity is refused. The result is true only when the zoom really
    // changes.
    z = std::fabs(z);
    if (!(z > 0) || !std::isfinite(z)) {
        return false;
    }
    z = std::min(z, 8.0);
    if (z == zoom_) {
        return false;
    }
    zoom_ = z;
    return true;
}

// --- Adding objects

std::string DrawingEditorModel::addObject(std::unique_ptr<TUGObject> obj) {
    // An empty name means refused, either because editing is off or obj is null; otherwise the
    // name is that of the object as placed in the active layer.
    if (!canEdit() || !obj) {
        return {};
    }
    modified_ = true;
    return layers_.append(*layers_.activeLayer(), std::move(obj)).name();
}

std::string DrawingEditorModel::addLine(SheetPoint p1, SheetPoint p2) {
    auto line = std::make_unique<TLineObject>();
    line->takeAttributes(context_);
    line->setLine(sheetToInternal(p1), sheetToInternal(p2));
    return addObject(std::move(line));
}

std::string DrawingEditorModel::addText(SheetPoint p1, SheetPoint p2, const std::string& text) {
    auto t = std::make_unique<TTextObject>();
    t->takeAttributes(context_);
    t->setBox(sheetToInternal(p1), sheetToInternal(p2));
    t->setFont(context_.font);
    // The text's size is kept in eighths of a point: 10 pt from the context gives 80.
    t->setFontSize(context_.font.height * 8);
    t->setTextFlags(context_.textFlags);
    t->setText(text);
    return addObject(std::move(t));
}

std::string DrawingEditorModel::addShape(ObjectKind kind, const std::vector<SheetPoint>& pts) {
    std::vector<IntPoint> ip;
    ip.reserve(pts.size());
    for (const auto& p : pts) {
        ip.push_back(sheetToInternal(p));
    }
    auto obj = createObject(kind);
    auto* d = dynamic_cast<TDrawObject*>(obj.get());
    // Texts and pictures are refused here, as are kinds whose object is not a TDrawObject; the
    // result is an empty name.
    if (!d || kind == ObjectKind::Text || kind == ObjectKind::Pict) {
        return {};
    }
    if (auto* poly = dynamic_cast<TPolyLineObject*>(d)) {
        poly->setPoints(std::move(ip)); // may refuse: more than 4096 points
    } else if (ip.size() != d->points().size()) {
        throw PointCountError();
    } else {
        for (std::size_t i = 0; i < ip.size(); ++i) {
            d->setPoint(i, ip[i]);
        }
    }
    d->takeAttributes(context_);
    return addObject(std::move(obj));
}

// --- Selection

template <class Fn> void DrawingEditorModel::forEachSelected(Fn&& fn) {
    // Hidden layers are skipped even when they hold selected objects; callers test editable
    // themselves.
    for (int li = 0; li < layers_.count(); ++li) {
        TLayer& l = layers_.layer(li);
        if (!l.visible()) {
            continue;
        }
        for (const auto& o : l.objects()) {
            if (o->selected()) {
                fn(l, *o);
            }
        }
    }
}

void DrawingEditorModel::selectAll() {
    for (int li = 0; li < layers_.count(); ++li) {
        TLayer& l = layers_.layer(li);
        if (!l.visible()) {
            continue;
        }
        for (const auto& o : l.objects()) {
            o->setSelected(true);
        }
    }
}

void DrawingEditorModel::deselectAll() {
    // Unlike selectAll, this also clears hidden layers, and it drops current_.
    for (int li = 0; li < layers_.count(); ++li) {
        for (const auto& o : layers_.layer(li).objects()) {
            o->setSelected(false);
        }
    }
    current_ = nullptr;
}

std::size_t DrawingEditorModel::selectionCount() const {
    std::size_t n = 0;
    for (int li = 0; li < layers_.count(); ++li) {
        const TLayer& l = layers_.layer(li);
        if (!l.visible()) {
            continue;
        }
        for (const auto& o : l.objects()) {
            n += o->selected() ? 1 : 0;
        }
    }
    return n;
}

void DrawingEditorModel::setObjectSelected(TUGObject& o, bool on) {
    o.setSelected(on);
    // current_ follows the most recently selected object and is cleared only when that same object
    // is deselected.
    if (on) {
        current_ = &o;
    } else if (current_ == &o) {
        current_ = nullptr;
    }
}

std::vector<TUGObject*> DrawingEditorModel::selection() {
    std::vector<TUGObject*> out;
    forEachSelected([&](TLayer&, TUGObject& o) { out.push_back(&o); });
    return out;
}

const TUGObject* DrawingEditorModel::currentObject() const {
    // current_ is only compared, never dereferenced. When it is not among the selected objects of
    // visible layers, the first selected one in layer order is returned instead.
    const TUGObject* first = nullptr;
    for (int li = 0; li < layers_.count(); ++li) {
        const TLayer& l = layers_.layer(li);
        if (!l.visible()) {
            continue;
        }
        for (const auto& o : l.objects()) {
            if (!o->selected()) {
                continue;
            }
            if (o.get() == current_) {
                return o.get();
            }
            if (!first) {
                first = o.get();
            }
        }
    }
    return first;
}

std::optional<IntRect> DrawingEditorModel::selectionFrame() const {
    std::optional<IntRect> frame;
    for (int li = 0; li < layers_.count(); ++li) {
        const TLayer& l = layers_.layer(li);
        // Only visible, editable layers count; when they hold no selected object the optional
        // stays empty.
        if (!l.visible() || !l.editable()) {
            continue;
        }
        for (const auto& o : l.objects()) {
            if (o->selected()) {
                IntRect r = o->boundingRect();
                frame = frame ? unite(*frame, r) : r;
            }
        }
    }
    return frame;
}

IntPoint DrawingEditorModel::snapToGrid(IntPoint p) const {
    auto snap = [](std::int32_t v, double stepMm) {
        double step = stepMm * kScreenScale;
        // A step under one internal unit, or one that is not finite, leaves the coordinate as it
        // is.
        if (!(step >= 1.0) || !std::isfinite(step)) {
            return v; // no usable grid
        }
        // Example: with a step of 10 units, 14 snaps to 10 and 15 to 20, since std::round takes
        // ties away from zero.
        return clampRound(std::round(v / step) * step);
    };
    // The grid runs from the sheet origin, which is internal (0, 0).
    return {snap(p.x, context_.gridStepX), snap(p.y, context_.gridStepY)};
}

// --- Changing the selection

void DrawingEditorModel::groupSelection() {
    if (!canEdit()) {
        return;
    }
    // A group one level too deep could be saved but not read back.
    bool tooDeep = false;
    // Depth is checked before anything moves, so one too-deep object on an editable layer cancels
    // the whole command with the layers unchanged.
    forEachSelected([&](TLayer& l, TUGObject& o) {
        tooDeep = tooDeep || (l.editable() && nestingDepth(o) >= kMaxGroupDepth);
    });
    if (tooDeep) {
        return;
    }
    auto group = std::make_unique<TGroupObject>();
    for (int li = 0; li < layers_.count(); ++li) {
        TLayer& l = layers_.layer(li);
        if (!l.visible() || !l.editable()) {
            continue;
        }
        // Selected objects leave every visible editable layer in layer order and become members in
        // that order.
        for (auto& o : layers_.extractIf(l, [](const TUGObject& o) { return o.selected(); })) {
            group->add(std::move(o));
        }
    }
    // Nothing was selected on such layers: the empty group is dropped and nothing is marked
    // modified.
    if (group->members().empty()) {
        return;
    }
    // current_ may point at an object that is now a member, so it is reset and then set to the new
    // group, which goes to the active layer whichever layers its members came from.
    current_ = nullptr;
    auto& g = layers_.append(*layers_.activeLayer(), std::move(group));
    g.setSelected(true);
    current_ = &g;
    modified_ = true;
}

void DrawingEditorModel::ungroupSelection() {
    if (!canEdit()) {
        return;
    }
    for (int li = 0; li < layers_.count(); ++li) {
        TLayer& l = layers_.layer(li);
        if (!l.visible() || !l.editable()) {
            continue;
        }
        // An index loop, because the layer is changed inside it.
        for (std::size_t i = 0; i < l.size();) {
            TUGObject& o = l.object(i);
            if (!o.selected() || o.kind() != ObjectKind::Group) {
                ++i;
                continue;
            }
            // The taken group is destroyed at the end of this pass, so current_ must not keep
            // pointing at it.
            if (current_ == &o) {
                current_ = nullptr;
            }
            auto g = layers_.take(l, i);
            auto members = static_cast<TGroupObject&>(*g).takeMembers();
            for (auto& m : members) {
                m->setSelected(true);
            }
            // The members take the group's place in the layer order, selected; i moves on by what
            // insertAll returns.
            i += layers_.insertAll(l, i, std::move(members));
            modified_ = true;
        }
    }
}

void DrawingEditorModel::moveSelection(double dxMm, double dyMm) {
    // Converted once, so every selected object shifts by the same internal amount.
    offsetSelection(mmToInternal(dxMm), mmToInternal(dyMm));
}

void DrawingEditorModel::offsetSelection(std::int32_t dx, std::int32_t dy) {
    if (!canEdit()) {
        return;
    }
    forEachSelected([&](TLayer& l, TUGObject& o) {
        if (l.editable()) {
            // modified_ is set only when at least one object on an editable layer moves.
            o.offset(dx, dy);
            modified_ = true;
        }
    });
}

void DrawingEditorModel::duplicateSelection() {
    if (!canEdit()) {
        return;
    }
    for (int li = 0; li < layers_.count(); ++li) {
        TLayer& l = layers_.layer(li);
        if (!l.visible() || !l.editable()) {
            continue;
        }
        // n is taken before the loop so that copies appended to this layer are not visited and
        // copied again.
        std::size_t n = l.size();
        for (std::size_t i = 0; i < n; ++i) {
            TUGObject& o = l.object(i);
            if (!o.selected()) {
                continue;
            }
            // On this layer the copies take over the originals' selection; current_ ends on the
            // last copy made.
            o.setSelected(false);
            auto& copy = layers_.append(l, o.clone());
            copy.setSelected(true);
            current_ = &copy;
            modified_ = true;
        }
    }
}

void DrawingEditorModel::deleteSelection() {
    if (!canEdit()) {
        return;
    }
    for (int li = 0; li < layers_.count(); ++li) {
        TLayer& l = layers_.layer(li);
        if (!l.visible() || !l.editable()) {
            continue;
        }
        // Selected objects on hidden or locked layers survive; current_ is cleared afterwards
        // because it may point at a deleted object.
        if (layers_.removeIf(l, [](const TUGObject& o) { return o.selected(); }) > 0) {
            modified_ = true;
        }
    }
    current_ = nullptr;
}

std::string DrawingEditorModel::copySelection() const {
    std::string out;
    // Locked but visible layers are copied too, and the end marker is written even when nothing is
    // selected.
    for (int li = 0; li < layers_.count(); ++li) {
        const TLayer& l = layers_.layer(li);
        if (!l.visible()) {
            continue;
        }
        for (const auto& o : l.objects()) {
            if (o->selected()) {
                io::appendObjectRecord(out, *o);
            }
        }
    }
    io::appendEndOfRecords(out);
    return out;
}

void DrawingEditorModel::paste(std::string_view bytes, bool select) {
    if (!canEdit()) {
        return;
    }
    auto objects = io::readClipboardRecords(bytes); // throws before anything is added
    // With select, the old selection is cleared first, so afterwards only the pasted objects are
    // selected.
    if (select) {
        deselectAll();
    }
    TLayer& l = *layers_.activeLayer();
    for (auto& o : objects) {
        auto& placed = layers_.append(l, std::move(o));
        // Without select, each pasted object is explicitly left unselected.
        placed.setSelected(select);
        modified_ = true;
    }
}

bool DrawingEditorModel::clearLayer(int index) {
    // Gated on readOnly rather than canEdit. A bad index or a non-editable layer returns false,
    // while a hidden layer can still be emptied.
    if (readOnly() || index < 0 || index >= layers_.count()) {
        return false;
    }
    TLayer& l = layers_.layer(index);
    if (!l.editable()) {
        return false;
    }
    layers_.removeIf(l, [](const TUGObject&) { return true; });
    current_ = nullptr;
    modified_ = true;
    return true;
}

std::string DrawingEditorModel::focusedText() const {
    const TUGObject* o = currentObject();
    if (o && o->kind() == ObjectKind::Text) {
        return static_cast<const TTextObject*>(o)->text();
    }
    return {};
}

void DrawingEditorModel::setFocusedText(const std::string& text) {
    if (readOnly()) {
        return;
    }
    // currentObject is const, hence the cast; modified_ is set only when the text really changes.
    auto* o = const_cast<TUGObject*>(currentObject());
    if (o && o->kind() == ObjectKind::Text && o->editable()) {
        auto* t = static_cast<TTextObject*>(o);
        if (t->text() != text) {
            t->setText(text);
            modified_ = true;
        }
    }
}

void DrawingEditorModel::setSelectionColor(Colour c) {
    if (!canEdit()) {
        return;
    }
    forEachSelected([&](TLayer& l, TUGObject& o) {
        if (l.editable()) {
            o.setPenColour(c);
            modified_ = true;
        }
    });
}

void DrawingEditorModel::setSelectionLineWidth(double w) {
    if (!canEdit()) {
        return;
    }
    // Width in eighths, e.g. 0.5 gives 4, computed once for all objects.
    std::int32_t eighths = clampRound(w * 8);
    forEachSelected([&](TLayer& l, TUGObject& o) {
        if (l.editable()) {
            o.setPenWidth(eighths);
            modified_ = true;
        }
    });
}

// --- Files

void DrawingEditorModel::loadFromBytes(std::string_view bytes) {
    // Cleared before reading, so it is null even if readDrawing throws.
    current_ = nullptr;
    io::readDrawing(bytes, *this);
}

std::string DrawingEditorModel::saveToBytes() const {
    return io::writeDrawing(*this);
}

void DrawingEditorModel::loadFromFile(const std::filesystem::path& path) {
    loadFromBytes(io::readFileBytes(path));
}

void DrawingEditorModel::saveToFile(const std::filesystem::path& path) {
    io::writeFileAtomically(path, saveToBytes());
    // Reached only when the write returns, so a failed save leaves the drawing marked modified.
    modified_ = false;
}

const TUGObject* DrawingEditorModel::findObject(const std::string& name) const {
    // Hidden layers are searched too; the first match in layer order is returned, or nullptr when
    // none matches.
    for (int li = 0; li < layers_.count(); ++li) {
        for (const auto& o : layers_.layer(li).objects()) {
            if (o->name() == name) {
                return o.get();
            }
        }
    }
    return nullptr;
}

} // namespace zorel::drawing
