#pragma once
// Conversion between UTF-8 (used everywhere inside the program) and the
// Windows Cyrillic code page 1251 (used by the drawing files and od.ini).
#include <string>
#include <string_view>

namespace zorel {

// Characters that code page 1251 cannot hold become '?'.
std::string utf8ToCp1251(std::string_view utf8);
std::string cp1251ToUtf8(std::string_view bytes);

// Number of characters (code points) in a UTF-8 text, and the text cut to at
// most n characters without splitting a character.
std::size_t utf8Length(std::string_view utf8);
std::string utf8Left(std::string_view utf8, std::size_t n);

// Lower case of Latin and Cyrillic letters (others unchanged), for
// comparisons that ignore letter case.
std::string utf8ToLower(std::string_view utf8);

} // namespace zorel
