#pragma once
// State of the traverse editor kept for the whole run (the toolbar fields,
// the nesting state, the record clipboard). Filled in by the editor logic.
#include <optional>
#include <string>

namespace zorel::survey {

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
    std::optional<RecordClipboard> clipboard;
};

} // namespace zorel::survey
