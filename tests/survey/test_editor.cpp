// The traverse editor's logic: new points, nesting, renaming, deleting, the
// record clipboard, the header and the reference points, keys.
#include "SurveyFixture.h"
#include "common/Errors.h"

using namespace zorel;
using namespace zorel::survey;
using namespace zorel::survey::testing;
using data::Table;

namespace {

// EditorTest adds two seeding helpers and two readers to SurveyFixture. The tests also use the
// fixture's points, headers and refs tables, the editor, editorState and the recording ui.
struct EditorTest : SurveyFixture {
    // Traverse points 1..n of case nd / traverse nh, each with `hanging`
    // hanging points numbered 10 * point + k.
    void traverse(int nd, int nh, int n, int hanging = 0) {
        // Each traverse point gets Gr 180 and Rast 10 * i, so point 2 carries Rast 20;
        // CopyAndPasteARecord checks that value after pasting. Hanging points are passed an empty
        // T and their traverse point as Par.
        for (int i = 1; i <= n; ++i) {
            addPoint({.nd = nd, .nh = nh, .name = i, .gr = 180, .rast = 10.0 * i});
            for (int k = 1; k <= hanging; ++k) {
                // For point 3 with hanging = 2 this adds 31 and 32 with Par 3. These are the rows
                // the renumbering and deleting tests look up.
                addPoint({.nd = nd, .nh = nh, .name = 10 * i + k, .t = "", .par = i, .rast = 1});
            }
        }
    }
    // Walks the points table under whatever filter choose or enterPoint last set, in its current
    // order. The cursor is left at eof.
    std::vector<int> names() {
        std::vector<int> v;
        for (points->first(); !points->eof(); points->next()) {
            v.push_back(static_cast<int>(points->asInt("Name")));
        }
        return v;
    }
    // Returns the Par of the stored row with that case, traverse and name. The tests use it to see
    // which traverse point a hanging point now belongs to.
    int parOf(int nd, int nh, int name) { return stored(nd, nh, name, "").par; }
};

} // namespace

// An empty case gives no filter even when a traverse is given. A case alone filters on ND and T,
// and a traverse adds Nh. The strings are compared byte for byte, including the missing space
// before "and Nh". A case containing a quote must throw ZorelError before it reaches the filter.
TEST_F(EditorTest, ChooseTraverseBuildsTheThreeFilters) {
    choose("", "3");
    EXPECT_EQ(points->filter(), "");
    choose("12", "");
    EXPECT_EQ(points->filter(), "ND='12' and T='t'");
    choose("12", "3");
    EXPECT_EQ(points->filter(), "ND='12'and Nh='3' and T='t'");
    EXPECT_THROW(choose("1' or T='t", "1"), ZorelError);
}

// With points 1..3 the new row is numbered 4 and is already posted (Browse). It takes T "t" and
// the chosen Nd and Nh.
TEST_F(EditorTest, AddingAPointNumbersItAfterTheLastAndMarksItAsTraversePoint) {
    traverse(1, 1, 3);
    choose("1", "1");
    ASSERT_TRUE(editor.addPoint());
    EXPECT_EQ(points->state(), Table::State::Browse);
    EXPECT_EQ(names(), (std::vector<int>{1, 2, 3, 4}));
    points->locate("Name", 4);
    EXPECT_EQ(points->asString("T"), "t");
    EXPECT_EQ(points->asInt("Nd"), 1);
    EXPECT_EQ(points->asInt("Nh"), 1);
}

// The header of traverse 2 exists, so addPoint keeps its coordinates (Xb 3) and only blanks Ish1
// and Ish2. Traverse 3 has no header, so a new one is made, and the headers table then shows just
// that record.
TEST_F(EditorTest, FirstPointPreparesTheHeaderAndClearsItsReferenceNames) {
    addHeader(1, 2, "101", 1, 2, "102", 3, 4);
    choose("1", "2");
    ASSERT_TRUE(editor.addPoint());
    EXPECT_EQ(headers->asString("Ish1"), "");
    EXPECT_EQ(headers->asString("Ish2"), "");
    EXPECT_EQ(headers->asDouble("Xb"), 3); // the header is reused
    choose("1", "3");
    ASSERT_TRUE(editor.addPoint());
    EXPECT_EQ(headers->asInt("Nh"), 3); // a new header for the new traverse
    EXPECT_EQ(headers->recordCount(), 1);
}

