#pragma once
// The drawing editor control TZedezodaEditor: a widget over the drawing model
// that paints the drawing at the model's zoom, shows the selection handles,
// the selection frame being dragged and the figure being built, shows the
// cursor of the edit mode, and hands mouse events to the editor's mouse
// handling (drawing/EditorMouse) in internal units.
//
// Widget pixels = internal units x zoom (internal units are pixels at zoom 1).
#include "drawing/EditorMouse.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace zorel::app {

class TZedezodaEditor : public QWidget {
public:
    TZedezodaEditor(drawing::DrawingEditorModel& model, QWidget* parent);

    drawing::DrawingEditorModel& model() { return model_; }
    drawing::EditorMouse& mouse() { return mouse_; }

    // Raised when the user finishes a mouse action; the owner reads
    // actionPointsMm().
    std::function<void()> onNotify;
    // Raised after each effective change of the zoom.
    std::function<void()> onZoom;
    // Raised once before a move, a resize or a point move changes the drawing.
    std::function<void()> onBeforeEdit;
    // Raised with true on a press that may start such a change, with false
    // when none followed.
    std::function<void(bool ready)> onPrepareEdit;
    // The right button: the owner's popup menu at a global position.
    std::function<void(const QPoint& globalPos)> onContextMenu;

    // Zoom: |z|, capped at 8, 0 ignored; raises onZoom when it changed.
    bool setZoom(double z);
    double zoom() const { return model_.zoom(); }

    // The points of the last action in sheet millimetres.
    std::vector<drawing::SheetPoint> actionPointsMm() const { return mouse_.actionPointsMm(); }

    // After the drawing or the selection was changed from outside (a command,
    // undo, delete): re-reads the selection and repaints.
    void drawingChanged();

    // Conversions between widget pixels and internal units.
    drawing::IntPoint toInternal(const QPointF& widgetPos) const;
    QRect toWidget(const drawing::IntRect& r) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void afterEvent(const QPointF& pos);
    void paintOverlay(QPainter& p);

    drawing::DrawingEditorModel& model_;
    drawing::EditorMouse mouse_;
    std::optional<drawing::EditorCursor> shownCursor_;
};

} // namespace zorel::app
