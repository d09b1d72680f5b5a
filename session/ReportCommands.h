#pragma once
// The report commands on a session: what the window's menu items and
// zorel-cli's `report` command call.
#include "reports/ReportCommands.h"

namespace zorel::session {

struct Session;

// The context of the report commands over the session's tables and state;
// documents go to s.reports.viewer (nothing is shown while it is null).
reports::ReportContext reportContext(Session& s);

// "Сводная таблица", "Описание уравненных ходов", "Акт установления и
// согласования" on the session, each as one command (one transaction).
reports::ReportOutcome runSummaryTable(Session& s);          // M24Click
reports::ReportOutcome runAdjustmentDescription(Session& s); // N14Click
reports::ReportOutcome runAct(Session& s);                   // N31Click

} // namespace zorel::session
