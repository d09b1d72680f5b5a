#pragma once
// The drawing file (plans *.uch, the north arrow rosa.ug). All integers are
// little-endian; text is code page 1251.
//
// Header, 561 bytes:
//   0    1   length of the signature (8; a reader accepts more)
//   1    8   "ZEDEZODA"
//   9   12   zero
//   21   4   int32 page width, internal units
//   25   4   int32 page height, internal units
//   29   4   int32 number of layers (not used when reading)
//   33 528   zero
// Context block, 256 bytes:
//   0   16   pen: style, width (eighths), unused, colour
//   16  12   brush: style, colour, hatch
//   28   4   background colour of the page
//   32   4   background colour of hatches and texts
//   36   4   background mix mode (1 transparent, 2 opaque)
//   40   4   raster operation (13 copy pen)
//   44  60   logical font (5 int32, 8 bytes, 32 bytes face name)
//   104  2   text flags
//   106  4   single zoom (written as 1: the geometry is at zoom 1)
//   110  8   two singles: origin
//   118  4   single scale
//   122  8   two singles: grid steps X, Y
//   130  1   editor option flags
//   131  8   int32 values D, E
//   139 117  not written (the layers block starts at 256); skipped
// Layers block:
//   word 0x8000, int32 number of layers, int32 index of the active layer,
//   then each layer: word 0x4000, int32 number of objects, 39 bytes
//   (visible, second flag, editable, 36 further bytes), each object's record
//   followed by its name field; then the layer's name field.
// Object record (every kind but the group):
//   word 0x2000, word kind, int32 value, 16 bytes bounding rectangle (not
//   used when reading), word n points, word m >= 8n bytes: n points (two
//   int32), m - 8n bytes skipped in steps of 4; int32 raster operation, int32
//   background mode, int32 background colour, brush (3 int32), pen (4 int32);
//   then by kind: text: 60 bytes font, int32 font size (eighths), word
//   flags, int32 t, t bytes; picture: int32 p, p bytes of a BMP file; trace:
//   one group record.
// Group record: word 0x2000, word 0, int32 value, 16 bytes bounding
//   rectangle, the member records (no names), word 0xFFFF.
// Name field: word n, byte n, n bytes (n <= 255).
#include <filesystem>
#include <string>
#include <string_view>

namespace zorel::drawing {
class DrawingEditorModel;
}

namespace zorel::drawing::io {

inline constexpr std::size_t kHeaderSize = 561;
inline constexpr std::size_t kContextBlockSize = 256;

std::string writeDrawing(const DrawingEditorModel& model);

// Reads a drawing file into the model. A wrong signature raises
// UnknownFormatError and changes nothing; a header or context block that ends
// early raises DataReadError and changes nothing. Once the layers block is
// reached the old layers are gone: a reading error then keeps the layers and
// objects read completely, and never half an object.
void readDrawing(std::string_view bytes, DrawingEditorModel& model);

// Whole file into memory; failures raise DrawingFileError naming the file.
std::string readFileBytes(const std::filesystem::path& path);
// Writes a temporary file beside the target, flushes it and renames it over
// the target, so that a failed save leaves the old file in place.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace zorel::drawing::io
