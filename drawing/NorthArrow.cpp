#include "drawing/NorthArrow.h"

#include "drawing/DrawingEditorModel.h"

namespace zorel::drawing {

std::string northArrowFileBytes() {
    DrawingEditorModel m;
    auto& c = m.context();
    c.gridStepX = 4.0f;
    c.gridStepY = 4.0f;
    c.options = doImmediatlyRedraw;

    // Centre of the rose, sheet millimetres.
    constexpr double cx = 7.0, cy = 12.0;
    c.setLineColour(0x000000);
    c.setLineWidth(0);
    c.setPenStyle(PenSolid);
    c.setFillStyle(0);
    m.addShape(ObjectKind::Circle, {{cx - 4.5, cy - 4.5}, {cx + 4.5, cy + 4.5}});
    m.addLine({cx - 6.5, cy}, {cx + 6.5, cy});

    // The needle: the northern half is black on its left side, the southern
    // half is outlined only.
    c.setFillColour(0x000000);
    c.setFillStyle(1);
    m.addShape(ObjectKind::Polygon, {{cx, cy - 7.0}, {cx - 1.8, cy}, {cx, cy}});
    c.setFillStyle(0);
    m.addShape(ObjectKind::Polygon, {{cx, cy - 7.0}, {cx + 1.8, cy}, {cx, cy}});
    m.addShape(ObjectKind::Polygon, {{cx, cy + 7.0}, {cx - 1.8, cy}, {cx + 1.8, cy}});

    // The letter for north above the needle.
    c.setFontSize(10);
    c.font.weight = 700;
    c.setWordBreak(false);
    c.setAlignment(TextAlign::Center);
    m.addText({cx - 2.5, 0.2}, {cx + 2.5, 4.7}, "С");

    // What the plan draws with after loading the file.
    c.font.weight = 400;
    c.setWordBreak(true);
    c.setAlignment(TextAlign::Left);
    c.setFillColour(0xFFFFFF);
    m.deselectAll();
    return m.saveToBytes();
}

} // namespace zorel::drawing