// After deleting 2, the rows 1 and 3 remain, yet the proposed number is 3. So the proposal is not
// the highest number plus one. The row stays in Insert so the user can type a free number.
TEST_F(EditorTest, AfterDeletingPointTwoTheProposedNumberIsRefusedAndStaysInEditing) {
    traverse(1, 1, 3);
    choose("1", "1");
    points->locate("Name", 2);
    editor.deleteCurrentPoint();
    EXPECT_FALSE(editor.addPoint());
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Такая точка уже есть!"});
    EXPECT_EQ(points->state(), Table::State::Insert);
    EXPECT_EQ(points->asInt("Name"), 3);
    // Posting the typed free number through the editor completes the pending insert.
    points->setField("Name", 2);
    EXPECT_TRUE(editor.postPoint());
    EXPECT_EQ(names(), (std::vector<int>{1, 2, 3}));
}

// With a case but no traverse, addPoint refuses and leaves no extra row (still 2), and the point
// grid turns any key into Escape. With a traverse chosen, a dot becomes a comma and digits pass
// unchanged. The static referenceGridKey maps the dot the same way.
TEST_F(EditorTest, NoTraverseChosenDiscardsNewRecordsAndCancelsKeys) {
    traverse(1, 1, 2);
    choose("1", "");
    EXPECT_FALSE(editor.addPoint());
    EXPECT_EQ(points->state(), Table::State::Browse);
    EXPECT_EQ(count(""), 2);
    EXPECT_EQ(editor.pointGridKey(U'5'), U'\x1b');
    choose("1", "1");
    EXPECT_EQ(editor.pointGridKey(U'.'), U',');
    EXPECT_EQ(editor.pointGridKey(U'7'), U'7');
    EXPECT_EQ(TraverseEditor::referenceGridKey(U'.'), U',');
    // "12,5" typed into the length column is twelve and a half.
    points->first();
    // The text is stored with a comma, and the numeric value is read back only after postPoint.
    points->setField("Rast", "12,5");
    editor.postPoint();
    EXPECT_EQ(points->asDouble("Rast"), 12.5);
}

// A current row whose Name is null is removed by addPoint before appending. The list therefore
// ends as 1, 2, 3 with no numberless row left.
TEST_F(EditorTest, BeforeAppendDeletesACurrentRowWithoutNumber) {
    traverse(1, 1, 2);
    addPoint({.name = 0});
    choose("1", "1");
    points->first();
    points->setNull("Name");
    points->post(); // a row whose number was erased
    points->first();
    ASSERT_TRUE(points->isNull("Name"));
    ASSERT_TRUE(editor.addPoint());
    EXPECT_EQ(names(), (std::vector<int>{1, 2, 3}));
}

// Entering a traverse point with no hanging points filters on its Par, disables enter and enables
// exit. It also inserts one placeholder named 99 with empty T. The filter spells NH in upper case,
// unlike the Nh that choose builds.
TEST_F(EditorTest, EnteringAnEmptyPointShowsOnePlaceholderThatLeavingRemoves) {
    traverse(1, 1, 3);
    choose("1", "1");
    points->locate("Name", 2);
    editor.enterPoint();
    EXPECT_TRUE(editorState.insidePoint);
    EXPECT_TRUE(editorState.exitEnabled);
    EXPECT_FALSE(editorState.enterEnabled);
    EXPECT_EQ(editorState.parent, 2);
    EXPECT_EQ(points->filter(), "ND='1' and NH='1' and Par='2'");
    ASSERT_EQ(points->recordCount(), 1);
    EXPECT_EQ(points->asInt("Name"), 99);
    EXPECT_EQ(points->asInt("Par"), 2);
    EXPECT_EQ(points->asString("T"), "");
    editor.enterPoint(); // disabled inside a point
    EXPECT_EQ(editorState.parent, 2);
    editor.exitPoint();
    EXPECT_FALSE(editorState.insidePoint);
    EXPECT_EQ(points->asInt("Name"), 2); // back on the parent
    EXPECT_EQ(count("ND='1' and T<>'t'"), 0);
    editor.exitPoint(); // Alt+Left at the top level does nothing
    EXPECT_EQ(points->asInt("Name"), 2);
    // Leaving restores the top-level filter of case 1, traverse 1.
    EXPECT_TRUE(showsTraverse(1, 1));
}

