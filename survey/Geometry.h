#pragma once
// Angle units, direction angles, the direct problem, side lengths and the
// texts of rhumbs and misclosures. Pure functions over numbers; the only
// side effect is the coincidence message of dirAngle.
//
// Conventions: X is northing (the vertical axis of the plan), Y easting, both
// in metres. Angles are carried in seconds of arc as doubles; a direction
// angle is counted clockwise from grid north (+X).
#include <string>

namespace zorel {
class UiServices;
}

namespace zorel::survey {

inline constexpr double kFullCircle = 1296000.0;   // seconds of arc in 360°
inline constexpr double kHalfCircle = 648000.0;    // 180°
inline constexpr double kQuarterCircle = 324000.0; // 90°
inline constexpr double kThreeQuarters = 972000.0; // 270°

// Seconds of arc to radians, formed as × 1/3600, × π, × 1/180 in that order.
double secondsToRadians(double seconds);
// Radians to seconds of arc (× 180, × 1/π, × 3600).
double radiansToSeconds(double radians);

// The text of the coincidence message: two lines joined by a carriage return.
std::string coincidenceMessage();

// Direction angle, seconds of arc in [0, 1296000), of the line from point 1
// to point 2 (metres). When the points coincide exactly the coincidence
// message is shown in a plain box and 648000 (180°) is returned.
double dirAngle(double x1, double y1, double x2, double y2, UiServices& ui);

// Increments of the direct problem: length (metres) along a direction angle
// (seconds of arc; any value, the functions are periodic).
struct Increment {
    double dx = 0, dy = 0; // metres
};
Increment directProblem(double directionSeconds, double length);

// Length of the side between two points, metres.
double sideLength(double x1, double y1, double x2, double y2);

// Rhumb of the side from P to Q as the plan shows it: quarter ("СВ:", "ЮВ:",
// "ЮЗ:", "СЗ:") + degrees + "°" + minutes + "'" + seconds with two digits;
// no carry, so 60 seconds may appear.
std::string rhumbText(double xp, double yp, double xq, double yq);

// The angular misclosure (seconds of arc) as the adjustment message shows it:
// signed whole minutes, "'", a blank, unsigned rounded seconds ("-1' 30").
std::string angularMisclosureText(double seconds);

// The adjustment's closing message: angular misclosure (seconds of arc) and
// the coordinate misclosures (metres), three lines joined by '\r'.
std::string misclosureMessage(double angularSeconds, double misclosureX, double misclosureY);

// Sheet millimetres per metre of ground for the eight scale texts of the
// plan page ("1:500" -> 2). Returns false (and leaves planScale alone) for
// any other text.
bool planScaleFromText(const std::string& scaleText, double& planScale);

} // namespace zorel::survey
