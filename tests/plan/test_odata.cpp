// The report data texts on the sheet, for each format.
#include "PlanFixture.h"

#include "plan/PlanLayout.h"

namespace zorel::plan::test {
namespace {

// Gives each format's flags and the expected sheet millimetres for the checker text's two corners,
// the heading's first corner and the description's two corners.
struct OdataCase {
    const char* label;
    bool vertical, a3;
    SheetPoint checker1, checker2, heading1, description1, description2;
};

// Both A3 cases expect the same positions, so on A3 the vertical flag does not move these texts.
const OdataCase kCases[] = {
    {"A4 upright", true, false, {68, 263}, {110, 275}, {30, 228}, {30, 185}, {180, 235}},
    {"A4 lying", false, false, {150, 188}, {195, 200}, {112, 153}, {10, 170}, {160, 220}},
    {"A3 upright", true, true, {279, 267}, {320, 272}, {235, 231}, {12, 200}, {170, 250}},
    {"A3 lying", false, true, {279, 267}, {320, 272}, {235, 231}, {12, 200}, {170, 250}},
};

using OdataTest = PlanFixture;

TEST_F(OdataTest, TextsPlacesAndFormats) {
    // The fourth, fifth and sixth strings show up in the heading after fixed words, separated by
    // spaces.
    const ReportTexts t{
        "Петров", "Иванов", "Комитет", "12", "Сидоров", "ул. Лесная, 3", "От т.1 до т.2 по забору"};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.label);
        params.vertical = c.vertical;
        params.a3 = c.a3;
        drawing.clearLayer(0);
        // Word break is turned off in the context first, so the word-break flag found on the
        // heading and description must come from DrawOdata itself.
        drawing.context().setWordBreak(false);
        DrawOdata(ctx, t);
        DrawOdata(ctx, t); // applying twice writes the texts twice
        auto objs = objects();
        // Each call adds five texts, for ten in all. Only the first five, from the first call, are
        // inspected.
        ASSERT_EQ(objs.size(), 10u);
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < 5; ++i)
            texts.push_back(asText(objs[i])->text());
        EXPECT_EQ(texts, (std::vector<std::string>{
                             "Петров", "Иванов", "Комитет",
                             "План установленных границ земельного участка 12 Сидоров ул. "
                             "Лесная, 3",
                             "От т.1 до т.2 по забору"}));
        const TTextObject* checker = asText(objs[0]);
        EXPECT_EQ(checker->font().height, 12);
        EXPECT_TRUE(near(drawing, checker->points()[0], c.checker1));
        EXPECT_TRUE(near(drawing, checker->points()[1], c.checker2));
        const TTextObject* heading = asText(objs[3]);
        EXPECT_EQ(heading->font().height, 12);
        EXPECT_TRUE(near(drawing, heading->points()[0], c.heading1));
        // The heading is centred, while the description's alignment bits are zero.
        EXPECT_EQ(heading->textFlags() & drawing::kTextAlignMask, drawing::kTextCenter);
        EXPECT_NE(heading->textFlags() & drawing::kTextWordBreak, 0);
        const TTextObject* description = asText(objs[4]);
        EXPECT_EQ(description->font().height, 10);
        EXPECT_EQ(description->textFlags() & drawing::kTextAlignMask, 0);
        EXPECT_NE(description->textFlags() & drawing::kTextWordBreak, 0);
        EXPECT_TRUE(near(drawing, description->points()[0], c.description1));
        EXPECT_TRUE(near(drawing, description->points()[1], c.description2));
    }
}

} // namespace
} // namespace zorel::plan::test
