/*
 * A widget that draws the model and passes left-button mouse input to mouse_, a mouse handler over
 * the same model, in internal units (widget pixels divided by the zoom). After each mouse event,
 * afterEvent repaints the dirty area that mouse_ reports and updates the cursor. paintEvent draws
 * only the objects on visible layers that meet the exposed area, then draws the overlay on top:
 * drag frame, temporary object and handles. The callbacks from mouse_ are forwarded to the
 * widget's own std::function members.
 */
#include "app/editor/ZedezodaEditor.h"

#include "app/editor/EditorCursors.h"
#include "drawing/render/DrawingRenderer.h"
#include "drawing/render/ObjectPainter.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zorel::app {

using drawing::IntPoint;
using drawing::IntRect;

namespace {

// Half the side of a handle square, widget pixels.
constexpr int kHandle = 3;

// Edges count as inside, so rectangles touching along one edge meet; a.right 10 and b.left 10
// meet.
bool meets(const IntRect& a, const IntRect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

} // namespace

TZedezodaEditor::TZedezodaEditor(drawing::DrawingEditorModel& model, QWidget* parent)
    : QWidget(parent), model_(model), mouse_(model) {
    // paintEvent fills the exposed area itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves with no button held still reach mouse_, so the cursor can follow what lies under the
    // pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Each lambda reads the widget's member when it is called, so onNotify and the others may be
    // set after construction.
    mouse_.onNotify = [this] {
        if (onNotify) {
            onNotify();
        }
    };
    mouse_.onBeforeEdit = [this] {
        if (onBeforeEdit) {
            onBeforeEdit();
        }
    };
    mouse_.onPrepareEdit = [this](bool ready) {
        if (onPrepareEdit) {
            onPrepareEdit(ready);
        }
    };
}

bool TZedezodaEditor::setZoom(double z) {
    // A refused zoom changes nothing. Only an accepted zoom repaints and calls onZoom.
    if (!model_.setZoom(z)) {
        return false;
    }
    update();
    if (onZoom) {
        onZoom();
    }
    return true;
}

void TZedezodaEditor::drawingChanged() {
    // The whole widget is repainted, so any pending dirty area is taken and dropped.
    mouse_.selectionChanged();
    mouse_.takeDirty();
    update();
}

IntPoint TZedezodaEditor::toInternal(const QPointF& pos) const {
    double z = model_.zoom();
    // Example: at zoom 2, widget x 100 becomes internal 50.
    return {drawing::clampRound(pos.x() / z), drawing::clampRound(pos.y() / z)};
}

QRect TZedezodaEditor::toWidget(const IntRect& r) const {
    double z = model_.zoom();
    auto px = [z](std::int32_t v) {
        // Left and top round down and right and bottom round up, so the pixel rectangle covers the
        // whole internal one. At zoom 1.5, left 3 gives 4 (floor of 4.5) and right 5 gives 8 (ceil
        // of 7.5). The clamp keeps the conversion to int in range.
        return static_cast<int>(std::clamp(std::floor(v * z), -1e9, 1e9));
    };
    auto pxUp = [z](std::int32_t v) {
        return static_cast<int>(std::clamp(std::ceil(v * z), -1e9, 1e9));
    };
    return QRect(QPoint(px(r.left), px(r.top)), QPoint(pxUp(r.right), pxUp(r.bottom)));
}

// --- Painting

void TZedezodaEditor::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QRect exposed = e->rect();
    p.fillRect(exposed, drawing::render::toQColor(model_.context().backgroundColour));
    p.setClipRect(exposed);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Only the objects whose painted area meets the exposed rectangle.
    const double z = model_.zoom();
    // The exposed rectangle in internal units, widened by one unit on each side to allow for
    // rounding. right() + 1 is used because QRect's right edge is inclusive.
    const IntRect view{drawing::clampRound(exposed.left() / z) - 1,
                       drawing::clampRound(exposed.top() / z) - 1,
                       drawing::clampRound((exposed.right() + 1) / z) + 1,
                       drawing::clampRound((exposed.bottom() + 1) / z) + 1};
    {
        // Objects are painted at the zoom with no offset, matching toInternal and toWidget.
        drawing::render::ObjectPainter painter(p, {z, {0, 0}});
        const auto& layers = model_.layers();
        for (int li = 0; li < layers.count(); ++li) {
            const auto& l = layers.layer(li);
            if (!l.visible()) {
                continue;
            }
            for (const auto& o : l.objects()) {
                // Objects on hidden layers are skipped, and so are objects whose painted bounds
                // miss the exposed area.
                if (meets(drawing::paintBounds(*o), view)) {
                    painter.draw(*o);
                }
            }
        }
    }
    // The overlay is drawn after all objects so the frame and handles stay on top.
    paintOverlay(p);
}

