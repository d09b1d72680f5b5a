#pragma once
// The program's fixed pictures, built into it from app/ui/pictures: the
// splash picture ("splash.rgba") and the glyphs of the button bar side by
// side ("bar-glyphs.rgba"). They are drawn by the program's own painting code
// once, by zorel-pictures (scripts/make-pictures.sh): drawing them at
// start-up would load three more fonts before the main window shows, and a
// compressed picture would bring in the image readers.
//
// File format: "ZPIC", width and height as 16-bit little-endian numbers, then
// the pixels row by row, four bytes each: red, green, blue, alpha
// (premultiplied).
#include <QImage>

#include <string_view>
#include <utility>
#include <vector>

namespace zorel::app {

// The built-in picture files: name and bytes.
const std::vector<std::pair<std::string_view, std::string_view>>& builtinPictures();

// The bytes of a built-in picture file; empty when there is none of that
// name.
std::string_view builtinPicture(std::string_view name);

// The image of a picture file (null when the file is malformed). The image
// shares the bytes, which must outlive it.
QImage imageFromPictureFile(std::string_view file);

// A built-in picture as an image (null when there is none).
QImage builtinImage(std::string_view name);

// The file of an image in that format.
QByteArray pictureFile(const QImage& image);

} // namespace zorel::app
