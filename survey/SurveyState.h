#pragma once
// Results of the survey computations that outlive the command that set them:
// what the adjustment leaves for the description report, what the hanging
// traverse computation hands to the plan and to the reports.
#include <string>
#include <vector>

namespace zorel::survey {

// Initial point (Xa, Ya) and Adjacent point (Xb, Yb) of the current header,
// metres, as LoadStartPoints read them.
struct StartPoints {
    double xa = 0, ya = 0, xb = 0, yb = 0;
};

// A point of the scratch table of the chained and radial computations, metres.
struct PlanePoint {
    double x = 0, y = 0;
};

struct SurveyState {
    StartPoints startPoints;
    int hangingMode = 0; // 0 adjustment, 1 hanging traverse computation

    // Last adjustment.
    double angleCorrection = 0;            // seconds of arc added to every angle
    double allowableAngularMisclosure = 0; // minutes of arc (sqrt n)
    double angularMisclosure = 0;          // seconds of arc
    double misclosureX = 0, misclosureY = 0, linearMisclosure = 0; // metres
    double correctionKx = 0, correctionKy = 0;                     // per metre of side length
    int adjustedCase = 0, adjustedTraverse = 0;

    // Last "Расчет и построение".
    double plotArea = 0;  // square metres, not rounded
    std::string areaText; // "100,00 кв.м."
    int computedCase = 0, computedTraverse = 0;

    // The scale field of the plan page ("1:500") and the sheet millimetres per
    // metre it gives (PlanScale).
    std::string scaleText = "1:500";
    double planScale = 2.0;

    // Scratch space of one chained or radial computation (DirTable and
    // PointTable): entry 0 is the start direction (seconds of arc) and the
    // start point (metres), entry i the record i of the view. They grow with
    // the view, so a traverse of any length is computed.
    std::vector<double> dirTable;
    std::vector<PlanePoint> pointTable;
};

} // namespace zorel::survey
