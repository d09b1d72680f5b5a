#pragma once
// The drawing context: the current pen, brush, font and page settings that
// every new drawing object copies, held once for the whole program by the
// drawing model.
#include <array>
#include <cstdint>
#include <string>

namespace zorel::drawing {

// Colours are Windows colour values 0x00BBGGRR.
using Colour = std::int32_t;

// Windows pen styles.
enum PenStyle : std::int32_t {
    PenSolid = 0,
    PenDash = 1,
    PenDot = 2,
    PenDashDot = 3,
    PenDashDotDot = 4,
    PenNull = 5,
    PenInsideFrame = 6,
};

// Windows brush styles and hatch patterns.
enum BrushStyle : std::int32_t { BrushSolid = 0, BrushHollow = 1, BrushHatched = 2 };
enum HatchStyle : std::int32_t {
    HatchHorizontal = 0,
    HatchVertical = 1,
    HatchForwardDiagonal = 2,
    HatchBackwardDiagonal = 3,
    HatchCross = 4,
    HatchDiagonalCross = 5,
};

// Background mix modes.
inline constexpr std::int32_t kTransparent = 1;
inline constexpr std::int32_t kOpaque = 2;
// Raster operation "copy pen".
inline constexpr std::int32_t kCopyPen = 13;

// Text-drawing format flags (the low two bits are the alignment).
inline constexpr std::uint16_t kTextCenter = 0x0001;
inline constexpr std::uint16_t kTextRight = 0x0002;
inline constexpr std::uint16_t kTextAlignMask = 0x0003;
inline constexpr std::uint16_t kTextVCenter = 0x0004;
inline constexpr std::uint16_t kTextBottom = 0x0008;
inline constexpr std::uint16_t kTextWordBreak = 0x0010;
inline constexpr std::uint16_t kTextSingleLine = 0x0020;
inline constexpr std::uint16_t kTextExpandTabs = 0x0040;
inline constexpr std::uint16_t kTextNoClip = 0x0100;
inline constexpr std::uint16_t kTextNoPrefix = 0x0800;
inline constexpr std::uint16_t kDefaultTextFlags = 0x0950;

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

// Windows logical pen; the width is held in eighths (a width w set through
// the context or the selection is stored as w x 8).
struct LogPen {
    std::int32_t style = PenSolid;
    std::int32_t width = 0;
    std::int32_t unused = 0;
    Colour colour = 0;
    friend bool operator==(const LogPen&, const LogPen&) = default;
};

struct LogBrush {
    std::int32_t style = BrushHollow;
    Colour colour = 0xFFFFFF;
    std::int32_t hatch = 0;
    friend bool operator==(const LogBrush&, const LogBrush&) = default;
};

// Windows logical font record, 60 bytes in the file. The face name is kept as
// the raw code page 1251 bytes of the record.
struct LogFont {
    std::int32_t height = 10; // point size at zoom 1
    std::int32_t width = 0;
    std::int32_t escapement = 0; // tenths of a degree, counter-clockwise
    std::int32_t orientation = 0;
    std::int32_t weight = 400;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 204; // Cyrillic
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::array<char, 32> faceName{'A', 'r', 'i', 'a', 'l'};

    std::string face() const;              // UTF-8
    void setFace(const std::string& utf8); // cut to 31 bytes of code page 1251
    friend bool operator==(const LogFont&, const LogFont&) = default;
};

// Editor option flags.
enum EditorOption : std::uint8_t {
    doOrto = 1,
    doGridVisible = 2,
    doSnapToGrid = 4,
    doUserWorld = 8,
    doAutoSelect = 16,
    doReadOnly = 32,
    doImmediatlyRedraw = 64,
};

enum class Units : std::uint8_t { Pixel = 0, Mm = 1, Cm = 2, Inch = 3 };

// The drawing context. Setting a field takes effect for the next object the
// model creates; the fields saved in a drawing file are those of its context
// block.
struct TZedezodaContext {
    LogPen pen;
    LogBrush brush;
    Colour backgroundColour = 0xFFFFFF;     // of the page
    Colour drawBackgroundColour = 0xFFFFFF; // of hatched fills and texts
    std::int32_t backgroundMode = kTransparent;
    std::int32_t rasterOp = kCopyPen;
    LogFont font;
    std::uint16_t textFlags = kDefaultTextFlags;
    float originX = 0; // sheet millimetres
    float originY = 0;
    float scale = 1.0f;
    float gridStepX = 10.0f; // sheet millimetres
    float gridStepY = 10.0f;
    std::uint8_t options = 0;
    std::uint8_t editMode = 0;
    Units units = Units::Pixel;
    std::int32_t valueD = 1;
    std::int32_t valueE = 1;

    // Screen pixels per unit of `units` at zoom 1.
    double screenScale() const;

    // Current attributes, in the terms the plan layout uses.
    int fontSize() const { return font.height; } // points
    void setFontSize(int points) { font.height = points; }
    double lineWidth() const { return pen.width / 8.0; } // pixels at zoom 1
    void setLineWidth(double w);                         // stored as round(w x 8)
    Colour lineColour() const { return pen.colour; }
    void setLineColour(Colour c) { pen.colour = c; }
    int penStyle() const { return pen.style; }
    void setPenStyle(int style) { pen.style = style; }
    Colour fillColour() const { return brush.colour; }
    void setFillColour(Colour c) { brush.colour = c; }
    // 0 none (hollow), 1 solid, 2 to 7 the six hatch patterns 0 to 5.
    int fillStyle() const;
    void setFillStyle(int style);
    bool wordBreak() const { return (textFlags & kTextWordBreak) != 0; }
    void setWordBreak(bool on);
    TextAlign alignment() const;
    void setAlignment(TextAlign a);
    bool hasOption(EditorOption o) const { return (options & o) != 0; }
    void setOption(EditorOption o, bool on);
};

} // namespace zorel::drawing