// Renumbered placeholders count as real points. After exitPoint both 21 and 22 are stored, and
// they are the only non-traverse rows of case 1.
TEST_F(EditorTest, PlaceholderRenumberedByTheUserIsKept) {
    traverse(1, 1, 3);
    choose("1", "1");
    points->locate("Name", 2);
    editor.enterPoint();
    // onEditStart comes before the Name change, in the same order the renumbering test uses.
    editor.onEditStart();
    points->setField("Name", 21);
    ASSERT_TRUE(editor.postPoint());
    ASSERT_TRUE(editor.addPoint()); // a second row, numbered 99 again
    points->setField("Name", 22);
    editor.postPoint();
    editor.exitPoint();
    EXPECT_TRUE(stored(1, 1, 21, "").found);
    EXPECT_TRUE(stored(1, 1, 22, "").found);
    EXPECT_EQ(count("ND='1' and T<>'t'"), 2);
}

// A hanging point the surveyor named 99 survives exitPoint.
TEST_F(EditorTest, RealPointNinetyNineIsNeverDeletedOnExit) {
    traverse(1, 1, 3);
    addPoint({.name = 99, .t = "", .par = 1, .rast = 5}); // typed by the surveyor
    choose("1", "1");
    points->locate("Name", 1);
    editor.enterPoint();
    ASSERT_EQ(points->asInt("Name"), 99);
    editor.exitPoint();
    EXPECT_TRUE(stored(1, 1, 99, "").found);
    // Entering an empty point while 99 is taken: the new row is refused, and
    // leaving drops it again without touching the real 99.
    points->locate("Name", 3);
    // The messages are cleared so that only those of the second enterPoint are compared.
    ui.clear();
    // Point 3 is empty but 99 is taken, so the placeholder insert fails with the duplicate
    // message. exitPoint then drops the pending row and leaves the real 99 with Par 1 as the only
    // non-traverse row.
    editor.enterPoint();
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Такая точка уже есть!"});
    editor.exitPoint();
    EXPECT_FALSE(editorState.insidePoint);
    EXPECT_EQ(stored(1, 1, 99, "").par, 1);
    EXPECT_EQ(count("ND='1' and T<>'t'"), 1);
}

