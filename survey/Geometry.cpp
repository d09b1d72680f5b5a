/*
 * Computes plane-survey quantities with angles in arc-seconds: the directional angle of a line
 * over the full circle, the coordinate increments for a direction and a length, side lengths,
 * rhumb and misclosure texts, and the plan scale factor for a scale text. secondsToRadians and
 * radiansToSeconds convert between angle units wherever the trigonometric functions are used.
 */
#include "survey/Geometry.h"

#include "common/FixedPoint.h"
#include "common/NumberFormat.h"
#include "common/Ui.h"

#include <cmath>
#include <numbers>

namespace zorel::survey {

// Dividing by 3600 gives degrees, and multiplying by pi/180 gives radians; 648000 seconds give pi.
double secondsToRadians(double seconds) {
    return seconds * (1.0 / 3600.0) * std::numbers::pi * (1.0 / 180.0);
}

double radiansToSeconds(double radians) {
    return radians * 180.0 * (1.0 / std::numbers::pi) * 3600.0;
}

std::string coincidenceMessage() {
    return "Исходные точки совмещены\rисходный угол = 180 градусов";
}

double dirAngle(double x1, double y1, double x2, double y2, UiServices& ui) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // Two coincident points have no direction: the message is shown and the half circle is
    // returned.
    if (dx == 0 && dy == 0) {
        ui.message(coincidenceMessage());
        return kHalfCircle;
    }
    // The cases on the axes are settled before the division dy/dx, which would divide by zero when
    // dx is 0.
    if (dy == 0) {
        return dx > 0 ? 0.0 : kHalfCircle;
    }
    if (dx == 0) {
        return dy > 0 ? kQuarterCircle : kThreeQuarters;
    }
    // atan yields an angle between -90° and 90°, which is then moved into its quarter. For dx =
    // -1, dy = 1: atan gives -45°, and adding the half circle gives 135°.
    const double r = radiansToSeconds(std::atan(dy / dx));
    if (dx > 0 && dy > 0) {
        return r;
    }
    if (dx < 0) {
        return kHalfCircle + r; // second and third quarters
    }
    return kFullCircle + r; // dx > 0, dy < 0
}

// x grows with the cosine and y with the sine, so a direction of 90° with length 10 gives about
// (0, 10).
Increment directProblem(double directionSeconds, double length) {
    const double a = secondsToRadians(directionSeconds);
    return {length * std::cos(a), length * std::sin(a)};
}

double sideLength(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

std::string rhumbText(double xp, double yp, double xq, double yq) {
    const double dx = xq - xp;
    const double dy = yq - yp;
    std::string quarter;
    // Zero counts as non-negative, so dx = 0 with dy >= 0 falls in the first quarter.
    if (dx >= 0 && dy >= 0) {
        quarter = "СВ:";
    } else if (dx < 0 && dy >= 0) {
        quarter = "ЮВ:";
    } else if (dx < 0 && dy < 0) {
        quarter = "ЮЗ:";
    } else {
        quarter = "СЗ:";
    }
    long long degrees = 0, minutes = 0, seconds = 0;
    // The rhumb is |atan(dy/dx)| in degrees, split into whole degrees and minutes, with the
    // seconds rounded half-even. dx = dy = 1 gives "СВ:45°0'00". Seconds are padded to two digits;
    // minutes are not.
    if (dx != 0 && dy != 0) {
        const double a = std::fabs(std::atan(dy / dx)) * 180.0 / std::numbers::pi;
        degrees = static_cast<long long>(truncZ(a));
        const double m = fracZ(a) * 60.0;
        minutes = static_cast<long long>(truncZ(m));
        seconds = static_cast<long long>(roundHalfEven(fracZ(m) * 60.0));
    } else if (dx == 0 && dy != 0) {
        degrees = 90; // due east or due west
    }
    std::string sec = std::to_string(seconds);
    if (sec.size() == 1) {
        sec = "0" + sec;
    }
    return quarter + std::to_string(degrees) + "°" + std::to_string(minutes) + "'" + sec;
}

// Any sign stays on the minutes, because the seconds are made non-negative.
std::string angularMisclosureText(double seconds) {
    const double m = seconds / 60.0;
    const long long minutes = static_cast<long long>(truncZ(m));
    const long long secs = static_cast<long long>(std::fabs(roundHalfEven(fracZ(m) * 60.0)));
    return std::to_string(minutes) + "'" + " " + std::to_string(secs);
}

// Three lines separated by '\r'; the X and Y misclosures are shown with three decimals.
std::string misclosureMessage(double angularSeconds, double misclosureX, double misclosureY) {
    return "Угловая невязка - " + angularMisclosureText(angularSeconds) + "\r" +
           "Невязка по Х-ам: " + formatFloat("0.000", misclosureX) + "\r" +
           "Невязка по Y-ам: " + formatFloat("0.000", misclosureY);
}

// Looks for an exact match of the text, with 1:1000 as factor 1, so "1:500" gives 2. Unknown text
// returns false and leaves planScale unchanged.
bool planScaleFromText(const std::string& text, double& planScale) {
    static const struct {
        const char* text;
        double scale;
    } table[] = {
        {"1:100", 10},   {"1:300", 3.333333}, {"1:500", 2},     {"1:1000", 1},
        {"1:2000", 0.5}, {"1:5000", 0.2},     {"1:10000", 0.1}, {"1:25000", 0.04},
    };
    for (const auto& row : table) {
        if (text == row.text) {
            planScale = row.scale;
            return true;
        }
    }
    return false;
}

} // namespace zorel::survey
