#pragma once
// State of the traverse editor kept for the whole run (the toolbar fields,
// the nesting state, the record clipboard). Filled in by the editor logic
// (survey/Editor.h); the window shows it.
#include <cstdint>
#include <optional>
#include <string>

namespace zorel::survey {

// One copied point record ("Копировать запись"). Metres for x, y, rast.
struct RecordClipboard {
    int name = 0;
    double x = 0, y = 0, rast = 0;
    int gr = 0, mn = 0, sek = 0;
};

struct EditorState {
    std::string caseText = "1";     // case field; empty = none chosen
    std::string traverseText = "1"; // traverse field; empty = none chosen
    bool insidePoint = false;       // the label "Точка хода -" is visible
    int parent = 0;                 // number shown beside "Точка хода -"
    bool exitEnabled = false;       // "Выйти из точки"
    bool enterEnabled = true;       // "Войти в точку"
    int editStartName = 0;
    std::optional<RecordClipboard> clipboard; // also: the "Вставить запись" buttons are enabled

    // The traverse point being edited at the top level (its rowid when the
    // edit began, 0 when none) and whether its name was empty then.
    std::int64_t editStartRowId = 0;
    bool editStartNameEmpty = true;

    // The hanging point numbered 99 that the editor appended itself when a
    // point was entered (rowid 0 when there is none) and where it lives. Only
    // this record is removed again on leaving the point, and only while it
    // still carries the number 99.
    std::int64_t placeholderRowId = 0;
    int placeholderCase = 0, placeholderTraverse = 0, placeholderParent = 0;

    // Greater than 0 while a computation runs through intermediate views: the
    // grid shows no updates until it drops back to 0 (see DisplayFreeze).
    int displayFrozen = 0;
};

// Freezes the grid's display for the lifetime of the guard, however the
// scope ends.
class DisplayFreeze {
public:
    explicit DisplayFreeze(EditorState& s) : s_(s) { ++s_.displayFrozen; }
    ~DisplayFreeze() { --s_.displayFrozen; }
    DisplayFreeze(const DisplayFreeze&) = delete;
    DisplayFreeze& operator=(const DisplayFreeze&) = delete;

private:
    EditorState& s_;
};

} // namespace zorel::survey
