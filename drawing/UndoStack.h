#pragma once
// Undo and redo of hand edits of a drawing. Before each edit the owner calls
// checkpoint(), which keeps the drawing's bytes (the drawing file image);
// undo() brings the last kept state back and keeps the present one for
// redo(). Changes made without a checkpoint (a rebuild by a command) are not
// lost: undo keeps whatever the drawing holds at that moment for redo.
//
// The drawing context (tool, options, current pen and font) and the zoom are
// not part of an undo step: they stay as they are.
#include "drawing/DrawingEditorModel.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace zorel::drawing {

class UndoStack {
public:
    // At most maxSteps undo steps and about maxBytes of kept drawings; the
    // oldest steps go first.
    explicit UndoStack(DrawingEditorModel& model, std::size_t maxSteps = 100,
                       std::size_t maxBytes = 256u << 20);

    // Keeps the present drawing as an undo step and forgets the redo steps.
    // When prepare() ran since the last change, its image is used.
    void checkpoint();
    // Takes the image of the present drawing ahead of an edit that may
    // follow (a press that may start a drag), so that the edit itself does
    // not wait for it. Any checkpoint, undo or redo uses or drops it.
    void prepare();
    void dropPrepared() { prepared_.reset(); }
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // False when there is nothing to undo (redo).
    bool undo();
    bool redo();
    void clear();
    // Forgets the last undo step without restoring it: the edit it was kept
    // for did not happen.
    void discardLast();
    std::size_t undoCount() const { return undo_.size(); }
    std::size_t redoCount() const { return redo_.size(); }

private:
    void restore(const std::string& bytes);
    void trim();

    DrawingEditorModel& model_;
    std::size_t maxSteps_;
    std::size_t maxBytes_;
    std::deque<std::string> undo_;
    std::deque<std::string> redo_;
    std::optional<std::string> prepared_;
};

} // namespace zorel::drawing
