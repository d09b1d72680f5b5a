// The drawing file: byte-exact round trips of every kind, the reader's edge
// cases, and the message of each malformed input.
#include "../data/TempDir.h"
#include "DrawingFixtures.h"
#include "drawing/DrawingErrors.h"
#include "drawing/NorthArrow.h"
#include "drawing/io/ByteStream.h"
#include "drawing/io/DrawingFile.h"
#include "drawing/io/ObjectRecords.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

using namespace zorel::drawing;
namespace fs = std::filesystem;

namespace {

// Reference bytes for most tests: the shared fixture saved once, then patched at known offsets or
// cut short.
std::string everyKindBytes() {
    DrawingEditorModel m;
    fixtures::fillEveryKind(m);
    return m.saveToBytes();
}

// Offset of the layers block in a file.
constexpr std::size_t kLayersAt = io::kHeaderSize + io::kContextBlockSize;

// A file of one layer holding the given object records (each followed by the
// name "X").
std::string fileWithRecords(const std::string& records, std::int32_t objects) {
    // Takes the header and context from an empty drawing, then writes the layers block by hand. It
    // writes tag 0x8000, one layer, active index 0, tag 0x4000 and the object count, then three
    // bytes of 1 and 36 zeros, the 39 bytes of the layout test. The count is written as given, so
    // tests can make it disagree with the records.
    DrawingEditorModel empty;
    std::string head = empty.saveToBytes().substr(0, kLayersAt);
    std::string out = head;
    io::ByteWriter w(out);
    w.u16(0x8000);
    w.i32(1);
    w.i32(0);
    w.u16(0x4000);
    w.i32(objects);
    w.u8(1);
    w.u8(1);
    w.u8(1);
    w.zeros(36);
    w.bytes(records);
    w.u16(1);
    w.u8(1);
    w.bytes("L");
    return out;
}

// A polyline record with n points and m data bytes; the name field "P".
std::string polylineRecord(std::uint16_t n, std::uint16_t m) {
    // Writes tag 0x2000, kind 0x0010, value 7, 16 zero bytes, n and m, n points of (10i, 20i), m -
    // 8n padding bytes and ten integers. m counts the point bytes plus the padding. The
    // subtraction is unsigned, so callers pass an m of at least 8n.
    std::string out;
    io::ByteWriter w(out);
    w.u16(0x2000);
    w.u16(0x0010);
    w.i32(7);
    w.zeros(16);
    w.u16(n);
    w.u16(m);
    for (int i = 0; i < n; ++i) {
        w.i32(10 * i);
        w.i32(20 * i);
    }
    w.zeros(m - 8u * n);
    for (int i = 0; i < 10; ++i) {
        w.i32(i == 0 ? 13 : i == 1 ? 1 : 0);
    }
    w.u16(1);
    w.u8(1);
    w.bytes("P");
    return out;
}

std::string sourceDir() {
    // Regression files are looked up under ZOREL_SOURCE_DIR, or under the current directory when
    // that variable is unset.
    const char* d = std::getenv("ZOREL_SOURCE_DIR");
    return d ? d : ".";
}

} // namespace

