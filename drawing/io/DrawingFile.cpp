/*
 * Reads and writes the drawing file. Its layout is a length-prefixed signature, a header of
 * kHeaderSize bytes with the page size, a context block of kContextBlockSize bytes, and then a
 * layers section. The layers section holds a tag, a count and the active index, then each layer's
 * flags and extra bytes, its objects each followed by a name, and finally the layer's own name.
 * writeDrawing and readDrawing convert between the model and these bytes in memory. readFileBytes
 * and writeFileAtomically move the bytes to and from disk; the write goes to a temporary file that
 * is renamed over the target.
 */
#include "drawing/io/DrawingFile.h"

#include "drawing/DrawingEditorModel.h"
#include "drawing/io/ObjectRecords.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace zorel::drawing::io {

namespace {

constexpr std::string_view kSignature = "ZEDEZODA";

// Writes the fields in the order readContext reads them, then pads with zeros up to the fixed
// block size.
void writeContext(ByteWriter& w, const TZedezodaContext& c) {
    std::size_t start = w.size();
    w.i32(c.pen.style);
    w.i32(c.pen.width);
    // This word is written as 0 and skipped when read.
    w.i32(0);
    w.i32(c.pen.colour);
    w.i32(c.brush.style);
    w.i32(c.brush.colour);
    w.i32(c.brush.hatch);
    w.i32(c.backgroundColour);
    w.i32(c.drawBackgroundColour);
    w.i32(c.backgroundMode);
    w.i32(c.rasterOp);
    writeLogFont(w, c.font);
    w.u16(c.textFlags);
    // The zoom is always stored as 1.
    w.f32(1.0f);
    w.f32(c.originX);
    w.f32(c.originY);
    w.f32(c.scale);
    w.f32(c.gridStepX);
    w.f32(c.gridStepY);
    w.u8(c.options);
    w.i32(c.valueD);
    w.i32(c.valueE);
    w.zeros(kContextBlockSize - (w.size() - start));
}

// Reads the fields the context block holds into c (edit mode and units are
// not in the file and stay as they are).
void readContext(ByteReader& r, TZedezodaContext& c) {
    c.pen.style = r.i32();
    c.pen.width = r.i32();
    r.i32();
    c.pen.colour = r.i32();
    c.brush.style = r.i32();
    c.brush.colour = r.i32();
    c.brush.hatch = r.i32();
    c.backgroundColour = r.i32();
    c.drawBackgroundColour = r.i32();
    c.backgroundMode = r.i32();
    c.rasterOp = r.i32();
    c.font = readLogFont(r);
    c.textFlags = r.u16();
    r.f32(); // zoom: a loaded drawing is shown at zoom 1
    c.originX = r.f32();
    c.originY = r.f32();
    c.scale = r.f32();
    c.gridStepX = r.f32();
    c.gridStepY = r.f32();
    c.options = r.u8();
    c.valueD = r.i32();
    c.valueE = r.i32();
    // Skips the padding. 139 counts the bytes of the fields read above, so adding a field means
    // changing both this number and writeContext.
    r.skip(kContextBlockSize - 139);
}

void writeLayer(ByteWriter& w, const TLayer& l) {
    w.u16(kLayerTag);
    w.i32(static_cast<std::int32_t>(l.size()));
    w.u8(l.visible() ? 1 : 0);
    w.u8(l.secondFlag() ? 1 : 0);
    w.u8(l.editable() ? 1 : 0);
    // The reader takes exactly 36 extra bytes after the three flags, so extra() must be that long
    // for the file to read back.
    w.bytes(std::string_view(reinterpret_cast<const char*>(l.extra().data()), l.extra().size()));
    for (const auto& o : l.objects()) {
        writeObjectRecord(w, *o);
        writeNameField(w, o->name());
    }
    writeNameField(w, l.name());
}

// Smallest sizes, used to refuse counts that cannot fit the bytes left.
constexpr std::size_t kMinObjectBytes = 2 + 2 + 4 + 16 + 2 + 3; // empty group + name
// kMinObjectBytes is 29 and kMinLayerBytes is 48. For example, 2900 bytes left allow at most 100
// objects.
constexpr std::size_t kMinLayerBytes = 2 + 4 + 39 + 3;

void readLayer(ByteReader& r, TLayers& layers, TLayer& layer) {
    if (r.u16() != kLayerTag) {
        throw DataReadError();
    }
    std::int32_t count = r.i32();
    // Checking the count against the bytes left means a corrupt count fails here instead of
    // driving a long loop of reads.
    if (count < 0 || static_cast<std::size_t>(count) > r.left() / kMinObjectBytes) {
        throw DataReadError();
    }
    auto attrs = r.bytes(39);
    layer.setVisible(attrs[0] != 0);
    layer.setSecondFlag(attrs[1] != 0);
    layer.setEditable(attrs[2] != 0);
    std::copy(attrs.begin() + 3, attrs.end(), layer.extra().begin());
    for (std::int32_t i = 0; i < count; ++i) {
        // Objects at layer level start at group depth 0.
        auto obj = readObjectRecord(r, 0);
        std::string name = readNameField(r);
        layers.append(layer, std::move(obj), std::move(name));
    }
    std::string name = readNameField(r);
    // The layer's name comes after its objects.
    layers.renameLayer(layer, name);
}

} // namespace