// Choosing while inside a point resets the nesting: insidePoint is cleared and enter is enabled
// again. The view becomes case 2, traverse 1 with its four points, and the placeholder made under
// case 1 point 3 is gone.
TEST_F(EditorTest, ChangingTheCaseInsideAPointReturnsToTheTopLevelOfTheNewTraverse) {
    traverse(1, 1, 3);
    traverse(2, 1, 4);
    choose("1", "1");
    points->locate("Name", 3);
    editor.enterPoint();
    ASSERT_TRUE(editorState.insidePoint);
    choose("2", "1");
    EXPECT_FALSE(editorState.insidePoint);
    EXPECT_TRUE(editorState.enterEnabled);
    EXPECT_TRUE(showsTraverse(2, 1));
    EXPECT_EQ(names(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(count("T<>'t'"), 0); // the placeholder of case 1 went
}

// Three traverses each have a point 3 with hanging 31 (and 32 in the first). Renaming 3 to 7 in
// case 1, traverse 1 re-parents only 31 and 32 there. 21, 41 and the 31s of the other traverses
// keep their parents. displayFrozen is 0 afterwards, so any freezing during the cascade is undone.
TEST_F(EditorTest, RenumberingATraversePointMovesItsHangingPointsAndNothingElse) {
    traverse(1, 1, 4, 2);
    traverse(1, 2, 3, 1);
    traverse(2, 1, 3, 1);
    choose("1", "1");
    points->locate("Name", 3);
    editor.onEditStart();
    points->setField("Name", 7);
    ASSERT_TRUE(editor.postPoint());
    EXPECT_EQ(points->asInt("Name"), 7); // still on the saved point
    EXPECT_TRUE(showsTraverse(1, 1));
    EXPECT_EQ(parOf(1, 1, 31), 7);
    EXPECT_EQ(parOf(1, 1, 32), 7);
    EXPECT_EQ(parOf(1, 1, 21), 2);
    EXPECT_EQ(parOf(1, 1, 41), 4);
    EXPECT_EQ(parOf(1, 2, 31), 3);
    EXPECT_EQ(parOf(2, 1, 31), 3);
    EXPECT_EQ(editorState.displayFrozen, 0);
    EXPECT_FALSE(editorState.insidePoint);
    // A second edit of the same row without a new edit start follows on.
    points->setField("Name", 8);
    ASSERT_TRUE(editor.postPoint());
    EXPECT_EQ(parOf(1, 1, 31), 8);
}

// A duplicate new number fails postPoint with the message and leaves the table in Edit. After
// cancel, 31 still points to 3, so no re-parenting ran before the check.
TEST_F(EditorTest, RenumberingToAnExistingNumberIsRefused) {
    traverse(1, 1, 3, 1);
    choose("1", "1");
    points->locate("Name", 3);
    editor.onEditStart();
    points->setField("Name", 2);
    EXPECT_FALSE(editor.postPoint());
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Такая точка уже есть!"});
    EXPECT_EQ(points->state(), Table::State::Edit);
    points->cancel();
    EXPECT_EQ(parOf(1, 1, 31), 3);
}

// Six traverse points with two hanging points each give 18 rows. confirmAnswers supplies the
// answers to the confirmation boxes in order. A declined confirmation deletes nothing.
TEST_F(EditorTest, DeletingATraversePointRemovesItsHangingPointsAndNothingElse) {
    traverse(1, 1, 6, 2);
    traverse(1, 2, 5, 1);
    choose("1", "1");
    points->locate("Name", 5);
    ui.confirmAnswers = {false};
    editor.deletePoint();
    EXPECT_EQ(count("ND='1' and NH='1'"), 18);
    ui.confirmAnswers = {true};
    // Accepting removes 5, 51 and 52, which leaves 10 hanging rows. 51 of traverse 2 is kept.
    editor.deletePoint();
    EXPECT_EQ(ui.entries.back().kind, "confirm");
    EXPECT_EQ(ui.entries.back().text, "Удалить точку");
    EXPECT_EQ(ui.entries.back().icon, MsgIcon::Information);
    EXPECT_EQ(names(), (std::vector<int>{1, 2, 3, 4, 6}));
    EXPECT_FALSE(stored(1, 1, 51, "").found);
    EXPECT_FALSE(stored(1, 1, 52, "").found);
    EXPECT_EQ(count("ND='1' and NH='1' and T<>'t'"), 10);
    EXPECT_TRUE(stored(1, 2, 51, "").found);
    EXPECT_FALSE(editorState.insidePoint);
    // Inside a point a record is deleted alone.
    points->locate("Name", 6);
    // Inside point 6 only the current hanging row is deleted, so one of 61 and 62 remains. The 5 +
    // 5 traverse points of both traverses are untouched.
    editor.enterPoint();
    editor.deleteCurrentPoint();
    EXPECT_EQ(points->recordCount(), 1);
    EXPECT_EQ(count("ND='1' and T='t'"), 10);
}

// X, Y and Sek are set on point 2 and posted. Paste stays disabled until copyRecord fills the
// clipboard.
TEST_F(EditorTest, CopyAndPasteARecord) {
    traverse(1, 1, 3);
    choose("1", "1");
    points->locate("Name", 2);
    points->setField("X", 100.25);
    points->setField("Y", 200.5);
    points->setField("Sek", 17);
    points->post();
    EXPECT_FALSE(editor.pasteEnabled());
    editor.copyRecord();
    EXPECT_TRUE(editor.pasteEnabled());
    choose("1", "2");
    // Pasting into traverse 2 creates a traverse point with the copied name, coordinates, Sek,
    // Rast 20 and Gr 180.
    editor.pastePoint();
    choose("1", "2");
    ASSERT_EQ(points->recordCount(), 1);
    EXPECT_EQ(points->asInt("Name"), 2);
    EXPECT_EQ(points->asString("T"), "t");
    EXPECT_EQ(points->asDouble("X"), 100.25);
    EXPECT_EQ(points->asDouble("Y"), 200.5);
    EXPECT_EQ(points->asDouble("Rast"), 20);
    EXPECT_EQ(points->asInt("Sek"), 17);
    EXPECT_EQ(points->asInt("Gr"), 180);
}

// Copying into the Initial slot fills Ish1 with the copied name and Xa, Ya with its coordinates.
TEST_F(EditorTest, HeaderFromClipboardAndFromTheReferenceTable) {
    traverse(1, 1, 2);
    addHeader(1, 1, "", 0, 0, "", 0, 0);
    addRef("500", 10.5, 20.25);
    addRef("501", 30.5, 40.25);
    choose("1", "1");
    points->locate("Name", 2);
    points->setField("X", 7.5);
    points->setField("Y", 8.5);
    points->post();
    editor.copyRecord();
    editor.headerFromClipboard(HeaderSlot::Initial);
    EXPECT_EQ(headers->asString("Ish1"), "2");
    EXPECT_EQ(headers->asDouble("Xa"), 7.5);
    EXPECT_EQ(headers->asDouble("Ya"), 8.5);
    // The partial name "50" lands on "500". The Adjacent slot then takes Ish2, Xb and Yb from
    // reference 501.
    editor.findReference("50");
    EXPECT_EQ(refs->asString("Name"), "500");
    editor.findReference("501");
    editor.headerFromReference(HeaderSlot::Adjacent);
    EXPECT_EQ(headers->asString("Ish2"), "501");
    EXPECT_EQ(headers->asDouble("Xb"), 30.5);
    EXPECT_EQ(headers->asDouble("Yb"), 40.25);
}

// addReference starts a new row. Posting an existing name is refused with the duplicate message,
// and a free name posts. After deleting 500, the remaining 502 is current.
TEST_F(EditorTest, ReferenceGridAddRefusesDuplicatesAndDeletes) {
    addRef("500", 1, 2);
    editor.addReference();
    refs->setField("Name", "500");
    EXPECT_FALSE(editor.postReference());
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Такая точка уже есть!"});
    refs->setField("Name", "502");
    EXPECT_TRUE(editor.postReference());
    EXPECT_EQ(refs->recordCount(), 2);
    refs->locate("Name", "500");
    editor.deleteReference();
    EXPECT_EQ(refs->recordCount(), 1);
    EXPECT_EQ(refs->asString("Name"), "502");
}

// cellColours takes whether the row is a traverse point. The text colour differs by that flag, and
// the background of a hanging row is checked as a fixed value.
TEST(EditorColours, TraversePointsBlueHangingPointsBlack) {
    EXPECT_EQ(TraverseEditor::cellColours(true).text, 0x0000FFu);
    EXPECT_EQ(TraverseEditor::cellColours(false).text, 0x000000u);
    EXPECT_EQ(TraverseEditor::cellColours(false).background, 0xFFFFB0u);
}