void TZedezodaEditor::paintOverlay(QPainter& p) {
    const double z = model_.zoom();
    auto at = [z](IntPoint q) { return QPointF(q.x * z, q.y * z); };
    // The dotted frame and the handle squares are drawn without antialiasing so they stay on whole
    // pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    if (auto f = mouse_.dragFrame()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(at({f->left, f->top}), at({f->right, f->bottom})));
    }
    if (const auto& t = mouse_.temporary(); t && !t->points.empty()) {
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        const auto& pts = t->points;
        // Rect and Circle are drawn from their first and last points as opposite corners.
        // normalized() handles a drag toward the upper left.
        QRectF box(at(pts.front()), at(pts.back()));
        switch (t->kind) {
        case drawing::ObjectKind::Rect:
            p.drawRect(box.normalized());
            break;
        case drawing::ObjectKind::Circle:
            p.drawEllipse(box.normalized());
            break;
        default: {
            QPolygonF poly;
            for (const auto& q : pts) {
                poly << at(q);
            }
            if (t->kind == drawing::ObjectKind::Polygon) {
                p.drawPolygon(poly);
            } else {
                p.drawPolyline(poly);
            }
        }
        }
    }
    p.setPen(QPen(Qt::black, 1));
    // The handles are filled black when frameHandles() is true and white otherwise.
    p.setBrush(mouse_.frameHandles() ? QBrush(Qt::black) : QBrush(Qt::white));
    for (const auto& h : mouse_.handles()) {
        QPointF c = at(h);
        // Each handle is a square of side 2 * kHandle = 6 px, centred on its point rounded to a
        // whole pixel.
        p.drawRect(QRectF(std::round(c.x()) - kHandle, std::round(c.y()) - kHandle, 2 * kHandle,
                          2 * kHandle));
    }
}

// --- Mouse

void TZedezodaEditor::afterEvent(const QPointF& pos) {
    if (auto d = mouse_.takeDirty()) {
        constexpr auto lo = std::numeric_limits<std::int32_t>::min();
        // A left edge of the int32 minimum marks the whole widget as dirty.
        if (d->left == lo) {
            update();
        } else {
            // The 6 px pad covers the handle squares, which reach 3 px past their points, and the
            // rounding of toWidget.
            const int pad = kHandle + 3;
            update(toWidget(*d).adjusted(-pad, -pad, pad, pad));
        }
    }
    // While mouse_ is busy the cursor stays as it was. Otherwise setCursor runs only when the
    // shape under the pointer changes.
    if (!mouse_.busy()) {
        drawing::EditorCursor c = mouse_.cursorAt(toInternal(pos));
        if (shownCursor_ != c) {
            shownCursor_ = c;
            setCursor(editorCursor(c));
        }
    }
}

void TZedezodaEditor::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        // Other buttons are not passed on, but afterEvent still runs so the cursor and any dirty
        // area are updated.
        mouse_.press(toInternal(e->position()), true);
    }
    afterEvent(e->position());
}

void TZedezodaEditor::mouseMoveEvent(QMouseEvent* e) {
    mouse_.move(toInternal(e->position()), (e->buttons() & Qt::LeftButton) != 0);
    afterEvent(e->position());
}

void TZedezodaEditor::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        mouse_.release(toInternal(e->position()), true);
    }
    afterEvent(e->position());
}

void TZedezodaEditor::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        mouse_.doubleClick(toInternal(e->position()), true);
    }
    afterEvent(e->position());
}

void TZedezodaEditor::contextMenuEvent(QContextMenuEvent* e) {
    if (onContextMenu) {
        // Without onContextMenu, a right click shows nothing.
        onContextMenu(e->globalPos());
    }
}

} // namespace zorel::app