std::string writeDrawing(const DrawingEditorModel& model) {
    std::string out;
    ByteWriter w(out);
    w.u8(static_cast<std::uint8_t>(kSignature.size()));
    w.bytes(kSignature);
    // Bytes 9 to 20 are zero. The reader skips 21 bytes, which is 1 + 8 + 12, and then reads the
    // page width and height.
    w.zeros(12);
    w.i32(model.pageWidth());
    w.i32(model.pageHeight());
    w.i32(model.layers().count());
    // The layer count in the header is not read back; readDrawing skips it and uses the count in
    // the layers section.
    w.zeros(kHeaderSize - w.size());
    writeContext(w, model.context());
    const TLayers& layers = model.layers();
    w.u16(kLayersTag);
    w.i32(layers.count());
    // A drawing with no active layer stores index 0.
    w.i32(layers.activeIndex() < 0 ? 0 : layers.activeIndex());
    for (int i = 0; i < layers.count(); ++i) {
        writeLayer(w, layers.layer(i));
    }
    return out;
}

void readDrawing(std::string_view bytes, DrawingEditorModel& model) {
    // Signature: byte 0 is a length, the text after it must start with it.
    auto len = bytes.empty() ? 0u : static_cast<unsigned char>(bytes[0]);
    if (len < kSignature.size() || bytes.size() < 1 + kSignature.size() ||
        bytes.substr(1, kSignature.size()) != kSignature) {
        throw UnknownFormatError();
    }
    ByteReader r(bytes);
    r.skip(21);
    std::int32_t width = r.i32();
    std::int32_t height = r.i32();
    r.skip(kHeaderSize - 29);
    // Works on a copy, so fields the file lacks keep their values. A file too short for the header
    // and context throws before the model changes.
    TZedezodaContext context = model.context();
    readContext(r, context);

    // Header and context are complete: from here on the drawing changes.
    model.setZoom(1);
    model.setPageSize(width, height);
    model.context() = context;
    // The model stays marked modified if a later throw leaves it with only some of its layers. The
    // flag is cleared only when the whole read succeeds.
    model.setModified(true);

    TLayers& layers = model.layers();
    layers.clear();
    if (r.u16() != kLayersTag) {
        throw DataReadError();
    }
    std::int32_t count = r.i32();
    std::int32_t active = r.i32();
    if (count < 0 || static_cast<std::size_t>(count) > r.left() / kMinLayerBytes) {
        throw DataReadError();
    }
    for (std::int32_t i = 0; i < count; ++i) {
        TLayer& layer = layers.addLayer();
        // Each layer is made active while it is read; the stored active index replaces this once
        // all layers are read.
        layers.setActiveIndex(layers.count() - 1);
        readLayer(r, layers, layer);
    }
    // When there are layers, the stored index must name one of them: for example, a count of 3
    // allows 0 to 2.
    if (count > 0 && (active < 0 || active >= count)) {
        throw DataReadError();
    }
    layers.setActiveIndex(active);
    model.setModified(false);
}

std::string readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw DrawingFileError("Cannot open file \"" + path.string() + "\"");
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // bad() is tested, not fail(), because reading up to end of file sets failbit.
    if (in.bad()) {
        throw DrawingFileError("Cannot read file \"" + path.string() + "\"");
    }
    return bytes;
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    auto fail = [&](const std::string& what) {
        return DrawingFileError("Cannot write file \"" + path.string() + "\": " + what);
    };
    // The temporary file is created in the target's directory, so the rename stays on one file
    // system.
    std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
    std::string tmpName(1, '.');
    // For "a.zed" the template is ".a.zed.XXXXXX". mkstemp replaces the X characters in place,
    // which is why it is given tmpl.data().
    tmpName.append(path.filename().string()).append(".XXXXXX");
    std::string tmpl = (dir / tmpName).string();
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        throw fail(std::strerror(errno));
    }
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        // A write interrupted by a signal is tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // On failure the temporary file is removed, so no partial file is left behind.
        if (n <= 0) {
            int e = errno;
            ::close(fd);
            ::unlink(tmpl.c_str());
            throw fail(std::strerror(e));
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // mkstemp creates the file readable by its owner only: keep the mode of
    // the file being replaced, or the usual mode of a new file.
    struct stat st {};
    ::fchmod(fd, ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    // fsync runs before the rename so the contents are on disk before the name points to them. An
    // error from close counts as a failure too.
    int syncErr = ::fsync(fd) != 0 ? errno : 0;
    int closeErr = ::close(fd) != 0 ? errno : 0;
    if (syncErr != 0 || closeErr != 0) {
        ::unlink(tmpl.c_str());
        throw fail(std::strerror(syncErr != 0 ? syncErr : closeErr));
    }
    // rename replaces any existing file in one step, so readers see either the old file or the new
    // one.
    if (::rename(tmpl.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(tmpl.c_str());
        throw fail(std::strerror(e));
    }
}

} // namespace zorel::drawing::io
