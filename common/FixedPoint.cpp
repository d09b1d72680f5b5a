#include "common/FixedPoint.h"

#include <charconv>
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
    // The decimal field takes the value as the shortest decimal text that
    // reads back as the same double, rounded to four decimals with ties to
    // even. Working on the decimal digits keeps a typed 0.00005 a real tie
    // (the binary product 0.00005 * 10000 is a hair above one half).
    if (!(std::fabs(v) < 9.0e14)) {
        return static_cast<std::int64_t>(roundHalfEven(v * 10000.0));
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    const char* p = buf;
    const char* end = res.ptr;
    bool neg = false;
    if (p < end && *p == '-') {
        neg = true;
        ++p;
    }
    std::int64_t units = 0;
    for (; p < end && *p != '.'; ++p) {
        units = units * 10 + (*p - '0');
    }
    if (p < end && *p == '.') {
        ++p;
    }
    for (int k = 0; k < 4; ++k) {
        units = units * 10 + ((p < end) ? (*p++ - '0') : 0);
    }
    if (p < end) {
        int first = *p++ - '0';
        bool rest = false;
        for (; p < end; ++p) {
            rest = rest || *p != '0';
        }
        if (first > 5 || (first == 5 && (rest || (units & 1)))) {
            ++units;
        }
    }
    return neg ? -units : units;
}

double roundFixed4(double v) {
    if (!std::isfinite(v)) {
        return v;
    }
    return static_cast<double>(toFixed4Units(v)) / 10000.0;
}

} // namespace zorel
