/*
 * Builds shared inputs for the drawing tests: a tiny bitmap file in memory, and a model holding
 * one object of each kind across two layers. fillEveryKind sets context attributes such as line
 * colour, fill style and font size before the add calls that follow them. Objects built directly
 * get their coordinates through sheetToInternal, while the model's add methods take sheet
 * coordinates.
 */
#pragma once
// Small drawings shared by the drawing tests.
#include "drawing/DrawingEditorModel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zorel::drawing::fixtures {

// A 2 x 2 pixel, 24-bit Windows bitmap file: red, green / blue, white.
inline std::string tinyBmp() {
    // Fields are written little-endian, as the bitmap format requires. 54 is the 14-byte file
    // header plus the 40-byte info header. Each row holds 2 pixels of 3 bytes padded to 8, so the
    // pixels take 16 bytes and the whole file is 54 + 16 = 70.
    std::string b;
    auto u16 = [&](std::uint16_t v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v & 0xFFFF));
        u16(static_cast<std::uint16_t>(v >> 16));
    };
    b += "BM";
    u32(70);
    u32(0);
    u32(54);
    u32(40);
    u32(2);
    u32(2);
    u16(1);
    u16(24);
    u32(0);
    u32(16);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    // Rows bottom-up, BGR, padded to 4 bytes.
    b += std::string("\xFF\x00\x00\xFF\xFF\xFF\x00\x00", 8);
    b += std::string("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);
    return b;
}

// One object of every kind, a group inside a group, a trace with its sign,
// a picture, Cyrillic texts and names, two layers.
inline void fillEveryKind(DrawingEditorModel& m) {
    auto& c = m.context();
    c.setLineColour(0x0000FF);
    c.setLineWidth(2);
    m.addLine({10, 10}, {50, 20});
    c.setFillStyle(1);
    c.setFillColour(0x00FF00);
    m.addShape(ObjectKind::Rect, {{20, 30}, {60, 50}});
    c.setFillStyle(4);
    m.addShape(ObjectKind::Circle, {{70, 30}, {90, 50}});
    c.setFillStyle(0);
    m.addShape(ObjectKind::PolyLine, {{10, 60}, {20, 70}, {30, 60}, {40, 70}});
    c.setFillStyle(7);
    m.addShape(ObjectKind::Polygon, {{50, 60}, {70, 60}, {60, 80}});
    m.addShape(ObjectKind::Arc, {{100, 10}, {140, 40}, {140, 25}, {120, 10}});
    m.addShape(ObjectKind::Sect, {{100, 50}, {140, 80}, {140, 65}, {100, 65}});
    c.setFontSize(12);
    c.setAlignment(TextAlign::Center);
    m.addText({10, 90}, {80, 100}, "Проверил: Иванов И.И.");

    // The picture keeps the bitmap bytes, which the round-trip test compares with a fresh tinyBmp.
    auto pict = std::make_unique<TPictObject>();
    pict->setBox(m.sheetToInternal({150, 10}), m.sheetToInternal({170, 30}));
    pict->setBitmap(tinyBmp());
    m.addObject(std::move(pict));

    auto trace = std::make_unique<TTraceObject>();
    // The trace copies the current context attributes, and its sign is a group holding one short
    // tick line.
    trace->takeAttributes(c);
    trace->setPoints(
        {m.sheetToInternal({10, 120}), m.sheetToInternal({60, 125}), m.sheetToInternal({90, 110})});
    auto sign = std::make_unique<TGroupObject>();
    auto tick = std::make_unique<TLineObject>();
    tick->setLine(m.sheetToInternal({30, 118}), m.sheetToInternal({30, 126}));
    sign->add(std::move(tick));
    trace->setSign(std::move(sign));
    m.addObject(std::move(trace));

    // A group holding a line and another group of two texts.
    m.deselectAll();
    std::string inner1 = m.addText({10, 140}, {40, 150}, "Ёлка");
    std::string inner2 = m.addText({10, 150}, {40, 160}, "№ 5");
    // findObject returns const pointers, hence the const_cast to select the two texts.
    for (auto* o : {m.findObject(inner1), m.findObject(inner2)}) {
        m.setObjectSelected(const_cast<TUGObject&>(*o), true);
    }
    m.groupSelection();
    // The second groupSelection takes this line together with the group still selected from the
    // first call, which makes a group inside a group.
    std::string outerLine = m.addLine({5, 135}, {45, 135});
    m.setObjectSelected(const_cast<TUGObject&>(*m.findObject(outerLine)), true);
    m.groupSelection();
    m.deselectAll();

    auto& second = m.layers().addLayer("Слой границ");
    // A marker byte in the new layer's extra data lets the round trip check that layer settings
    // survive.
    second.extra()[5] = 0x5A;
    m.layers().setActiveIndex(1);
    // With layer 1 active this line goes to the second layer, and layer 0 is made active again
    // afterwards.
    m.addLine({0, 0}, {210, 297});
    m.layers().renameLayer(m.layers().layer(0), "Основной");
    m.layers().setActiveIndex(0);
    // The first line added answers to the default name Line1 and is renamed here.
    m.layers().setName(const_cast<TUGObject&>(*m.findObject("Line1")), "Граница участка");
}

} // namespace zorel::drawing::fixtures
