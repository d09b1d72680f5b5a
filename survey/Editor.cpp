/*
 * Keeps the session's Point view in step with the case and traverse fields and the nesting state
 * in EditorState. chooseTraverse picks the view's filter. enterPoint narrows the view to the
 * hanging points of one traverse point and may append a placeholder numbered 99; exitPoint
 * discards that placeholder and returns to the traverse points. New rows go through beforeAppend
 * and then onNewRecord, which numbers a row and saves it at once. Every later save goes through
 * postPoint, which reports duplicate keys and, when a top-level traverse point is renamed,
 * re-points its hanging points inside the same transaction.
 */
#include "survey/Editor.h"

#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/Ui.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/Table.h"
#include "survey/Filters.h"

namespace zorel::survey {

using data::Table;
namespace f = filters;

namespace {

// The number given to the hanging row that onNewRecord appends while inside a point; exitPoint and
// discardPlaceholder recognise that row by this number.
constexpr int kPlaceholderName = 99;
const char* const kDuplicatePoint = "Такая точка уже есть!";

// The number in a case or traverse field; 0 for an empty field.
int fieldNumber(const std::string& text, const char* what) {
    // An empty field is not an error: it means no case or traverse is chosen, and it reads as 0.
    if (text.empty()) {
        return 0;
    }
    int v = 0;
    // Any text that parseInteger rejects raises ZorelError naming the field, e.g. "Номер хода
    // должен быть числом: 1a".
    if (!parseInteger(text, v)) {
        throw ZorelError(std::string(what) + " должен быть числом: " + text);
    }
    return v;
}

} // namespace

TraverseEditor::TraverseEditor(SurveyContext& ctx) : c_(ctx) {}
TraverseEditor::~TraverseEditor() = default;

bool TraverseEditor::traverseChosen() const {
    return !c_.editor.caseText.empty() && !c_.editor.traverseText.empty();
}

int TraverseEditor::caseNo() const {
    return fieldNumber(c_.editor.caseText, "Номер дела");
}

int TraverseEditor::traverseNo() const {
    return fieldNumber(c_.editor.traverseText, "Номер хода");
}

// Puts the flags back to the top-level state: not inside a point, "Выйти" disabled, "Войти"
// enabled.
void TraverseEditor::setTopLevelFlags() {
    c_.editor.insidePoint = false;
    c_.editor.exitEnabled = false;
    c_.editor.enterEnabled = true;
}

// A view in Browse has nothing pending; otherwise postPoint saves the row and returns false, after
// its message, on a duplicate key.
bool TraverseEditor::settle() {
    if (c_.points.state() == Table::State::Browse) {
        return true;
    }
    return postPoint();
}

// --- Choose traverse

void TraverseEditor::chooseTraverse(const std::string& caseText, const std::string& traverseText) {
    // Both texts are checked before anything changes, so a bad text throws with the view and the
    // fields untouched.
    fieldNumber(caseText, "Номер дела");
    fieldNumber(traverseText, "Номер хода");
    auto& ed = c_.editor;
    auto& p = c_.points;
    // exitEnabled is true only between enterPoint and exitPoint; it is read before anything below
    // changes the state.
    const bool wasInside = ed.exitEnabled;
    if (p.state() != Table::State::Browse && !settle()) {
        p.cancel(); // the view follows the fields; a row that cannot be saved is dropped
    }
    if (wasInside) {
        discardPlaceholder(); // leaving the point: its unnumbered placeholder goes
    }
    ed.caseText = caseText;
    ed.traverseText = traverseText;
    // Empty case: no filter. Case only: the traverse points of all its traverses. Both fields: the
    // chosen traverse. caseNo() and traverseNo() read the fields just stored above.
    if (caseText.empty()) {
        p.setFilter("");
    } else if (traverseText.empty()) {
        p.setFilter(f::caseTraversePoints(caseNo()));
    } else {
        p.setFilter(f::chosenTraverse(caseNo(), traverseNo()));
    }
    // With both fields filled, exitPoint resets the nesting flags, refilters to the new traverse's
    // points and places the view on the old parent number.
    if (wasInside) {
        exitPoint();
    }
}

// --- New point

bool TraverseEditor::beforeAppend() {
    if (!settle()) {
        return false;
    }
    auto& p = c_.points;
    // A current row without a number is deleted first, so unnumbered rows do not pile up with each
    // append.
    if (!p.isEmpty() && p.isNull("Name")) {
        p.remove();
    }
    return true;
}

void TraverseEditor::prepareHeader(int nd, int nh) {
    // A separate table is opened once on the header definition and kept, so filtering it never
    // moves c_.headers.
    if (!headerLookup_) {
        headerLookup_ = c_.points.database().openTable(data::headerTableDef());
    }
    Table& h = *headerLookup_;
    // Finds the header of this case and traverse, or creates it with these numbers.
    h.setFilter("Nd=" + f::q(nd) + " and Nh=" + f::q(nh));
    if (h.isEmpty()) {
        h.append();
        h.setField("Nd", nd);
        h.setField("Nh", nh);
    }
    // Both reference names are cleared, on an existing header as well as on a new one.
    h.setNull("Ish1");
    h.setNull("Ish2");
    h.post();
    // The detail view is invalidated so that it rereads the row changed through the other table.
    c_.headers.invalidate();
}

bool TraverseEditor::onNewRecord() {
    auto& ed = c_.editor;
    auto& p = c_.points;
    // Without a chosen traverse, the appended row is dropped and the view is back in Browse;
    // pastePoint relies on that state to tell this case from a refused save.
    if (!traverseChosen()) {
        p.cancel();
        p.refresh();
        return false;
    }
    const int nd = caseNo();
    const int nh = traverseNo();
    // At the top level the row becomes traverse point count+1 (3 rows give Name 4). The first
    // point of a traverse also prepares its header.
    if (!ed.insidePoint) {
        const int count = p.recordCount();
        p.setField("Name", count + 1);
        p.setField("T", "t");
        if (count == 0) {
            prepareHeader(nd, nh);
        }
        p.setField("Nd", nd);
        p.setField("Nh", nh);
    } else {
        p.setField("Nd", nd);
        p.setField("Nh", nh);
        p.setField("Par", ed.parent);
        p.setField("Name", kPlaceholderName);
    }
    try {
        p.post();
    } catch (const KeyViolationError&) {
        c_.ui.message(kDuplicatePoint);
        return false;
    }
    // The placeholder's rowid and its case, traverse and parent are kept, so it can be found again
    // even after the view has been refiltered.
    if (ed.insidePoint) {
        ed.placeholderRowId = p.currentRowId();
        ed.placeholderCase = nd;
        ed.placeholderTraverse = nh;
        ed.placeholderParent = ed.parent;
    }
    return true;
}

bool TraverseEditor::addPoint() {
    if (!beforeAppend()) {
        return false;
    }
    c_.points.append();
    return onNewRecord();
}

// --- nesting

void TraverseEditor::enterPoint() {
    auto& ed = c_.editor;
    auto& p = c_.points;
    // A pending row that cannot be saved keeps the editor where it is.
    if (!ed.enterEnabled || !settle()) {
        return;
    }
    // Only a traverse point (T = "t") of a chosen traverse can be entered.
    if (p.isEmpty() || !traverseChosen() || p.asString("T") != "t") {
        return;
    }
    ed.enterEnabled = false;
    ed.exitEnabled = true;
    ed.parent = static_cast<int>(p.asInt("Name"));
    p.setFilter(f::parentPoints(caseNo(), traverseNo(), ed.parent));
    // insidePoint is set before the append, so onNewRecord builds a placeholder 99 and not a new
    // traverse point.
    ed.insidePoint = true;
    // A placeholder is appended only when the point has no hanging points yet.
    if (p.isEmpty()) {
        p.append();
        onNewRecord();
    }
}

void TraverseEditor::exitPoint() {
    auto& ed = c_.editor;
    auto& p = c_.points;
    if (!ed.exitEnabled || !traverseChosen()) {
        return;
    }
    if (p.state() == Table::State::Insert && !p.isNull("Name") &&
        p.asInt("Name") == kPlaceholderName) {
        p.cancel(); // a new row still numbered 99 (its save was refused) is not kept
    }
    // If the pending row cannot be saved, the editor stays inside the point.
    if (!settle()) {
        return;
    }
    ed.exitEnabled = false;
    ed.enterEnabled = true;
    // The placeholder goes while the view still shows the parent's hanging points and is in
    // Browse, which discardPlaceholder requires.
    discardPlaceholder();
    p.setFilter(f::traversePoints(caseNo(), traverseNo()));
    p.locate("Name", ed.parent);
    ed.insidePoint = false;
}

void TraverseEditor::discardPlaceholder() {
    auto& ed = c_.editor;
    auto& p = c_.points;
    // With no placeholder recorded, or a row still in editing, nothing happens and the recorded
    // rowid is kept.
    if (ed.placeholderRowId == 0 || p.state() != Table::State::Browse) {
        return;
    }
    const std::int64_t rowid = ed.placeholderRowId;
    // The rowid is cleared before the search, so a placeholder that is no longer found is
    // forgotten.
    ed.placeholderRowId = 0;
    const std::string keepFilter = p.filter();
    const std::int64_t keepRow = p.currentRowId();
    // The current filter is tried first; if the row is not visible, the view switches for a while
    // to the parent filter recorded when the row was made.
    bool found = p.gotoRowId(rowid);
    bool refiltered = false;
    if (!found) {
        p.setFilter(
            f::parentPoints(ed.placeholderCase, ed.placeholderTraverse, ed.placeholderParent));
        refiltered = true;
        found = p.gotoRowId(rowid);
    }
    // The row is removed only while all its fields still match its creation values; one the user
    // has renumbered is kept.
    const bool stillPlaceholder =
        found && !p.isNull("Name") && p.asInt("Name") == kPlaceholderName &&
        p.asString("T").empty() && p.asInt("Par") == ed.placeholderParent &&
        p.asInt("Nd") == ed.placeholderCase && p.asInt("Nh") == ed.placeholderTraverse;
    if (stillPlaceholder) {
        p.remove();
    }
    // Filter and position are restored. When the current row was the placeholder itself it is
    // gone, so there is nothing to return to.
    if (refiltered) {
        p.setFilter(keepFilter);
    }
    if (keepRow != rowid) {
        p.gotoRowId(keepRow);
    }
}

// --- editing rows

void TraverseEditor::onEditStart() {
    auto& ed = c_.editor;
    auto& p = c_.points;
    // Cleared first, so postPoint renames hanging points only for an edit whose start was recorded
    // here.
    ed.editStartRowId = 0;
    // Only edits of saved rows at the top level are tracked; inside a point or on a new row
    // nothing is recorded.
    if (ed.insidePoint || p.isEmpty() || p.state() == Table::State::Insert) {
        return;
    }
    ed.editStartName = static_cast<int>(p.asInt("Name"));
    ed.editStartNameEmpty = p.isNull("Name");
    ed.editStartRowId = p.currentRowId();
}

bool TraverseEditor::postPoint() {
    auto& ed = c_.editor;
    auto& p = c_.points;
    if (p.state() == Table::State::Browse) {
        return true;
    }
    // The edit state and the field values are read before the save.
    const bool wasEdit = p.state() == Table::State::Edit;
    const std::int64_t rowid = wasEdit ? p.currentRowId() : 0;
    const bool named = !p.isNull("Name");
    const int newName = static_cast<int>(p.asInt("Name"));
    const bool traversePoint = p.asString("T") == "t";
    const int nd = static_cast<int>(p.asInt("Nd"));
    const int nh = static_cast<int>(p.asInt("Nh"));
    // The save and the re-parenting it brings are one change.
    data::Transaction tx(p.database());
    try {
        p.post();
    } catch (const KeyViolationError&) {
        c_.ui.message(kDuplicatePoint);
        return false;
    }
    // A new row has no earlier number, so there is nothing to rename.
    if (!wasEdit) {
        return true;
    }
    if (rowid == ed.placeholderRowId && (!named || newName != kPlaceholderName)) {
        ed.placeholderRowId = 0; // renumbered by the user: a real point now
    }
    // Renames only when this edit began on this row at the top level, the row is a traverse point,
    // and its name was present before and after and has changed. For example, point 5 renamed to 7
    // gives every hanging point of the traverse with Par 5 the Par 7.
    if (!ed.insidePoint && rowid == ed.editStartRowId) {
        if (traversePoint && named && !ed.editStartNameEmpty && newName != ed.editStartName) {
            const int oldName = ed.editStartName;
            // The new name becomes the start name, so a later save of the same row does not rename
            // from the old number again.
            ed.editStartName = newName;
            renameHanging(rowid, oldName, newName, nd, nh);
        }
    }
    return true;
}

void TraverseEditor::renameHanging(std::int64_t rowid, int oldName, int newName, int nd, int nh) {
    auto& ed = c_.editor;
    auto& p = c_.points;
    // The grid shows nothing while the view runs through the hanging points.
    DisplayFreeze freeze(ed);
    const bool wasInside = ed.insidePoint;
    ed.insidePoint = true; // these saves must not start a renaming of their own
    // Walks all hanging points of the traverse and changes only those whose Par equals the old
    // number.
    p.setFilter(f::traverseHanging(nd, nh));
    for (p.first(); !p.eof(); p.next()) {
        if (!p.isNull("Par") && p.asInt("Par") == oldName) {
            p.setField("Par", newName);
            p.post();
        }
    }
    // Returns to the traverse points, on the renamed row.
    p.setFilter(f::traversePoints(nd, nh));
    p.gotoRowId(rowid);
    ed.insidePoint = wasInside;
}

void TraverseEditor::deletePoint() {
    if (c_.points.isEmpty()) {
        return;
    }
    if (!c_.ui.confirm("Удалить точку", MsgIcon::Information)) {
        return;
    }
    deleteCurrentPoint();
}

void TraverseEditor::deleteCurrentPoint() {
    auto& ed = c_.editor;
    auto& p = c_.points;
    // An unsaved new row is only cancelled.
    if (p.state() == Table::State::Insert) {
        p.cancel();
        return;
    }
    // Pending changes are cancelled, so the deletion works on the saved values.
    p.cancel();
    if (p.isEmpty()) {
        return;
    }
    const std::int64_t rowid = p.currentRowId();
    data::Transaction tx(p.database()); // the point and its hanging points go together
    if (!ed.insidePoint && p.asString("T") == "t" && !p.isNull("Name")) {
        // A traverse point goes with its hanging points (same case and
        // traverse as the point itself, Par equal to its number).
        DisplayFreeze freeze(ed);
        const int nd = static_cast<int>(p.asInt("Nd"));
        const int nh = static_cast<int>(p.asInt("Nh"));
        const int name = static_cast<int>(p.asInt("Name"));
        const std::string keep = p.filter();
        p.setFilter(f::parentPoints(nd, nh, name));
        // Removes rows until the filtered view is empty; if one of them is the recorded
        // placeholder, its rowid is cleared.
        while (!p.isEmpty()) {
            if (p.currentRowId() == ed.placeholderRowId) {
                ed.placeholderRowId = 0;
            }
            p.remove();
        }
        p.setFilter(keep);
        // If the point cannot be found again, the function stops without removing it.
        if (!p.gotoRowId(rowid)) {
            return;
        }
    }
    if (rowid == ed.placeholderRowId) {
        ed.placeholderRowId = 0;
    }
    p.remove();
}

// --- record clipboard

void TraverseEditor::copyRecord() {
    const auto& p = c_.points;
    RecordClipboard cb;
    // Only the number, coordinates, Rast and the angle parts are copied; T, Par, Nd and Nh come
    // from wherever the record is pasted.
    cb.name = static_cast<int>(p.asInt("Name"));
    cb.x = p.asDouble("X");
    cb.y = p.asDouble("Y");
    cb.rast = p.asDouble("Rast");
    cb.gr = static_cast<int>(p.asInt("Gr"));
    cb.mn = static_cast<int>(p.asInt("Mn"));
    cb.sek = static_cast<int>(p.asInt("Sek"));
    c_.editor.clipboard = cb;
}

bool TraverseEditor::pasteEnabled() const {
    return c_.editor.clipboard.has_value();
}

void TraverseEditor::pastePoint() {
    auto& p = c_.points;
    // Nothing is done when there is nothing copied or a pending row cannot be saved.
    if (!c_.editor.clipboard || !beforeAppend()) {
        return;
    }
    // The append, the provisional save and the save of the copied values form one change.
    data::Transaction tx(p.database());
    p.append();
    const bool posted = onNewRecord();
    // A row that was not saved but is still in editing was refused as a duplicate; the copied
    // values are still written to it and saved through postPoint.
    if (!posted && p.state() == Table::State::Browse) {
        return; // discarded: no traverse chosen
    }
    // The row just saved under its provisional number becomes the edit start, so postPoint
    // compares cb.name against that number.
    if (posted) {
        onEditStart();
    }
    const RecordClipboard cb = *c_.editor.clipboard;
    p.setField("Name", cb.name);
    p.setField("X", cb.x);
    p.setField("Y", cb.y);
    p.setField("Gr", cb.gr);
    p.setField("Mn", cb.mn);
    p.setField("Sek", cb.sek);
    p.setField("Rast", cb.rast);
    // The view is refreshed only after a successful save.
    if (postPoint()) {
        p.refresh();
    }
}

// --- header and reference points

void TraverseEditor::editHeader() {
    Table& h = c_.headers;
    // A header already in editing is left as it is.
    if (h.state() != Table::State::Browse) {
        return;
    }
    h.first();
    if (!h.isEmpty()) {
        h.edit();
        return;
    }
    // No header for this traverse yet: a new one takes the numbers of the
    // current point, as a detail record does.
    const Table& p = c_.points;
    // An empty Point view in Browse has no numbers for a new header, so this throws.
    if (p.isEmpty() && p.state() == Table::State::Browse) {
        throw ZorelError("Нет текущей точки: заголовок хода не выбран");
    }
    const auto nd = p.asInt("Nd");
    const auto nh = p.asInt("Nh");
    h.append();
    h.setField("Nd", static_cast<int>(nd));
    h.setField("Nh", static_cast<int>(nh));
}

void TraverseEditor::headerFromClipboard(HeaderSlot slot) {
    if (!c_.editor.clipboard) {
        return;
    }
    // The copy is taken before the header goes into editing.
    const RecordClipboard cb = *c_.editor.clipboard;
    editHeader();
    Table& h = c_.headers;
    // Initial fills Xa, Ya and Ish1; Adjacent fills Xb, Yb and Ish2. The name is stored as decimal
    // text (point 12 becomes "12").
    const bool initial = slot == HeaderSlot::Initial;
    h.setField(initial ? "Xa" : "Xb", cb.x);
    h.setField(initial ? "Ya" : "Yb", cb.y);
    h.setField(initial ? "Ish1" : "Ish2", std::to_string(cb.name));
    h.post();
    h.refresh();
}

void TraverseEditor::headerFromReference(HeaderSlot slot) {
    const Table& r = c_.refs;
    // The current reference row is read before the header goes into editing.
    const std::string name = r.asString("Name");
    const double x = r.asDouble("X");
    const double y = r.asDouble("Y");
    editHeader();
    Table& h = c_.headers;
    const bool initial = slot == HeaderSlot::Initial;
    h.setField(initial ? "Ish1" : "Ish2", name);
    h.setField(initial ? "Xa" : "Xb", x);
    h.setField(initial ? "Ya" : "Yb", y);
    h.post();
}

bool TraverseEditor::postReference() {
    try {
        c_.refs.post();
    } catch (const KeyViolationError&) {
        c_.ui.message(kDuplicatePoint);
        return false;
    }
    return true;
}

void TraverseEditor::addReference() {
    // A new reference row is appended only after the pending one has been saved.
    if (!postReference()) {
        return;
    }
    c_.refs.last();
    c_.refs.append();
}

void TraverseEditor::deleteReference() {
    c_.refs.remove();
}

void TraverseEditor::findReference(const std::string& text) {
    // The search runs only after the pending reference row has been saved.
    if (postReference()) {
        c_.refs.locatePrefix("Name", text);
    }
}

// --- keys and colours

char32_t TraverseEditor::pointGridKey(char32_t typed) const {
    // With no traverse chosen, every key becomes Escape, so the grid cannot edit.
    if (!traverseChosen()) {
        return U'\x1b';
    }
    // '.' becomes ',', so typing 12.5 reaches the grid as 12,5.
    return typed == U'.' ? U',' : typed;
}

char32_t TraverseEditor::referenceGridKey(char32_t typed) {
    return typed == U'.' ? U',' : typed;
}

CellColours TraverseEditor::cellColours(bool traversePoint) {
    CellColours c;
    // Blue text for traverse points and black for the rest; the background keeps its default.
    c.text = traversePoint ? 0x0000FF : 0x000000;
    return c;
}

} // namespace zorel::survey
