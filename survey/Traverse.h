#pragma once
// The chained and radial computation of the points of a view, the traverse
// adjustment ("Уровнять") and the recomputed side lengths.
#include "survey/Context.h"

namespace zorel::survey {

class TraverseEditor;

// LoadStartPoints: Xa, Ya, Xb, Yb (metres) of the header of the current point
// into SurveyState::startPoints.
void loadStartPoints(SurveyContext& c);

// CalcPoints: computes the records of the current Point view from its first
// record. Chained: each point from the one before (PointTable[i - 1]) with the
// direction DirTable[i - 1]; radial: every point from PointTable[0] with
// DirTable[0]. Writes Dangl (seconds of arc), Px, Py (metres) and X, Y.
// Any error inside: "Ошибка в расчете" (information icon); the records
// already saved keep their values and the caller goes on.
void calcPoints(SurveyContext& c, bool chained);

// Mat: the chained computation of the traverse points of the current
// traverse from the Adjacent point; in hanging mode (SurveyState::hangingMode
// = 1) followed by the radial computation of the hanging points of every
// traverse point. Ends on the first traverse point, editor at its top level.
void mat(SurveyContext& c, TraverseEditor& editor);

// CalcLine: Rline of each record from the coordinates of the record before
// (the Adjacent point for the first); the last record gets 0.
void calcLine(SurveyContext& c);

// "Уровнять" (N37Click): adjusts the current traverse between its Initial
// and Adjacent points and the two closing reference points, and shows the
// misclosures. When the sum of the lengths is 0 while a coordinate
// misclosure is not, it stops with a message and changes nothing.
RunResult adjustTraverse(SurveyContext& c, TraverseEditor& editor);

// The text of the message shown when the misclosure cannot be distributed.
const char* zeroLengthMessage();

} // namespace zorel::survey
