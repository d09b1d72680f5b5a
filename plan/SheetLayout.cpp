/*
 * Gives the fixed geometry of the plan sheet in its three formats. sheetFormat picks the format
 * from the two parameters. sheetSize and frameLayout give the sheet's size and its frame and title
 * block. sheetPlaces and wholePageRect give the places that move with orientation and format.
 * frameLayout builds each layout once, on first use, and hands out references to it.
 */
#include "plan/SheetLayout.h"

namespace zorel::plan {

// A3 is tested first, so the vertical flag only matters on A4: both (true, true) and (false, true)
// give A3.
SheetFormat sheetFormat(bool vertical, bool a3) {
    if (a3) {
        return SheetFormat::A3;
    }
    return vertical ? SheetFormat::A4Portrait : SheetFormat::A4Landscape;
}

SheetSize sheetSize(SheetFormat f) {
    switch (f) {
    case SheetFormat::A4Portrait:
        return {210, 297};
    case SheetFormat::A4Landscape:
        return {297, 210};
    // The switch has no default: A3, and any value outside the enumerators, falls out of it to 420
    // x 297, so every path returns a size.
    case SheetFormat::A3:
        break;
    }
    return {420, 297};
}

namespace {

// The frame's left line at x 17.27 is also the title block's left edge, since every title block
// line starts there. The first row line stops at the 142.57 column line, leaving the cells to its
// right one row taller.
FrameLayout a4Portrait() {
    FrameLayout s;
    s.lines = {
        {{17.27, 1.18}, {202.32, 1.18}},     // frame top
        {{17.27, 280.24}, {202.32, 280.24}}, // frame bottom
        {{17.27, 1.18}, {17.27, 280.24}},    // frame left
        {{202.32, 1.18}, {202.32, 280.24}},  // frame right
        {{17.27, 270.97}, {142.57, 270.97}}, // row lines
        {{17.27, 260.26}, {202.32, 260.26}},  {{17.27, 250.95}, {202.32, 250.95}},
        {{17.27, 241.29}, {202.32, 241.29}}, // title block top
        {{17.27, 226.39}, {202.32, 226.39}}, // heading strip top
        {{62.65, 241.29}, {62.65, 280.24}},  // column lines
        {{122.25, 241.29}, {122.25, 280.24}}, {{142.57, 241.29}, {142.57, 280.24}},
        {{165.43, 241.29}, {165.43, 260.26}}, {{181.18, 241.29}, {181.18, 260.26}},
    };
    // Each caption sits at the top left of its cell. The two "1" texts stand under "Лист" and
    // "Листов": sheet 1 of 1.
    s.texts = {
        {{68.24, 272.62}, "Принтер"}, {{22.52, 253.15}, "Составил"}, {{22.52, 262.46}, "Проверил"},
        {{22.52, 272.62}, "Чертил"},  {{144.44, 243.5}, "Масштаб"},  {{167.97, 243.5}, "Лист"},
        {{183.72, 243.5}, "Листов"},  {{171, 253.15}, "1"},          {{189, 253.15}, "1"},
    };
    return s;
}

// Unlike the portrait layout, the title block here is narrower than the frame and starts at x
// 99.32, so it needs a left line of its own, the last of the list.
FrameLayout a4Landscape() {
    FrameLayout s;
    s.lines = {
        {{5.13, 19.78}, {284.81, 19.78}},    // frame top
        {{5.13, 204.77}, {284.81, 204.77}},  // frame bottom
        {{5.13, 19.78}, {5.13, 204.77}},     // frame left
        {{284.81, 19.78}, {284.81, 204.77}}, // frame right
        {{99.32, 195.50}, {224.69, 195.50}}, // row lines
        {{99.32, 185.23}, {284.81, 185.23}},  {{99.32, 175.09}, {284.81, 175.09}},
        {{99.32, 165.82}, {284.81, 165.82}},  // title block top
        {{99.32, 151.54}, {284.81, 151.54}},  // heading strip top
        {{145.03, 165.82}, {145.03, 204.77}}, // column lines
        {{204.40, 165.82}, {204.40, 204.77}}, {{224.69, 165.82}, {224.69, 204.77}},
        {{247.48, 165.82}, {247.48, 185.23}}, {{263.64, 165.82}, {263.64, 185.23}},
        {{99.32, 151.54}, {99.32, 204.77}}, // title block left
    };
    s.texts = {
        {{150.29, 197.38}, "Принтер"},  {{104.70, 177.85}, "Составил"},
        {{104.70, 187.11}, "Проверил"}, {{104.70, 197.26}, "Чертил"},
        {{226.44, 168.58}, "Масштаб"},  {{250.24, 168.58}, "Лист"},
        {{266.27, 168.58}, "Листов"},   {{252, 177.85}, "1"},
        {{272, 177.85}, "1"},
    };
    return s;
}

// Round numbers throughout; the title block fills the right part of the 420 mm wide sheet, from x
// 230 to the frame's right line at 415.
FrameLayout a3() {
    FrameLayout s;
    s.lines = {
        {{5, 20}, {415, 20}},     // frame top
        {{5, 285}, {415, 285}},   // frame bottom
        {{5, 20}, {5, 285}},      // frame left
        {{415, 20}, {415, 285}},  // frame right
        {{230, 275}, {355, 275}}, // row lines
        {{230, 265}, {415, 265}}, {{230, 255}, {415, 255}},
        {{230, 245}, {415, 245}}, // title block top
        {{230, 230}, {415, 230}}, // heading strip top
        {{275, 245}, {275, 285}}, // column lines
        {{335, 245}, {335, 285}}, {{355, 245}, {355, 285}},
        {{375, 245}, {375, 265}}, {{395, 245}, {395, 265}},
        {{230, 230}, {230, 285}}, // title block left
    };
    s.texts = {
        {{279, 277}, "Принтер"}, {{235, 257}, "Составил"}, {{235, 267}, "Проверил"},
        {{235, 277}, "Чертил"},  {{356, 247}, "Масштаб"},  {{378, 247}, "Лист"},
        {{396, 247}, "Листов"},  {{378, 257}, "1"},        {{396, 257}, "1"},
    };
    return s;
}

} // namespace

// Each layout is a function-local static, built on the first call (C++ runs that initialisation
// once even when first calls race), so the returned reference stays valid for the rest of the
// program.
const FrameLayout& frameLayout(SheetFormat f) {
    static const FrameLayout portrait = a4Portrait();
    static const FrameLayout landscape = a4Landscape();
    static const FrameLayout big = a3();
    switch (f) {
    case SheetFormat::A4Portrait:
        return portrait;
    case SheetFormat::A4Landscape:
        return landscape;
    case SheetFormat::A3:
        break;
    }
    // A3 and any value outside the enumerators fall through to the A3 layout.
    return big;
}

// northArrowMove depends only on vertical, so a vertical A3 sheet gets the portrait offset (20,
// 2.5) while every other place is A3's. The rest is chosen A3 first, then by orientation.
SheetPlaces sheetPlaces(bool vertical, bool a3) {
    SheetPlaces p;
    p.northArrowMove = vertical ? SheetPoint{20, 2.5} : SheetPoint{7, 21.5};
    if (a3) {
        p.scaleText = {{358, 257}, {363, 262}};
        p.sideTable = {318, 26};
        // The boxes follow the field order of OdataBoxes: checker, compiler, organisation,
        // heading, description.
        p.odata = {{{279, 267}, {320, 272}},
                   {{279, 257}, {320, 262}},
                   {{360, 268}, {412, 273}},
                   {{235, 231}, {415, 245}},
                   {{12, 200}, {170, 250}}};
    } else if (vertical) {
        p.scaleText = {{145, 253}, {165, 265}};
        p.sideTable = {110, 130};
        p.odata = {{{68, 263}, {110, 275}},
                   {{68, 253}, {110, 265}},
                   {{145, 265}, {205, 275}},
                   {{30, 228}, {205, 250}},
                   {{30, 185}, {180, 235}}};
    } else {
        p.scaleText = {{230, 178}, {250, 190}};
        p.sideTable = {195, 30};
        p.odata = {{{150, 188}, {195, 200}},
                   {{150, 178}, {195, 190}},
                   {{230, 190}, {287, 200}},
                   {{112, 153}, {285, 175}},
                   {{10, 170}, {160, 220}}};
    }
    return p;
}

// vertical is tested before a3, so a vertical A3 sheet gives 210 x 297, the left part of its lying
// 420 x 297 sheet. A lying A3 sheet gives the full 420 x 297.
Box wholePageRect(bool vertical, bool a3) {
    if (vertical) {
        return {{0, 0}, {210, 297}};
    }
    return a3 ? Box{{0, 0}, {420, 297}} : Box{{0, 0}, {297, 210}};
}

} // namespace zorel::plan
