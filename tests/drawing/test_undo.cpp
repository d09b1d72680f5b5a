// Undo and redo of drawing edits through kept drawing images.
#include "drawing/UndoStack.h"

#include <gtest/gtest.h>

namespace zorel::drawing {
namespace {

TEST(UndoStack, UndoAndRedoRestoreTheDrawingButNotTheToolOrZoom) {
    DrawingEditorModel m;
    UndoStack undo(m);
    m.addLine({10, 10}, {20, 20});
    undo.checkpoint();
    m.addLine({30, 30}, {40, 40});
    const std::string two = m.saveToBytes();
    m.context().editMode = 5;
    m.setZoom(2.5);
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(m.layers().objectCount(), 1u);
    EXPECT_EQ(m.context().editMode, 5);
    EXPECT_DOUBLE_EQ(m.zoom(), 2.5);
    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(m.saveToBytes(), two);
    EXPECT_FALSE(undo.redo());
}

TEST(UndoStack, ChangeWithoutCheckpointIsKeptForRedo) {
    DrawingEditorModel m;
    UndoStack undo(m);
    undo.checkpoint();
    m.addLine({10, 10}, {20, 20}); // a hand edit
    m.clearLayer(0);               // a rebuild made elsewhere, no checkpoint
    m.addLine({1, 1}, {2, 2});
    m.addLine({3, 3}, {4, 4});
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(m.layers().objectCount(), 0u);
    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(m.layers().objectCount(), 2u); // the rebuilt drawing, not the hand edit
}

TEST(UndoStack, NewCheckpointForgetsRedoAndOldestStepsGo) {
    DrawingEditorModel m;
    UndoStack undo(m, 3);
    for (int i = 0; i < 5; ++i) {
        undo.checkpoint();
        m.addLine({0, 0}, {double(i + 1), 1});
    }
    EXPECT_EQ(undo.undoCount(), 3u);
    undo.undo();
    EXPECT_TRUE(undo.canRedo());
    undo.checkpoint();
    EXPECT_FALSE(undo.canRedo());
    while (undo.undo()) {
    }
    EXPECT_EQ(m.layers().objectCount(), 2u); // the two oldest steps were dropped
}

TEST(UndoStack, PreparedImageIsTheStepOfTheNextCheckpointOnly) {
    DrawingEditorModel m;
    UndoStack undo(m);
    m.addLine({10, 10}, {20, 20});
    undo.prepare(); // a press over a selected object
    m.moveSelection(1, 1);
    undo.checkpoint(); // the first move of the drag
    m.addLine({30, 30}, {40, 40});
    undo.checkpoint(); // a later edit takes a fresh image
    m.addLine({50, 50}, {60, 60});
    undo.undo();
    EXPECT_EQ(m.layers().objectCount(), 2u);
    undo.undo();
    EXPECT_EQ(m.layers().objectCount(), 1u);
    undo.prepare(); // a press with no drag after it, then undo
    EXPECT_FALSE(undo.undo());
    undo.checkpoint(); // no stale image: the present drawing
    m.addLine({70, 70}, {80, 80});
    undo.undo();
    EXPECT_EQ(m.layers().objectCount(), 1u);
}

} // namespace
} // namespace zorel::drawing
