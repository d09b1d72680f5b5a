#pragma once
// Texts of the report variables that need more than a copy: the misclosures
// as the description of adjusted traverses prints them.
#include <cstdint>
#include <string>
#include <variant>

namespace zorel::reports {

// "У_нев": an angular misclosure in seconds of arc as minutes and seconds,
// without its sign: 30 -> "0' 30", -95 -> "1' 35".
std::string angularMisclosureText(double seconds);

// "Д_нев": the allowable angular misclosure in minutes of arc as minutes and
// seconds: sqrt(5) -> "2' 14", 2 -> "2' 0".
std::string allowableMisclosureText(double minutes);

// "Фх", "Фу", "Лин": metres shown in centimetres with the pattern "0.000".
std::string centimetresText(double metres);

// "Отн": the denominator N of the relative misclosure 1/N, the sum of the
// side lengths (metres) divided by the linear misclosure (metres), rounded.
// A linear misclosure of 0 (no misclosure) or a quotient too large for a
// whole number gives the text "—".
std::variant<std::int64_t, std::string> relativeMisclosure(double sumOfLengths,
                                                           double linearMisclosure);

// The start direction of the adjacent point row: a direction angle in
// seconds of arc as degrees and minutes, "45°30'" (minutes may show 60).
std::string startDirectionText(double seconds);

} // namespace zorel::reports
