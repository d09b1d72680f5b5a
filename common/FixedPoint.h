#pragma once
// Rounding rules of the survey data. Every length, coordinate, increment and
// direction angle passes through decimal fields that keep four decimals.
#include <cstdint>

namespace zorel {

// Nearest integer, ties to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double v);

// Rounding towards zero and the fraction that is left (it keeps the sign).
double truncZ(double v);
double fracZ(double v);

// The value a fixed-point field holds after v is stored: v rounded to the
// nearest ten-thousandth, ties to even. 1.23456 -> 1.2346, 1.23454 -> 1.2345.
double roundFixed4(double v);

// The same value as a count of ten-thousandths.
std::int64_t toFixed4Units(double v);

} // namespace zorel
