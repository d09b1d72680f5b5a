/*
 * Looks up built-in picture files by name and converts between the picture file format and QImage.
 * Reading checks the magic and the exact length, then wraps the bytes without copying; writing
 * emits the header and then the rows.
 */
#include "app/ui/BuiltinPictures.h"

namespace zorel::app {

namespace {
// Four bytes of magic followed by two 16-bit sizes.
constexpr std::size_t kHeader = 8;
} // namespace

// A linear search in which the first entry of that name wins; an unknown name gives an empty view,
// which imageFromPictureFile rejects.
std::string_view builtinPicture(std::string_view name) {
    for (const auto& [file, bytes] : builtinPictures()) {
        if (file == name) {
            return bytes;
        }
    }
    return {};
}

QImage builtinImage(std::string_view name) {
    return imageFromPictureFile(builtinPicture(name));
}

QImage imageFromPictureFile(std::string_view f) {
    if (f.size() < kHeader || f.substr(0, 4) != "ZPIC") {
        return {};
    }
    auto u16 = [&f](std::size_t at) {
        return static_cast<int>(static_cast<unsigned char>(f[at])) |
               static_cast<int>(static_cast<unsigned char>(f[at + 1])) << 8;
    };
    const int w = u16(4), h = u16(6);
    // The length must match exactly: a 2x3 picture is 8 + 2*3*4 = 32 bytes.
    if (w <= 0 || h <= 0 || f.size() != kHeader + static_cast<std::size_t>(w) * h * 4) {
        return {};
    }
    return QImage(reinterpret_cast<const uchar*>(f.data() + kHeader), w, h, w * 4,
                  QImage::Format_RGBA8888_Premultiplied);
}

QByteArray pictureFile(const QImage& image) {
    const QImage img = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QByteArray f("ZPIC");
    for (int v : {img.width(), img.height()}) {
        f.append(static_cast<char>(v & 0xFF));
        f.append(static_cast<char>((v >> 8) & 0xFF));
    }
    // Rows are copied width*4 bytes at a time, so any padding at the end of a scan line is left
    // out.
    for (int y = 0; y < img.height(); ++y) {
        f.append(reinterpret_cast<const char*>(img.constScanLine(y)), img.width() * 4);
    }
    return f;
}

} // namespace zorel::app
