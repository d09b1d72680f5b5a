#pragma once
// The logic of the traverse editor (the tab "Разработка"), free of any
// window: the window's handlers call these functions and then show what the
// Point view and EditorState hold.
//
// Grid protocol for the window:
//   - "Добавить точку" / the grid appending a row: addPoint() (or, when the
//     grid appends itself: beforeAppend(), points.append(), onNewRecord()).
//   - an edit of an existing row begins: onEditStart().
//   - the row is saved: postPoint() (never post the Point view directly: it
//     shows "Такая точка уже есть!" and re-parents hanging points).
//   - "Удалить точку": deletePoint() (asks "Удалить точку").
//   - keys typed into the grids: pointGridKey(), referenceGridKey().
#include "survey/Context.h"

#include <memory>
#include <string>

namespace zorel::data {
class Table;
}

namespace zorel::survey {

// Reference rows of the header: "Исходный пункт" and "Смежный пункт".
enum class HeaderSlot { Initial, Adjacent };

// Cell colours of the point grid as 0xRRGGBB.
struct CellColours {
    unsigned background = 0xFFFFB0; // light yellow (255, 255, 176)
    unsigned text = 0x000000;       // blue for traverse points, black for hanging ones
};

class TraverseEditor {
public:
    explicit TraverseEditor(SurveyContext& ctx);
    ~TraverseEditor();
    TraverseEditor(const TraverseEditor&) = delete;
    TraverseEditor& operator=(const TraverseEditor&) = delete;

    // --- toolbar fields
    // Choose traverse: on every change of the case or traverse field. Texts
    // are decimal numbers or empty; anything else raises ZorelError.
    void chooseTraverse(const std::string& caseText, const std::string& traverseText);
    bool traverseChosen() const; // both fields filled
    int caseNo() const;          // the case field as a number (0 when empty)
    int traverseNo() const;      // the traverse field as a number (0 when empty)

    // --- new records
    // Before a record is appended: saves a row in editing (false, with the
    // message, when its key already exists) and deletes a current row that
    // has no number.
    bool beforeAppend();
    // Fills a record just appended to the Point view (New point) and saves
    // it at once. False when the record was discarded or its save refused.
    bool onNewRecord();
    // "Добавить точку": beforeAppend, append, onNewRecord.
    bool addPoint();

    // --- nesting
    void enterPoint(); // "Войти в точку" / Alt+Right; does nothing while disabled
    void exitPoint();  // "Выйти из точки" / Alt+Left; does nothing while disabled

    // --- editing and saving rows of the point grid
    void onEditStart();
    // Saves the row in editing. A broken key: "Такая точка уже есть!", the
    // row stays in editing, false. A renamed traverse point takes its hanging
    // points along (their Par follows the new number).
    bool postPoint();
    // "Удалить точку": asks "Удалить точку" and deletes on OK. A traverse
    // point goes with its hanging points.
    void deletePoint();
    // The deletion itself, without asking.
    void deleteCurrentPoint();

    // --- record clipboard
    void copyRecord(); // "Копировать запись"
    bool pasteEnabled() const;
    void pastePoint(); // "Вставить запись" on the toolbar

    // --- traverse header and reference points
    void headerFromClipboard(HeaderSlot slot);
    void headerFromReference(HeaderSlot slot); // "Вставить из таблицы исх. пунктов"
    void addReference();                       // "Добавить" of the reference grid
    void deleteReference();                    // "Удалить" of the reference grid
    bool postReference();                      // saves the reference row in editing
    // Typing into the name field of a reference row: the reference grid goes
    // to the first point whose name begins with text.
    void findReference(const std::string& text);

    // --- keys and colours
    // The character the point grid receives for a typed one: Escape (U+001B,
    // cancels the edit) when no traverse is chosen, ',' for '.'.
    char32_t pointGridKey(char32_t typed) const;
    static char32_t referenceGridKey(char32_t typed);
    static CellColours cellColours(bool traversePoint);

    // Removes the placeholder point 99 the editor appended, if it is still
    // unnumbered; the Point view keeps its filter and position.
    void discardPlaceholder();

private:
    bool settle(); // saves a row in editing; false (with the message) on a broken key
    void prepareHeader(int nd, int nh);
    void renameHanging(std::int64_t rowid, int oldName, int newName, int nd, int nh);
    void setTopLevelFlags();
    void editHeader();

    SurveyContext& c_;
    std::unique_ptr<data::Table> headerLookup_;
};

} // namespace zorel::survey
