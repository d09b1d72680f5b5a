/*
 * Converts drawing objects to and from the binary records laid out in DrawingFile.h, for both the
 * drawing file and the clipboard. Writing walks an object: a group writes tag, kind, value,
 * rectangle, its members and an end word; every other kind writes a common part, then its text,
 * picture or trace extras, and a trace nests its sign as a group record. Reading mirrors this
 * through readObjectRecord, readGroupBody and readRecordsUntilEnd, which call each other with a
 * depth counter bounded by kMaxGroupDepth, and each failed check raises DataReadError. Name fields
 * and fonts have their own helpers.
 */
#include "drawing/io/ObjectRecords.h"

#include "common/Cp1251.h"

namespace zorel::drawing::io {

namespace {

// Number of points each fixed-shape kind holds; polylines, polygons and
// traces hold 0 to 4096.
std::size_t fixedPointCount(ObjectKind k) {
    // A result of 0 tells readCommonPart to accept any count and store the points as one vector; a
    // nonzero result is the exact count the record must carry, and those points are set one by
    // one.
    switch (k) {
    case ObjectKind::Line:
    case ObjectKind::Rect:
    case ObjectKind::Circle:
    case ObjectKind::Text:
    case ObjectKind::Pict:
        return 2;
    case ObjectKind::Arc:
    case ObjectKind::Sect:
        return 4;
    default:
        return 0;
    }
}

void writeRect(ByteWriter& w, const IntRect& r) {
    w.i32(r.left);
    w.i32(r.top);
    w.i32(r.right);
    w.i32(r.bottom);
}

// Group records carry no point list, no attributes and no member names; members are written
// recursively through writeObjectRecord, so nested groups and traces nest in the bytes, each group
// closed by the end word.
void writeGroupRecord(ByteWriter& w, const TGroupObject& g) {
    w.u16(kObjectTag);
    w.u16(static_cast<std::uint16_t>(ObjectKind::Group));
    w.i32(g.value());
    writeRect(w, g.boundingRect());
    for (const auto& m : g.members()) {
        writeObjectRecord(w, *m);
    }
    w.u16(kEndOfMembers);
}

void writeCommonPart(ByteWriter& w, const TDrawObject& o) {
    w.u16(kObjectTag);
    w.u16(static_cast<std::uint16_t>(o.kind()));
    w.i32(o.value());
    writeRect(w, o.boundingRect());
    const auto& pts = o.points();
    w.u16(static_cast<std::uint16_t>(pts.size()));
    // The byte length is written as exactly 8 per point, so a written record never has the
    // trailing bytes a reader skips.
    w.u16(static_cast<std::uint16_t>(pts.size() * 8));
    for (const auto& p : pts) {
        w.i32(p.x);
        w.i32(p.y);
    }
    w.i32(o.rasterOp());
    w.i32(o.backgroundMode());
    w.i32(o.backgroundColour());
    w.i32(o.brush().style);
    w.i32(o.brush().colour);
    w.i32(o.brush().hatch);
    w.i32(o.pen().style);
    w.i32(o.pen().width);
    w.i32(o.pen().unused);
    w.i32(o.pen().colour);
}

// After tag and kind of a group: value, bounding scratch and the members.
std::unique_ptr<TGroupObject> readGroupBody(ByteReader& r, int depth) {
    // The depth check comes before anything is built, so a file of deeply nested groups fails with
    // DataReadError instead of recursing without bound.
    if (depth >= kMaxGroupDepth) {
        throw DataReadError();
    }
    auto g = std::make_unique<TGroupObject>();
    g->setValue(r.i32());
    r.skip(16);
    // Members go one level deeper; readRecordsUntilEnd also consumes the closing 0xFFFF word.
    for (auto& m : readRecordsUntilEnd(r, depth + 1)) {
        g->add(std::move(m));
    }
    return g;
}

void readCommonPart(ByteReader& r, TDrawObject& o) {
    o.setValue(r.i32());
    r.skip(16);
    std::size_t n = r.u16();
    std::size_t m = r.u16();
    std::size_t fixed = fixedPointCount(o.kind());
    // All counts are checked before any point is read: a line with n = 2 and m = 20 passes and 4
    // extra bytes are skipped; m = 12 fails because two points need 16; a line with 3 points fails
    // the fixed-count test.
    if (m < 8 * n || n > kMaxPoints || (fixed != 0 && n != fixed)) {
        throw DataReadError();
    }
    // Asking for all m bytes up front makes a truncated point list fail before the object is
    // touched.
    r.need(m);
    if (fixed != 0) {
        for (std::size_t i = 0; i < n; ++i) {
            IntPoint p;
            p.x = r.i32();
            p.y = r.i32();
            o.setPoint(i, p);
        }
    } else {
        std::vector<IntPoint> pts(n);
        for (auto& p : pts) {
            p.x = r.i32();
            p.y = r.i32();
        }
        // Kinds with a variable count (fixedPointCount 0) receive their points in one call.
        static_cast<TPolyLineObject&>(o).setPoints(std::move(pts));
    }
    // The bytes beyond the points are skipped in steps of 4 bytes.
    for (std::size_t done = 8 * n; done < m; done += 4) {
        r.skip(4);
    }
    o.setRasterOp(r.i32());
    o.setBackgroundMode(r.i32());
    o.setBackgroundColour(r.i32());
    LogBrush b;
    b.style = r.i32();
    b.colour = r.i32();
    b.hatch = r.i32();
    o.setBrush(b);
    LogPen p;
    p.style = r.i32();
    p.width = r.i32();
    p.unused = r.i32();
    p.colour = r.i32();
    o.setPen(p);
}

} // namespace

void writeLogFont(ByteWriter& w, const LogFont& f) {
    w.i32(f.height);
    w.i32(f.width);
    w.i32(f.escapement);
    w.i32(f.orientation);
    w.i32(f.weight);
    for (std::uint8_t b : {f.italic, f.underline, f.strikeOut, f.charSet, f.outPrecision,
                           f.clipPrecision, f.quality, f.pitchAndFamily}) {
        w.u8(b);
    }
    w.bytes(std::string_view(f.faceName.data(), f.faceName.size()));
}

LogFont readLogFont(ByteReader& r) {
    LogFont f;
    f.height = r.i32();
    f.width = r.i32();
    f.escapement = r.i32();
    f.orientation = r.i32();
    f.weight = r.i32();
    f.italic = r.u8();
    f.underline = r.u8();
    f.strikeOut = r.u8();
    f.charSet = r.u8();
    f.outPrecision = r.u8();
    f.clipPrecision = r.u8();
    f.quality = r.u8();
    f.pitchAndFamily = r.u8();
    auto face = r.bytes(32);
    std::copy(face.begin(), face.end(), f.faceName.begin());
    return f;
}

void writeObjectRecord(ByteWriter& w, const TUGObject& o) {
    if (o.kind() == ObjectKind::Group) {
        writeGroupRecord(w, static_cast<const TGroupObject&>(o));
        return;
    }
    const auto& d = static_cast<const TDrawObject&>(o);
    writeCommonPart(w, d);
    // Only text, picture and trace records continue after the common part; the other kinds end
    // with the pen.
    switch (o.kind()) {
    case ObjectKind::Text: {
        const auto& t = static_cast<const TTextObject&>(o);
        writeLogFont(w, t.font());
        w.i32(t.fontSize());
        w.u16(t.textFlags());
        // Text is stored in code page 1251, one byte per character, and its length is counted in
        // those bytes.
        std::string bytes = utf8ToCp1251(t.text());
        w.i32(static_cast<std::int32_t>(bytes.size()));
        w.bytes(bytes);
        break;
    }
    case ObjectKind::Pict: {
        const auto& bmp = static_cast<const TPictObject&>(o).bitmap();
        w.i32(static_cast<std::int32_t>(bmp.size()));
        w.bytes(bmp);
        break;
    }
    case ObjectKind::Trace:
        // A trace's sign follows as a complete group record right after the trace's own fields.
        writeGroupRecord(w, static_cast<const TTraceObject&>(o).sign());
        break;
    default:
        break;
    }
}

void appendObjectRecord(std::string& out, const TUGObject& o) {
    ByteWriter w(out);
    writeObjectRecord(w, o);
}

// Clipboard data is a run of object records closed by this word, read back by
// readClipboardRecords.
void appendEndOfRecords(std::string& out) {
    ByteWriter(out).u16(kEndOfMembers);
}

std::unique_ptr<TUGObject> readObjectRecord(ByteReader& r, int depth) {
    if (r.u16() != kObjectTag) {
        throw DataReadError();
    }
    std::uint16_t kindValue = r.u16();
    if (!isObjectKind(kindValue)) {
        throw DataReadError();
    }
    auto kind = static_cast<ObjectKind>(kindValue);
    if (kind == ObjectKind::Group) {
        return readGroupBody(r, depth);
    }
    // The object is owned by obj until it is returned, so any DataReadError below discards it
    // instead of leaving a partly filled object.
    auto obj = createObject(kind);
    auto& d = static_cast<TDrawObject&>(*obj);
    readCommonPart(r, d);
    switch (kind) {
    case ObjectKind::Text: {
        auto& t = static_cast<TTextObject&>(d);
        t.setFont(readLogFont(r));
        t.setFontSize(r.i32()); // the font height follows: round(size x 0.125)
        t.setTextFlags(r.u16());
        std::int32_t len = r.i32();
        // A negative length is refused before the cast, which would otherwise turn it into a huge
        // size.
        if (len < 0) {
            throw DataReadError();
        }
        t.setText(cp1251ToUtf8(r.bytes(static_cast<std::size_t>(len))));
        break;
    }
    case ObjectKind::Pict: {
        std::int32_t len = r.i32();
        if (len < 0) {
            throw DataReadError();
        }
        auto bmp = r.bytes(static_cast<std::size_t>(len));
        // Bitmap bytes are kept only after the header check in looksLikeBmp passes.
        if (!looksLikeBmp(bmp)) {
            throw DataReadError();
        }
        static_cast<TPictObject&>(d).setBitmap(std::string(bmp));
        break;
    }
    case ObjectKind::Trace: {
        // The sign must begin with tag 0x2000 and kind Group; readGroupBody then reads the rest at
        // the trace's own depth.
        if (r.u16() != kObjectTag || r.u16() != static_cast<std::uint16_t>(ObjectKind::Group)) {
            throw DataReadError();
        }
        static_cast<TTraceObject&>(d).setSign(readGroupBody(r, depth));
        break;
    }
    default:
        break;
    }
    return obj;
}

std::vector<std::unique_ptr<TUGObject>> readRecordsUntilEnd(ByteReader& r, int depth) {
    std::vector<std::unique_ptr<TUGObject>> out;
    // Peeking leaves the end word for the read after the loop; any other word starts a record,
    // which readObjectRecord checks.
    while (r.peekU16() != kEndOfMembers) {
        out.push_back(readObjectRecord(r, depth));
    }
    r.u16();
    return out;
}

std::vector<std::unique_ptr<TUGObject>> readClipboardRecords(std::string_view bytes) {
    ByteReader r(bytes);
    // Clipboard objects start at depth 0, like the top-level objects of a layer.
    return readRecordsUntilEnd(r, 0);
}

void writeNameField(ByteWriter& w, const std::string& utf8) {
    std::string bytes = utf8ToCp1251(utf8);
    // Longer names are cut to 255 bytes so the count fits the single length byte.
    if (bytes.size() > 255) {
        bytes.resize(255);
    }
    w.u16(static_cast<std::uint16_t>(bytes.size()));
    w.u8(static_cast<std::uint8_t>(bytes.size()));
    w.bytes(bytes);
}

std::string readNameField(ByteReader& r) {
    std::uint16_t n = r.u16();
    std::uint8_t n2 = r.u8();
    // The word copy and the byte copy of the length must agree and be at most 255; otherwise the
    // field is rejected.
    if (n > 255 || n2 != n) {
        throw DataReadError();
    }
    return cp1251ToUtf8(r.bytes(n));
}

bool looksLikeBmp(std::string_view b) {
    // Reads a little-endian 32-bit value at a byte offset; the size check below keeps the offsets
    // used within the bytes.
    auto u32 = [&](std::size_t at) {
        auto p = reinterpret_cast<const unsigned char*>(b.data() + at);
        return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
    };
    // File header (14 bytes), then an information header of at least 12 bytes.
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') {
        return false;
    }
    std::uint32_t pixelsAt = u32(10);
    std::uint32_t infoSize = u32(14);
    // For a 1000-byte file with a 40-byte information header the test needs 40 <= 986 and a pixel
    // offset <= 1000; the size check above keeps b.size() - 14 from wrapping.
    return infoSize >= 12 && infoSize <= b.size() - 14 && pixelsAt <= b.size();
}

} // namespace zorel::drawing::io
