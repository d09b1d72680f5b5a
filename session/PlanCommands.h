#pragma once
// The plan layer as the window and zorel-cli reach it: the plan's part of
// "Расчет и построение", the scheme of ties, the report data on the sheet,
// the scale field and saving the sheet.
#include "plan/PlanContext.h"
#include "plan/PlanLayout.h"
#include "session/Commands.h"

#include <filesystem>
#include <string>

namespace zorel::session {

struct Session;

// The plan context over the session's drawing, Point view, state and
// parameters.
plan::PlanContext planContext(Session& s);

// The report data texts from the session: compiled by and the committee
// (od.ini), checker, plot number, owner, address and boundaries of the
// header of the current point.
plan::ReportTexts reportTexts(Session& s);

// "Схема привязок углов поворотов границ" / "Схема увязки хода" (N35Click):
// the scheme when the case and traverse are set and the Point view has
// records; otherwise nothing.
CmdStatus buildScheme(Session& s);

// "Применить" of the report-data dialog (DrawOdata): the report data texts
// added to the sheet.
void applyReportData(Session& s);

// The scale field `Masch`: the text, and PlanScale for the eight known
// scales (another text leaves PlanScale).
void setScaleText(Session& s, const std::string& text);

// A scale chosen from the scale menu: writes the field, then rebuilds the
// plan ("Расчет и построение") when PlanShown, else the scheme.
CmdStatus choosePlanScale(Session& s, const std::string& text);

// Saves the plan page's drawing by extension: .uch (and .ug) as a drawing
// file, .pdf, .svg, .png rendered at the sheet's real size.
void savePlan(Session& s, const std::filesystem::path& path);

} // namespace zorel::session