TEST(DrawingFile, EveryKindRoundTripsByteForByte) {
    std::string first = everyKindBytes();
    DrawingEditorModel loaded;
    loaded.loadFromBytes(first);
    // Loading and saving again reproduces every byte, and a freshly loaded drawing counts as
    // unmodified.
    EXPECT_EQ(loaded.saveToBytes(), first);
    EXPECT_FALSE(loaded.modified());

    // What came back: names, Cyrillic texts, the group inside a group, the
    // trace's sign, the picture and the second layer's settings.
    const auto& layers = loaded.layers();
    ASSERT_EQ(layers.count(), 2);
    EXPECT_EQ(layers.layer(0).name(), "Основной");
    EXPECT_EQ(layers.layer(1).name(), "Слой границ");
    EXPECT_EQ(layers.layer(1).extra()[5], 0x5A);
    auto* border = loaded.findObject("Граница участка");
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->kind(), ObjectKind::Line);
    auto* text = static_cast<const TTextObject*>(loaded.findObject("Text1"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Проверил: Иванов И.И.");
    EXPECT_EQ(text->font().height, 12);
    auto* trace = static_cast<const TTraceObject*>(loaded.findObject("VOVozi1"));
    ASSERT_NE(trace, nullptr);
    EXPECT_EQ(trace->points().size(), 3u);
    EXPECT_EQ(trace->sign().members().size(), 1u);
    auto* pict = static_cast<const TPictObject*>(loaded.findObject("Pict1"));
    ASSERT_NE(pict, nullptr);
    EXPECT_EQ(pict->bitmap(), fixtures::tinyBmp());
    auto* outer = static_cast<const TGroupObject*>(loaded.findObject("Fig1"));
    ASSERT_NE(outer, nullptr);
    auto& inner = static_cast<const TGroupObject&>(*outer->members()[0]);
    EXPECT_EQ(static_cast<const TTextObject&>(*inner.members()[0]).text(), "Ёлка");
    EXPECT_EQ(static_cast<const TTextObject&>(*inner.members()[1]).text(), "№ 5");
}

TEST(DrawingFile, EmptyDrawingAndHeaderLayout) {
    DrawingEditorModel m;
    std::string bytes = m.saveToBytes();
    // Header, context block, layers tag and count, active index, one layer.
    ASSERT_EQ(bytes.size(), kLayersAt + 2 + 4 + 4 + 2 + 4 + 39 + 3 + 7);
    // The first byte is the length of the signature that follows it.
    EXPECT_EQ(bytes[0], 8);
    EXPECT_EQ(bytes.substr(1, 8), "ZEDEZODA");
    // At offset 21 the header holds the page width and height.
    io::ByteReader r(std::string_view(bytes).substr(21));
    EXPECT_EQ(r.i32(), 794);  // 210 mm
    EXPECT_EQ(r.i32(), 1123); // 297 mm
    EXPECT_EQ(r.i32(), 1);
    DrawingEditorModel back;
    back.addLine({1, 1}, {2, 2});
    // Loading replaces what was there: the line added before is gone, and the output matches the
    // empty drawing.
    back.loadFromBytes(bytes);
    EXPECT_EQ(back.layers().objectCount(), 0u);
    EXPECT_EQ(back.saveToBytes(), bytes);
}

TEST(DrawingFile, ContextSurvivesAndLoadingShowsZoomOne) {
    DrawingEditorModel m;
    m.context().setLineColour(0x112233);
    m.context().gridStepX = 4.0f;
    m.context().options = doImmediatlyRedraw;
    m.context().valueD = 77;
    m.setZoom(4);
    std::string bytes = m.saveToBytes();
    m.setZoom(1);
    EXPECT_EQ(m.saveToBytes(), bytes); // the file does not depend on the zoom
    DrawingEditorModel back;
    back.setZoom(3);
    // Loading sets the zoom to 1 whatever it was before, while the context fields all come back
    // from the file.
    back.loadFromBytes(bytes);
    EXPECT_DOUBLE_EQ(back.zoom(), 1.0);
    EXPECT_EQ(back.context().pen.colour, 0x112233);
    EXPECT_EQ(back.context().gridStepX, 4.0f);
    EXPECT_EQ(back.context().options, doImmediatlyRedraw);
    EXPECT_EQ(back.context().valueD, 77);
}

TEST(DrawingFile, SignatureLengthAboveEightLoads) {
    std::string bytes = everyKindBytes();
    // With the signature length patched, a longer value of 20 still loads, while 7 gives
    // UnknownFormatError.
    bytes[0] = 20;
    DrawingEditorModel m;
    m.loadFromBytes(bytes);
    EXPECT_EQ(m.layers().count(), 2);
    bytes[0] = 7;
    EXPECT_THROW(m.loadFromBytes(bytes), UnknownFormatError);
}

TEST(DrawingFile, ExtraDataBytesOfAPolylineAreSkipped) {
    DrawingEditorModel m;
    // m = 3 * 8 + 12 = 36, so the 12 bytes after the three points are skipped; the third point is
    // (10 * 2, 20 * 2) = (20, 40).
    m.loadFromBytes(fileWithRecords(polylineRecord(3, 3 * 8 + 12), 1));
    ASSERT_EQ(m.layers().objectCount(), 1u);
    const auto& p = m.layers().layer(0).object(0);
    EXPECT_EQ(p.kind(), ObjectKind::PolyLine);
    EXPECT_EQ(p.name(), "P");
    ASSERT_EQ(p.points().size(), 3u);
    EXPECT_EQ(p.points()[2], (IntPoint{20, 40}));
    EXPECT_EQ(p.value(), 7);
}

// Each malformed input and the message it gives.
TEST(DrawingFile, MalformedInputsGiveTheirMessages) {
    const std::string good = everyKindBytes();
    const std::string unknown = "Unknown file format";
    const std::string dataError = "Data reading error";
    struct Row {
        const char* what;
        std::string bytes;
        std::string message;
    };
    // Overwrites bytes in place at the offset, keeping the file length.
    auto patched = [&](std::size_t at, std::string with) {
        std::string b = good;
        b.replace(at, with.size(), with);
        return b;
    };
    // Offsets from kLayersAt: +2 layer count, +6 active index, +10 layer tag, +12 object count.
    // The first object's tag is at +55 = 10 + 2 + 4 + 39, its kind at +57, and its n and m at +79
    // = 55 + 2 + 2 + 4 + 16. That object is a two-point line of 84 bytes, so +55 + 84 + 2 hits the
    // second length of its name. Integers are little-endian, so n = 2 with m = 15 is the
    // m-below-8n case.
    const Row rows[] = {
        {"empty file", "", unknown},
        {"other signature", patched(1, "ZEDEZODX"), unknown},
        {"short signature", std::string("\x08ZEDEZ", 6), unknown},
        {"header cut short", good.substr(0, 300), dataError},
        {"context cut short", good.substr(0, io::kHeaderSize + 100), dataError},
        {"wrong layers tag", patched(kLayersAt, std::string("\x00\x81", 2)), dataError},
        {"negative layer count", patched(kLayersAt + 2, "\xFF\xFF\xFF\xFF"), dataError},
        {"layer count beyond the bytes", patched(kLayersAt + 2, std::string("\x00\x00\x00\x40", 4)),
         dataError},
        {"active layer out of range", patched(kLayersAt + 6, std::string("\x09\x00", 2)),
         dataError},
        {"wrong layer tag", patched(kLayersAt + 10, std::string("\x00\x41", 2)), dataError},
        {"object count beyond the bytes", patched(kLayersAt + 12, "\xFF\xFF\xFF\x0F"), dataError},
        {"wrong object tag", patched(kLayersAt + 55, std::string("\x01\x20", 2)), dataError},
        {"unknown kind", patched(kLayersAt + 57, std::string("\x03\x00", 2)), dataError},
        {"line with three points", patched(kLayersAt + 79, std::string("\x03\x00\x18\x00", 4)),
         dataError},
        {"m smaller than 8n", patched(kLayersAt + 79, std::string("\x02\x00\x0F\x00", 4)),
         dataError},
        {"ends inside an object", good.substr(0, kLayersAt + 90), dataError},
        {"polyline of 4097 points", fileWithRecords(polylineRecord(4097, 4097 * 8), 1), dataError},
        {"name lengths differ", patched(kLayersAt + 55 + 84 + 2, "\x10"), dataError},
    };
    // Each row has to throw a DrawingFileError with exactly its message; a load without error
    // counts as a failure.
    for (const auto& r : rows) {
        DrawingEditorModel m;
        try {
            m.loadFromBytes(r.bytes);
            ADD_FAILURE() << r.what << ": loaded";
        } catch (const DrawingFileError& e) {
            EXPECT_EQ(e.what(), r.message) << r.what;
        }
    }
}

TEST(DrawingFile, EveryTruncationFailsCleanly) {
    const std::string good = everyKindBytes();
    // Every proper prefix, the empty one included, must throw, and whatever the model kept must
    // still save into bytes that load.
    for (std::size_t n = 0; n < good.size(); ++n) {
        DrawingEditorModel m;
        EXPECT_THROW(m.loadFromBytes(good.substr(0, n)), DrawingFileError) << n;
        // Whatever stayed is whole and saves again.
        DrawingEditorModel again;
        again.loadFromBytes(m.saveToBytes());
    }
}

TEST(DrawingFile, WrongSignatureChangesNothing) {
    DrawingEditorModel m;
    m.addLine({0, 0}, {1, 1});
    m.setZoom(4);
    std::string before = m.saveToBytes();
    // A wrong signature leaves the objects and the zoom as they were.
    EXPECT_THROW(m.loadFromBytes("not a drawing at all"), UnknownFormatError);
    EXPECT_EQ(m.saveToBytes(), before);
    EXPECT_DOUBLE_EQ(m.zoom(), 4.0);
    // A cut at 400 bytes fails with DataReadError and still leaves the drawing unchanged, unlike
    // an error among the objects in the next test.
    EXPECT_THROW(m.loadFromBytes(before.substr(0, 400)), DataReadError);
    EXPECT_EQ(m.saveToBytes(), before);
}

TEST(DrawingFile, AReadingErrorKeepsTheObjectsReadBefore) {
    DrawingEditorModel src;
    src.addLine({0, 0}, {1, 1});
    src.addLine({0, 0}, {2, 2});
    src.addLine({0, 0}, {3, 3});
    std::string bytes = src.saveToBytes();
    // Break the kind of the third line: the first two stay, whole.
    std::size_t record = 2 + 2 + 4 + 16 + 2 + 2 + 16 + 40;
    // Each line is followed by an 8-byte name field (two lengths and five letters, as in Line2),
    // so records advance by 92. The third record begins at kLayersAt + 55 + 184, and +2 is the low
    // byte of its kind.
    std::size_t third = kLayersAt + 10 + 2 + 4 + 39 + 2 * (record + 8);
    bytes[third + 2] = 0x03;
    DrawingEditorModel m;
    EXPECT_THROW(m.loadFromBytes(bytes), DataReadError);
    ASSERT_EQ(m.layers().count(), 1);
    ASSERT_EQ(m.layers().objectCount(), 2u);
    EXPECT_EQ(m.layers().layer(0).object(1).name(), "Line2");
    // A partial load counts as a change, so the drawing is marked modified.
    EXPECT_TRUE(m.modified());
}

TEST(DrawingFile, DeeplyNestedGroupsAreRefused) {
    auto build = [](int depth) {
        // Each level writes a group header with kind 0 and no points. Then depth 0xFFFF marks
        // close the groups, and a single name follows.
        std::string rec;
        io::ByteWriter w(rec);
        for (int i = 0; i < depth; ++i) {
            w.u16(0x2000);
            w.u16(0);
            w.i32(0);
            w.zeros(16);
        }
        for (int i = 0; i < depth; ++i) {
            w.u16(0xFFFF);
        }
        w.u16(1);
        w.u8(1);
        w.bytes("G");
        return fileWithRecords(rec, 1);
    };
    DrawingEditorModel m;
    // Exactly kMaxGroupDepth levels load as one object; one level more, or 100000, fails with
    // DataReadError.
    m.loadFromBytes(build(kMaxGroupDepth));
    EXPECT_EQ(m.layers().objectCount(), 1u);
    EXPECT_THROW(m.loadFromBytes(build(kMaxGroupDepth + 1)), DataReadError);
    EXPECT_THROW(m.loadFromBytes(build(100000)), DataReadError);

    // The editor does not nest one level deeper than it can read back.
    m.loadFromBytes(build(kMaxGroupDepth));
    m.addLine({0, 0}, {1, 1});
    m.selectAll();
    // Grouping the deepest group with a line would need one level more than the reader accepts.
    // The count therefore stays at 2, and the result loads back with the same count.
    m.groupSelection();
    EXPECT_EQ(m.layers().objectCount(), 2u);
    DrawingEditorModel back;
    back.loadFromBytes(m.saveToBytes());
    EXPECT_EQ(back.layers().objectCount(), 2u);
}

TEST(DrawingFile, SaveReplacesTheFileAtomically) {
    TempDir tmp;
    const fs::path dir = tmp.path;
    DrawingEditorModel m;
    m.addLine({0, 0}, {1, 1});
    m.saveToFile(dir / "plan.uch");
    m.addLine({0, 0}, {2, 2});
    EXPECT_TRUE(m.modified());
    m.saveToFile(dir / "plan.uch");
    EXPECT_FALSE(m.modified());
    // After the second save only plan.uch is in the directory, so no temporary file is left
    // behind, and the save cleared the modified flag.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    DrawingEditorModel back;
    back.loadFromFile(dir / "plan.uch");
    EXPECT_EQ(back.layers().objectCount(), 2u);
    // A directory that does not exist: the error names the file.
    EXPECT_THROW(m.saveToFile(dir / "missing" / "plan.uch"), DrawingFileError);
    // Loading a file that does not exist throws DrawingFileError too.
    EXPECT_THROW(back.loadFromFile(dir / "none.uch"), DrawingFileError);
}

TEST(DrawingFile, NorthArrowIsADrawingOfAboutTwentyMillimetres) {
    DrawingEditorModel m;
    m.loadFromBytes(northArrowFileBytes());
    ASSERT_GT(m.layers().objectCount(), 3u);
    // The box starts from the first object's bounds and grows by uniting each object's bounds.
    IntRect box = m.layers().layer(0).object(0).boundingRect();
    bool hasNorth = false;
    for (const auto& o : m.layers().layer(0).objects()) {
        box = unite(box, o->boundingRect());
        if (o->kind() == ObjectKind::Text) {
            // Each text overwrites hasNorth, so the result is that of the last text in the layer.
            hasNorth = static_cast<const TTextObject&>(*o).text() == "С";
        }
    }
    EXPECT_TRUE(hasNorth);
    // In sheet coordinates the arrow starts at or beyond the origin, ends within 16 across and is
    // 15 to 20 high.
    auto tl = m.internalToSheet({box.left, box.top});
    auto br = m.internalToSheet({box.right, box.bottom});
    EXPECT_GE(tl.x, 0);
    EXPECT_GE(tl.y, 0);
    EXPECT_LE(br.x, 16);
    EXPECT_GE(br.y - tl.y, 15);
    EXPECT_LE(br.y - tl.y, 20);
    // What the plan draws with after loading it.
    EXPECT_EQ(m.context().pen.colour, 0);
    EXPECT_EQ(m.context().fillStyle(), 0);
}

// Odd inputs kept as files (and whatever the fuzz target turns up later):
// each loads or fails with one of the two messages, what stayed saves and
// loads again to the same bytes, and the same bytes as clipboard data either
// paste or raise the reading error.
TEST(DrawingFile, RegressionInputs) {
    // Expected outcome of the known files: the message, or "" with the number
    // of objects that load.
    struct Expect {
        const char* message;
        std::size_t objects;
    };
    const std::map<std::string, Expect> known = {
        {"active-layer-out-of-range.uch", {"Data reading error", 12}},
        {"clipboard-without-end.clip", {"Unknown file format", 0}},
        {"clipboard-nested-groups-slow-bounds.clip", {"Unknown file format", 0}},
        {"extreme-values.uch", {"", 4}},
        {"groups-nested-33-deep.uch", {"Data reading error", 0}},
        {"layer-count-huge.uch", {"Data reading error", 0}},
        {"name-lengths-differ.uch", {"Data reading error", 0}},
        {"picture-huge-dimensions.uch", {"", 1}},
        {"picture-not-a-bitmap.uch", {"Data reading error", 0}},
        {"polyline-extra-data.uch", {"", 1}},
        {"polyline-extra-not-multiple-of-4.uch", {"Data reading error", 0}},
        {"signature-length-20.uch", {"", 12}},
        {"text-length-beyond-end.uch", {"Data reading error", 0}},
        {"text-length-negative.uch", {"Data reading error", 0}},
        {"trace-sign-wrong-kind.uch", {"Data reading error", 0}},
        {"truncated-rosa.ug", {"Data reading error", 5}},
    };
    // The regression files sit in the source tree found by sourceDir.
    fs::path dir = fs::path(sourceDir()) / "tests" / "drawing" / "regressions";
    ASSERT_TRUE(fs::exists(dir)) << dir;
    std::size_t seen = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        // Only regular files are loaded; .md notes beside them are skipped.
        if (!e.is_regular_file() || e.path().extension() == ".md") {
            continue;
        }
        std::string file = e.path().filename().string();
        std::string bytes = io::readFileBytes(e.path());
        DrawingEditorModel m;
        std::string message;
        try {
            m.loadFromBytes(bytes);
        } catch (const DrawingFileError& err) {
            message = err.what();
        }
        // Any input either loads or fails with one of the two reader messages.
        EXPECT_TRUE(message.empty() || message == "Unknown file format" ||
                    message == "Data reading error")
            << file << ": " << message;
        // Known files must give their exact message and object count, while the rest only have to
        // meet the general checks.
        if (auto it = known.find(file); it != known.end()) {
            ++seen;
            EXPECT_EQ(message, it->second.message) << file;
            EXPECT_EQ(m.layers().objectCount(), it->second.objects) << file;
        }
        // Whatever the model holds after the load, even a partial drawing, must save and reload to
        // the same bytes.
        std::string saved = m.saveToBytes();
        DrawingEditorModel again;
        again.loadFromBytes(saved);
        EXPECT_EQ(again.saveToBytes(), saved) << file;
        // As clipboard data, then the editor operations on what came in.
        try {
            // The raw bytes pasted as clipboard data may raise DataReadError only; any other
            // exception fails the test.
            m.paste(bytes, true);
        } catch (const DataReadError&) {
        }
        // Grouping, copying, ungrouping, duplicating and pasting must leave a model that still
        // saves and reloads to identical bytes.
        m.selectAll();
        m.groupSelection();
        std::string clip = m.copySelection();
        m.ungroupSelection();
        m.duplicateSelection();
        m.paste(clip, false);
        saved = m.saveToBytes();
        again.loadFromBytes(saved);
        EXPECT_EQ(again.saveToBytes(), saved) << file;
    }
    // Every file named in the known table has to be present in the directory.
    EXPECT_EQ(seen, known.size());
}
