#pragma once
// Points, rectangles and the conversion between sheet millimetres and the
// internal units in which drawing objects keep their geometry.
//
// Internal units are screen pixels at zoom 1 of a logical 96 dpi screen, so a
// drawing file never depends on the zoom the editor shows it at: the zoom only
// scales what is drawn.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zorel::drawing {

// Screen pixels per sheet millimetre at zoom 1 (96 pixels per inch).
inline constexpr double kScreenScale = 96.0 * 0.03937007874;

// A point in internal units (x to the right, y downward).
struct IntPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const IntPoint&, const IntPoint&) = default;
};

// A rectangle in internal units; right and bottom are included.
struct IntRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const IntRect&, const IntRect&) = default;
};

// A point of the sheet in millimetres (x to the right, y downward from the
// top left corner of the sheet).
struct SheetPoint {
    double x = 0;
    double y = 0;
};

// Rounds to the nearest int32, halves away from zero; values beyond the range
// (and NaN, as 0) are clamped so that no conversion is ever undefined.
inline std::int32_t clampRound(double v) {
    if (!(v == v)) {
        return 0;
    }
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::round(v), lo, hi));
}

// a + b in int32, saturating instead of overflowing.
inline std::int32_t addSat(std::int32_t a, std::int32_t b) {
    std::int64_t s = static_cast<std::int64_t>(a) + b;
    s = std::clamp<std::int64_t>(s, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(s);
}

inline IntRect unite(const IntRect& a, const IntRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

} // namespace zorel::drawing
