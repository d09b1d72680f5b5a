/*
 * Keeps undo and redo steps as whole drawing images from the model's saveToBytes, in two deques.
 * checkpoint() pushes the present image, or the one prepare() took earlier, onto the undo deque
 * and empties the redo deque. undo() and redo() first push the present image onto the opposite
 * deque, then load the popped one through restore(). trim() drops the oldest undo steps once there
 * are too many or they take too many bytes.
 */
#include "drawing/UndoStack.h"

namespace zorel::drawing {

// A maxSteps of 0 becomes 1, so trim() never drops the step that checkpoint() has just pushed.
UndoStack::UndoStack(DrawingEditorModel& model, std::size_t maxSteps, std::size_t maxBytes)
    : model_(model), maxSteps_(maxSteps == 0 ? 1 : maxSteps), maxBytes_(maxBytes) {}

void UndoStack::checkpoint() {
    // A read-only drawing keeps no step, and an image taken by prepare() is thrown away.
    if (model_.readOnly()) {
        prepared_.reset();
        return;
    }
    if (prepared_) {
        undo_.push_back(std::move(*prepared_));
        prepared_.reset();
    } else {
        undo_.push_back(model_.saveToBytes());
    }
    // An edit after some undos starts a new branch, so the old redo steps no longer apply.
    redo_.clear();
    trim();
}

void UndoStack::prepare() {
    prepared_ = model_.saveToBytes();
}

bool UndoStack::undo() {
    prepared_.reset();
    if (undo_.empty()) {
        return false;
    }
    // The present drawing is kept before it is replaced, so undo followed by redo brings back
    // changes made without a checkpoint too.
    redo_.push_back(model_.saveToBytes());
    std::string bytes = std::move(undo_.back());
    undo_.pop_back();
    restore(bytes);
    return true;
}

bool UndoStack::redo() {
    prepared_.reset();
    if (redo_.empty()) {
        return false;
    }
    undo_.push_back(model_.saveToBytes());
    std::string bytes = std::move(redo_.back());
    redo_.pop_back();
    restore(bytes);
    return true;
}

void UndoStack::clear() {
    prepared_.reset();
    undo_.clear();
    redo_.clear();
}

void UndoStack::discardLast() {
    if (!undo_.empty()) {
        undo_.pop_back();
    }
}

void UndoStack::restore(const std::string& bytes) {
    // The bytes were written by this program a moment ago, so they read back;
    // the context and the zoom of the present editor stay.
    TZedezodaContext context = model_.context();
    double zoom = model_.zoom();
    model_.loadFromBytes(bytes);
    // The context and zoom read before the load are put back after it, so an undo step changes
    // neither of them.
    model_.context() = context;
    model_.setZoom(zoom);
    model_.setModified(true);
}

void UndoStack::trim() {
    auto total = [this] {
        std::size_t n = 0;
        for (const auto& s : undo_) {
            n += s.size();
        }
        return n;
    };
    // Both limits are checked on every pass, and total() is summed again each time. With maxSteps
    // 100, the 101st checkpoint drops the oldest step. The byte limit stops at one step, so a
    // single image larger than maxBytes is still kept.
    while (undo_.size() > maxSteps_ || (undo_.size() > 1 && total() > maxBytes_)) {
        undo_.pop_front();
    }
}

} // namespace zorel::drawing
