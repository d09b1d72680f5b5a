#include "common/FixedPoint.h"

#include <cfenv>
#include <cmath>

namespace zorel {

double roundHalfEven(double v) {
    // std::nearbyint follows the current rounding mode, which is
    // round-to-nearest-even unless somebody changed it; do not rely on that.
    double r = std::round(v); // ties away from zero
    if (std::fabs(v - std::trunc(v)) == 0.5) {
        r = 2.0 * std::round(v / 2.0);
    }
    return r;
}

double truncZ(double v) { return std::trunc(v); }

double fracZ(double v) { return v - std::trunc(v); }

std::int64_t toFixed4Units(double v) {
    // The product v * 10000 is formed in double precision, then rounded ties
    // to even, which is how the decimal fields take a computed value.
    return static_cast<std::int64_t>(roundHalfEven(v * 10000.0));
}

double roundFixed4(double v) {
    if (!std::isfinite(v)) {
        return v;
    }
    return static_cast<double>(toFixed4Units(v)) / 10000.0;
}

} // namespace zorel
