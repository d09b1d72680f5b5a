#pragma once
// "Изменение границ": moving a boundary point, or adding a new one, at a
// distance and angle from the line through two hanging points, then
// rebuilding the area and the plan.
#include "survey/Compute.h"
#include "survey/Context.h"

#include <string>

namespace zorel::survey {

class TraverseEditor;

// The fields of the dialog "Перемещение точки" (TFMove), as typed.
struct MoveFields {
    std::string point{}; // E1 "Переместить точку": P
    std::string from{};  // E2 "относительно точки": Q; the line runs from Q to P
    std::string distance{}; // E3 "Расстояние", metres, decimal in the user's locale
    std::string newName{};  // E4 "Имя полученной точки"; empty = move P itself
    std::string degrees{};  // E5 "Угол:" (each of E5..E7 may be empty = 0)
    std::string minutes{};  // E6
    std::string seconds{};  // E7
};

// M25Click: the dialog may be shown (case and traverse set, Point view not
// empty).
bool canOpenMoveDialog(SurveyContext& c, const TraverseEditor& editor);

// Button1Click: the dialog closes and runs the move only when the first
// three fields are filled; otherwise it stays open and nothing happens.
bool moveDialogAccepts(const MoveFields& f);

// E1KeyUp/E2KeyUp: a released key that is not a digit (48..57) or a keypad
// digit (96..105) clears the field.
bool moveNameKeyClears(int keyCode);

// MovePoint: checks the fields in order (messages exactly as the dialog
// shows them), stores the new position, then runs "Расчет и построение".
// Ends at the top level of P's traverse. computeOutcome receives the outcome
// of that rebuild when it ran.
RunResult movePoint(SurveyContext& c, TraverseEditor& editor, const MoveFields& f,
                    ComputeOutcome* computeOutcome = nullptr);

} // namespace zorel::survey
