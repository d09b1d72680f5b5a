/*
 * Builds the text listing by walking each layer in index order and each of its objects in turn.
 * dumpObject writes one tab-separated line per object, then recurses into the members of a group
 * or of a trace's sign. Each level extends the name path, so a nested member reads like "g/2/1". A
 * group line carries only two corners of its bounding rectangle rather than member points. An
 * object that is not a drawing object gets "-" in the pen column.
 */
#include "drawing/DrawingDump.h"

#include <cstdio>

namespace zorel::drawing {

namespace {

std::string escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\\':
            // Doubling the backslash keeps a literal backslash followed by n apart from an escaped
            // newline.
            out += "\\\\";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

void dumpObject(std::string& out, const DrawingEditorModel& m, const std::string& layer,
                const std::string& name, const TUGObject& o) {
    char buf[64];
    out += layer + '\t' + name + '\t' + kindName(o.kind()) + '\t';
    std::vector<SheetPoint> pts;
    if (o.kind() == ObjectKind::Group) {
        // Top-left and bottom-right of the bounding box, converted to sheet millimetres like the
        // points of other objects.
        IntRect r = o.boundingRect();
        pts = {m.internalToSheet({r.left, r.top}), m.internalToSheet({r.right, r.bottom})};
    } else {
        pts = m.sheetPoints(o);
    }
    for (std::size_t i = 0; i < pts.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%s%.2f,%.2f", i ? " " : "", pts[i].x, pts[i].y);
        out += buf;
    }
    out += '\t';
    if (const auto* d = dynamic_cast<const TDrawObject*>(&o)) {
        // The colour prints as six hex digits in its stored BBGGRR order; the width is the drawing
        // object's pixelWidth cut to an int.
        std::snprintf(buf, sizeof buf, "$%06X/%d", static_cast<unsigned>(d->pen().colour),
                      static_cast<int>(d->pixelWidth()));
        out += buf;
    } else {
        out += '-';
    }
    out += '\t';
    if (o.kind() == ObjectKind::Text) {
        out += escaped(static_cast<const TTextObject&>(o).text());
    }
    out += '\n';
    if (const auto* g = dynamic_cast<const TGroupObject*>(&o)) {
        int i = 0;
        for (const auto& member : g->members()) {
            dumpObject(out, m, layer, name + '/' + std::to_string(++i), *member);
        }
    } else if (const auto* t = dynamic_cast<const TTraceObject*>(&o)) {
        int i = 0;
        for (const auto& member : t->sign().members()) {
            dumpObject(out, m, layer, name + "/sign/" + std::to_string(++i), *member);
        }
    }
}

} // namespace

std::string dumpDrawing(const DrawingEditorModel& model) {
    std::string out;
    const TLayers& layers = model.layers();
    for (int li = 0; li < layers.count(); ++li) {
        const TLayer& l = layers.layer(li);
        for (const auto& o : l.objects()) {
            dumpObject(out, model, l.name(), o->name(), *o);
        }
    }
    return out;
}

} // namespace zorel::drawing
