/*
 * Formats misclosure and direction values as the texts that report variables show. It builds them
 * from truncZ, fracZ and roundHalfEven, and writes whole parts through a long long cast.
 */
#include "reports/Variables.h"

#include "common/FixedPoint.h"
#include "common/NumberFormat.h"

#include <cmath>

namespace zorel::reports {

namespace {
std::string whole(double v) {
    return std::to_string(static_cast<long long>(v));
}
} // namespace

std::string angularMisclosureText(double seconds) {
    const double x = seconds / 60.0;
    // Both parts are taken as absolute values, so the text carries no sign.
    const double minutes = std::fabs(truncZ(x));
    const double secs = roundHalfEven(std::fabs(fracZ(x)) * 60.0);
    return whole(minutes) + "' " + whole(secs);
}

std::string allowableMisclosureText(double v) {
    const double minutes = truncZ(v);
    const double secs = std::fabs(roundHalfEven(fracZ(v) * 60.0));
    return whole(minutes) + "' " + whole(secs);
}

std::string centimetresText(double metres) {
    return formatFloat("0.000", metres * 100.0);
}

std::variant<std::int64_t, std::string> relativeMisclosure(double sum, double linear) {
    // A zero linear misclosure gives a dash instead of dividing.
    if (linear == 0.0) {
        return std::string("—");
    }
    const double q = roundHalfEven(sum / linear);
    // The bound of 9.0e18 keeps the cast below the int64 limit of about 9.22e18. A quotient that
    // is infinite, NaN or larger than the bound gives a dash.
    if (!std::isfinite(q) || std::fabs(q) > 9.0e18) {
        return std::string("—");
    }
    return static_cast<std::int64_t>(q);
}

std::string startDirectionText(double seconds) {
    const double deg = seconds / 3600.0;
    const double degrees = truncZ(deg);
    const double minutes = roundHalfEven(fracZ(deg) * 60.0);
    return whole(degrees) + "°" + whole(minutes) + "'";
}

} // namespace zorel::reports
