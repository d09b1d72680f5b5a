/*
 * Translates the drawing context's Windows-style records to and from the simpler terms the plan
 * layout uses. The font face is kept as code page 1251 bytes and converted to UTF-8 on each read.
 * Pen width lives in eighths, and the brush style and hatch pair map onto one fill-style number.
 * Alignment and word break are bits of textFlags, and editor options are bits of options.
 */
#include "drawing/Context.h"

#include "common/Cp1251.h"

#include <cmath>
#include <cstring>

namespace zorel::drawing {

std::string LogFont::face() const {
    std::size_t n = 0;
    // The face ends at the first NUL, or after 32 bytes when there is none.
    while (n < faceName.size() && faceName[n] != '\0') {
        ++n;
    }
    return cp1251ToUtf8(std::string_view(faceName.data(), n));
}

void LogFont::setFace(const std::string& utf8) {
    std::string bytes = utf8ToCp1251(utf8);
    // Clearing first and copying at most 31 bytes keeps the last byte NUL and leaves no bytes of a
    // longer earlier name behind.
    faceName.fill('\0');
    std::memcpy(faceName.data(), bytes.data(), std::min<std::size_t>(bytes.size(), 31));
}

double TZedezodaContext::screenScale() const {
    constexpr double ppi = 96.0;
    switch (units) {
    case Units::Mm:
        // 96 pixels per inch times inches per millimetre: about 3.78 pixels per mm.
        return ppi * 0.03937007874;
    case Units::Cm:
        return ppi * 0.3937007874;
    case Units::Inch:
        return ppi;
    case Units::Pixel:
        break;
    }
    return 1.0;
}

void TZedezodaContext::setLineWidth(double w) {
    // Example: a width of 1.5 is stored as 12.
    pen.width = static_cast<std::int32_t>(std::lround(w * 8));
}

int TZedezodaContext::fillStyle() const {
    if (brush.style == BrushHollow) {
        return 0;
    }
    if (brush.style == BrushHatched) {
        // Hatch patterns 0 to 5 become styles 2 to 7, e.g. hatch 3 gives 5.
        return 2 + brush.hatch;
    }
    return 1;
}

void TZedezodaContext::setFillStyle(int style) {
    if (style <= 0) {
        brush.style = BrushHollow;
    } else if (style == 1) {
        brush.style = BrushSolid;
    } else {
        brush.style = BrushHatched;
        // Styles above 7 count as 7, so 9 sets hatch 5; hollow and solid leave the stored hatch
        // untouched.
        brush.hatch = std::min(style, 7) - 2;
    }
}

void TZedezodaContext::setWordBreak(bool on) {
    textFlags = on ? (textFlags | kTextWordBreak) : (textFlags & ~kTextWordBreak);
}

TextAlign TZedezodaContext::alignment() const {
    switch (textFlags & kTextAlignMask) {
    case kTextCenter:
        return TextAlign::Center;
    case kTextRight:
        return TextAlign::Right;
    default:
        return TextAlign::Left;
    }
}

void TZedezodaContext::setAlignment(TextAlign a) {
    // Only the two alignment bits are replaced; the TextAlign values equal those bits (Center 1,
    // Right 2).
    textFlags = static_cast<std::uint16_t>((textFlags & ~kTextAlignMask) | static_cast<int>(a));
}

void TZedezodaContext::setOption(EditorOption o, bool on) {
    options = static_cast<std::uint8_t>(on ? (options | o) : (options & ~o));
}

} // namespace zorel::drawing
