#pragma once
// The survey layer as the window and zorel-cli reach it: the context of the
// computations built from a Session, and the commands "Уровнять",
// "Расчет и построение" and "Изменение границ".
#include "survey/Compute.h"
#include "survey/Context.h"
#include "survey/PointMove.h"

#include <functional>

namespace zorel::session {

struct Session;

// The plan's part of "Расчет и построение" for a session. Set once by the
// plan layer (or the window); without it the computation runs its data part
// only.
using PlanHandOverFactory = std::function<survey::PlanHandOver(Session&)>;
void setPlanHandOverFactory(PlanHandOverFactory factory);

// The context of the survey computations over the session's tables and state
// (with the plan hand-over when one is set).
survey::SurveyContext surveyContext(Session& s);

// The commands, each as the window's handler calls it (inside runCommand or
// its own transaction).
survey::RunResult adjust(Session& s);               // "Уровнять" (N37Click)
survey::ComputeOutcome computeAndBuild(Session& s); // "Расчет и построение" (SpeedButton3Click)
// TFMove "Ок" (MovePoint); computeOutcome receives the outcome of the rebuild
// that follows the move, when it ran.
survey::RunResult movePoint(Session& s, const survey::MoveFields& f,
                            survey::ComputeOutcome* computeOutcome = nullptr);

} // namespace zorel::session
