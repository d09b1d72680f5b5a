#include "plan/PlanLayout.h"

#include "common/NumberFormat.h"
#include "common/Ui.h"
#include "data/Table.h"
#include "plan/SheetLayout.h"
#include "survey/Geometry.h"

#include <cmath>

namespace zorel::plan {

using drawing::DrawingEditorModel;

namespace {

// Font size 12, the frame lines and captions of a format (captions in boxes
// of 5 x 5 mm).
void addFrame(DrawingEditorModel& d, SheetFormat f) {
    d.context().setFontSize(12);
    const FrameLayout& frame = frameLayout(f);
    for (const auto& l : frame.lines) {
        d.addLine(l.from, l.to);
    }
    for (const auto& t : frame.texts) {
        d.addText(t.at, {t.at.x + 5, t.at.y + 5}, t.text);
    }
}

// Select all, group, select all, copy into store, delete: whatever the
// drawing holds becomes one group kept in store, and the drawing is empty.
void groupIntoStore(DrawingEditorModel& d, std::string& store) {
    d.selectAll();
    d.groupSelection();
    d.selectAll();
    store = d.copySelection();
    d.deleteSelection();
}

// The mark of a point: a horizontal and then a vertical arm of half-length
// half (sheet mm) through p.
void addPointMark(DrawingEditorModel& d, SheetPoint p, double half) {
    d.addLine({p.x - half, p.y}, {p.x + half, p.y});
    d.addLine({p.x, p.y - half}, {p.x, p.y + half});
}

// The number of a point in font size 8 in the box (p)-(p + (30, 10)).
void addPointNumber(DrawingEditorModel& d, SheetPoint p, const std::string& number) {
    d.context().setFontSize(8);
    d.addText(p, {p.x + 30, p.y + 10}, number);
}

// A point as the plan and the contours draw it: number, then its mark in
// line width 2; the line width goes back to 0.
void addPoint(PlanContext& c, SheetPoint p, const std::string& number) {
    addPointNumber(c.drawing, p, number);
    c.drawing.context().setLineWidth(2);
    addPointMark(c.drawing, p, c.plan.pointCrossSize);
    c.drawing.context().setLineWidth(0);
}

// The length text of a side at its sheet midpoint: from the sheet point s
// of one end, (dX, dY) metres towards the other end reversed, the box
// (m)-(m + (20, 6)).
void addLengthText(PlanContext& c, SheetPoint s, double dX, double dY, const std::string& text) {
    const double k = c.survey.planScale;
    SheetPoint m{s.x - dY * k / 2, s.y + dX * k / 2};
    c.drawing.addText(m, {m.x + 20, m.y + 6}, text);
}

// Fifteen coordinate crosses, 100 mm apart on the sheet at every scale, in a
// walk that snakes through the 3 x 5 grid from (gx, gy).
void addCrosses(DrawingEditorModel& d, SheetPoint g) {
    static constexpr double kOffsets[15][2] = {
        {0, 0},      {0, -100},   {0, -200}, {100, -200}, {200, -200},
        {200, -100}, {100, -100}, {100, 0},  {200, 0},    {200, 100},
        {200, 200},  {100, 200},  {0, 200},  {0, 100},    {100, 100},
    };
    for (const auto& o : kOffsets) {
        SheetPoint p{g.x + o[0], g.y + o[1]};
        d.addLine({p.x - 5, p.y}, {p.x + 5, p.y});
        d.addLine({p.x, p.y - 5}, {p.x, p.y + 5});
    }
}

void layout(PlanContext& c, bool vertical) {
    DrawingEditorModel& d = c.drawing;
    data::Table& pts = c.points;
    PlanState& st = c.plan;
    const bool a3 = c.params.a3;
    const SheetFormat format = sheetFormat(vertical, a3);
    const SheetPlaces places = sheetPlaces(vertical, a3);

    // 1. The transform.
    computeTransform(c);

    // 2. Frame and title block, kept as one group outside the drawing.
    std::string store;
    if (a3) {
        RA3(c, store);
    } else {
        addFrame(d, format);
        groupIntoStore(d, store);
    }

    // 3. North arrow: the loaded drawing replaces the (empty) drawing, its
    // context and its page; the page is then sized to the sheet.
    d.loadFromFile(c.dataDir / "rosa.ug");
    const SheetSize size = sheetSize(format);
    d.setPageSizeMm(size.width, size.height);
    d.selectAll();
    d.moveSelection(places.northArrowMove.x, places.northArrowMove.y);

    // 4, 5. Coordinate crosses from the first point's X and Y, each cut
    // toward zero to a whole hundred metres.
    c.ui.processEvents();
    pts.first();
    const double x0 = std::trunc(pts.asDouble("X") / 100) * 100;
    const double y0 = std::trunc(pts.asDouble("Y") / 100) * 100;
    addCrosses(d, toSheet(st, c.survey.planScale, x0, y0));

    // 6.
    c.ui.processEvents();
    d.context().setFillColour(0xFF0000);
    d.context().setFillStyle(0);
    const int n = pts.recordCount();
    st.sg.setRowCount(n + 1);

    // 7. Points, sides, numbers, lengths and the side table rows.
    SheetPoint first{}, prev{};
    double prevX = 0, prevY = 0;
    std::string prevNumber;
    for (int i = 0; i < n; ++i) {
        c.ui.processEvents();
        const double x = pts.asDouble("X");
        const double y = pts.asDouble("Y");
        const std::string number = std::to_string(pts.asInt("Name"));
        const SheetPoint s = toSheet(st, c.survey.planScale, x, y);
        if (i == 0) {
            first = s;
        } else {
            d.addLine(prev, s);
        }
        addPoint(c, s, number);
        d.context().setFontSize(10);
        if (i > 0) {
            const double dX = x - prevX;
            const double dY = y - prevY;
            auto& row = st.sg.rows[static_cast<std::size_t>(i)];
            row[2] = survey::rhumbText(prevX, prevY, x, y);
            row[1] = formatFloat("0.00", std::sqrt(dX * dX + dY * dY));
            row[0] = prevNumber + "-" + number;
            addLengthText(c, s, dX, dY, row[1]);
        }
        prev = s;
        prevX = x;
        prevY = y;
        prevNumber = number;
        pts.next();
    }

    // 8. Closing side.
    d.addLine(prev, first);

    // 9. Area text in the top left corner, where the user moves it by hand.
    d.context().setFontSize(12);
    d.addText({0, 0}, {10, 10}, c.survey.areaText);

    // 10. The closing side's row, from the difference first -> last.
    pts.first();
    {
        const double dX = prevX - pts.asDouble("X");
        const double dY = prevY - pts.asDouble("Y");
        auto& row = st.sg.rows[static_cast<std::size_t>(n)];
        row[0] = prevNumber + "-" + std::to_string(pts.asInt("Name"));
        row[1] = formatFloat("0.00", std::sqrt(dX * dX + dY * dY));
        row[2] = closingRhumbText(dX, dY);
        d.context().setFontSize(10);
        addLengthText(c, prev, dX, dY, row[1]);
    }

    // 11. Scale text.
    d.context().setFontSize(12);
    d.context().setWordBreak(false);
    d.addText(places.scaleText.p1, places.scaleText.p2, c.survey.scaleText);

    // 12. The frame comes back; the whole plan becomes one group in store.
    c.ui.processEvents();
    d.paste(store, false);
    groupIntoStore(d, store);

    // 13, 14. The side table as one group; the plan comes back and is
    // broken into its parts (the frame stays one group).
    DrawSideTable(c, places.sideTable.x, places.sideTable.y);
    d.selectAll();
    d.groupSelection();
    d.paste(store, true);
    d.ungroupSelection();
}

} // namespace

std::string closingRhumbText(double dX, double dY) {
    const char* quarter = nullptr;
    if (dX >= 0 && dY >= 0) {
        quarter = "ЮЗ:";
    } else if (dX < 0 && dY >= 0) {
        quarter = "СЗ:";
    } else if (dX < 0 && dY < 0) {
        quarter = "СВ:";
    } else {
        quarter = "ЮВ:";
    }
    // The angle part depends on |dX| and |dY| only.
    std::string forward = survey::rhumbText(0, 0, dX, dY);
    return quarter + forward.substr(forward.find(':') + 1);
}

void vertical(PlanContext& c) {
    layout(c, true);
}

void horisontal(PlanContext& c) {
    layout(c, false);
}

void RA3(PlanContext& c, std::string& store) {
    addFrame(c.drawing, SheetFormat::A3);
    groupIntoStore(c.drawing, store);
}

void DrawSideTable(PlanContext& c, double x0, double y0) {
    DrawingEditorModel& d = c.drawing;
    const SideTable& sg = c.plan.sg;
    const int rows = sg.rowCount();
    const double bottom = y0 + 4.0 * rows;
    d.context().setFontSize(9);
    d.addLine({x0, y0}, {x0 + 52, y0});
    for (double cx : {0.0, 12.0, 27.0, 52.0}) {
        d.addLine({x0 + cx, y0}, {x0 + cx, bottom});
    }
    d.addText({x0 + 4, y0}, {x0 + 5, y0 + 2}, "№");
    d.addText({x0 + 15, y0}, {x0 + 16, y0 + 2}, "Длина");
    d.addText({x0 + 35, y0}, {x0 + 36, y0 + 2}, "Румб");
    static constexpr double kCellX[3] = {2, 14, 29};
    for (int i = 1; i < rows; ++i) {
        const double top = y0 + 4.0 * i;
        d.addLine({x0, top}, {x0 + 52, top});
        for (std::size_t k = 0; k < 3; ++k) {
            // The box reaches down to y0 + 8i + 2, as the sheet always had it.
            d.addText({x0 + kCellX[k], top}, {x0 + kCellX[k] + 1, y0 + 8.0 * i + 2},
                      sg.rows[static_cast<std::size_t>(i)][k]);
        }
    }
    d.addLine({x0, bottom}, {x0 + 52, bottom});
}

void Dom(PlanContext& c) {
    data::Table& pts = c.points;
    if (pts.isEmpty()) {
        return;
    }
    if (!c.plan.transformComputed) {
        computeTransform(c);
    }
    DrawingEditorModel& d = c.drawing;
    const int n = pts.recordCount();
    pts.first();
    SheetPoint first{}, prev{};
    for (int i = 0; i < n; ++i) {
        c.ui.processEvents();
        const SheetPoint s =
            toSheet(c.plan, c.survey.planScale, pts.asDouble("X"), pts.asDouble("Y"));
        if (i == 0) {
            first = s;
        } else {
            d.addLine(prev, s);
        }
        addPoint(c, s, std::to_string(pts.asInt("Name")));
        prev = s;
        pts.next();
    }
    d.addLine(prev, first);
}

void DrawOdata(PlanContext& c, const ReportTexts& t) {
    DrawingEditorModel& d = c.drawing;
    const OdataBoxes b = sheetPlaces(c.params.vertical, c.params.a3).odata;
    d.context().setFontSize(12);
    d.addText(b.checker.p1, b.checker.p2, t.checker);
    d.addText(b.compiler.p1, b.compiler.p2, t.compiler);
    d.context().setWordBreak(true);
    d.context().setAlignment(drawing::TextAlign::Center);
    d.addText(b.organisation.p1, b.organisation.p2, t.committee);
    d.addText(b.heading.p1, b.heading.p2,
              "План установленных границ земельного участка " + t.plotNumber + " " + t.owner + " " +
                  t.address);
    d.context().setFontSize(10);
    d.context().setAlignment(drawing::TextAlign::Left);
    d.addText(b.description.p1, b.description.p2, t.boundaries);
}

} // namespace zorel::plan
