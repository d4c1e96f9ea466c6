// Plans on paper: the layout rules without Qt.
#include "core/paper/labels.h"
#include "core/paper/paper.h"
#include "core/translation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace kovela::core;
using namespace kovela::core::paper;

namespace {

// Every byte a fixed 5 points wide, so tests know what fits.
double fiveEach(std::string_view s) {
    // Bytes are counted, not characters, so the three-byte "…" is 15 points wide.
    return 5.0 * static_cast<double>(s.size());
}

TEST(PaperTest, SizesInPointsAndTheirTexts) {
    // A4 is 210 × 297 mm, and 210 / 25.4 × 72 gives 595.28 points.
    EXPECT_NEAR(paperExtent(PaperSize::A4, false).width, 595.28, 0.005);
    EXPECT_NEAR(paperExtent(PaperSize::A4, false).height, 841.89, 0.005);
    EXPECT_NEAR(paperExtent(PaperSize::A0, false).height, 3370.39, 0.005);
    // `true` lays the sheet on its side, so the longer edge becomes the width.
    EXPECT_NEAR(paperExtent(PaperSize::A3, true).width, 1190.55, 0.005);
    EXPECT_NEAR(paperExtent(PaperSize::A3, true).height, 841.89, 0.005);
    for (PaperSize p : {PaperSize::A4, PaperSize::A3, PaperSize::A2, PaperSize::A1, PaperSize::A0})
        EXPECT_EQ(paperSizeFromText(text(p)), p);
    EXPECT_EQ(text(PaperSize::A2), "A2");
    // The text must match exactly: no lower case, no leading space, no further digit and no size
    // outside the five.
    for (const char* bad : {"", "a1", "A5", "B4", "A", "A44", " A4", "Letter"})
        EXPECT_EQ(paperSizeFromText(bad), std::nullopt) << bad;
}

TEST(PaperTest, StandardScaleIsTheParts) {
    Extent a4{515, 600};
    // The scale doubles from 1:100 until the drawing fits. 30 m take 850 points at 1:100 but 425
    // at 1:200; 200 m take 709 at 1:800 and 354 at 1:1600.
    EXPECT_EQ(standardScale(10, 8, a4), 100);
    EXPECT_EQ(standardScale(30, 20, a4), 200);
    EXPECT_EQ(standardScale(200, 10, a4), 1600);
    // Sizes that are not finite would never fit or compare, so they get the starting scale.
    EXPECT_EQ(standardScale(std::numeric_limits<double>::infinity(), 1, a4), 100);
    EXPECT_EQ(standardScale(std::nan(""), 1, a4), 100);
}

TEST(PaperTest, AutomaticScaleIsTheLargestListedThatFits) {
    Extent a4{515, 600};
    EXPECT_EQ(automaticScale(4, 3, a4), 25);      // 4 m at 1:20 is 566.9 points: too wide
    EXPECT_EQ(automaticScale(3.6, 3, a4), 20);    // 510.2 points
    EXPECT_EQ(automaticScale(10, 8, a4), 75);     // 1:50 gives 566.9
    EXPECT_EQ(automaticScale(20, 16, a4), 200);   // 1:100 gives 566.9
    EXPECT_EQ(automaticScale(500, 10, a4), 1000); // nothing fits: the smallest scale
    // A fixed scale is used as given although 1 m would fit at a far larger one. An unlisted value
    // such as 33 falls back to 100.
    EXPECT_EQ(chooseScale(PlanScaleMode::Fixed, 250, 1, 1, a4), 250);
    EXPECT_EQ(chooseScale(PlanScaleMode::Fixed, 33, 1, 1, a4), 100);
    EXPECT_TRUE(isListedScale(75));
    // This is why 20 m above ends at 1:200: at 1:150 they would take only 378 points.
    EXPECT_FALSE(isListedScale(150));
}

TEST(PaperTest, TilesShareTheOverlapAndCoverTheDrawing) {
    EXPECT_EQ(tiles({100, 100}, {515, 600}, 28).size(), 1u);
    // Neighbours share 28 points, so columns advance by 487: two reach 1002 points, short of 1200,
    // and a third is needed. Two rows reach 1172, enough for 700.
    std::vector<Tile> pieces = tiles({1200, 700}, {515, 600}, 28);
    ASSERT_EQ(pieces.size(), 6u); // 3 columns, 2 rows
    // Pieces are ordered row by row, so the last one is the bottom right.
    EXPECT_EQ(pieces.back().row, 1);
    EXPECT_EQ(pieces.back().column, 2);
    EXPECT_DOUBLE_EQ(pieces[0].x, 0);
    EXPECT_DOUBLE_EQ(pieces[1].x, 515 - 28);
    EXPECT_DOUBLE_EQ(pieces[2].x + pieces[2].extent.width, 1200); // the last reaches the end
    EXPECT_DOUBLE_EQ(pieces[0].y + pieces[0].extent.height, 700); // row 0 is the top
    // y points up, so the bottom row starts at 0 and the top row ends at the drawing's full
    // height.
    EXPECT_DOUBLE_EQ(pieces[3].y, 0);
}

TEST(PaperTest, DimensionChainMergesCloseStops) {
    // The stops come unsorted. NaN is dropped, the second -5 and the 5.001 merge with their
    // neighbours, and -5, 2 and 5 remain, with parts of 7 and 3.
    DimensionChain chain = dimensionChain({-5, 5, 5.001, 2, -5, std::nan("")});
    ASSERT_EQ(chain.stops.size(), 3u);
    EXPECT_DOUBLE_EQ(chain.overall, 10);
    EXPECT_DOUBLE_EQ(chain.parts[0], 7);
    EXPECT_TRUE(dimensionChain({}).parts.empty());
}

TEST(PaperTest, DimensionTextsUseTheInterfacesDecimalSeparator) {
    const struct {
        bool comma;
        double metres;
        const char* text;
    } cases[] = {
        {true, 7, "7,00"},      {false, 7, "7.00"},     {true, 12.5, "12,50"},
        {false, 12.5, "12.50"}, {true, -0.25, "-0,25"},
    };
    for (const auto& c : cases) {
        // The separator is a setting shared by the whole process, so each case sets it, and the
        // comma is set again after the loop.
        setDecimalComma(c.comma);
        EXPECT_EQ(dimensionText(c.metres), c.text) << c.metres;
    }
    setDecimalComma(true);
    // A length beyond any hall is written out whole (301 digits, two decimals), never cut off.
    const std::string huge = dimensionText(1e300);
    // 301 digits, one separator and two decimals make 304.
    EXPECT_EQ(huge.size(), 304u);
    EXPECT_EQ(huge.substr(huge.size() - 3), ",00");
}

TEST(PaperTest, LegendRowsGroupByNameAndColourAndSkipHidden) {
    std::vector<PlanObject> objects{
        PlanObject(JSONValue::parse(R"({"type": "foldchair", "name": "Stuhl 10"})").object()),
        PlanObject(JSONValue::parse(R"({"type": "foldchair", "name": "Stuhl 2"})").object()),
        PlanObject(JSONValue::parse(R"({"type": "foldchair", "name": "Stuhl 2"})").object()),
        PlanObject(
            JSONValue::parse(R"({"type": "foldchair", "name": "Stuhl 2", "color": "#ff0000"})").object()),
        PlanObject(JSONValue::parse(R"({"type": "box", "hidden": true})").object())};
    std::vector<const PlanObject*> pointers;
    // The pointers refer into `objects`, which must not grow or go away while they are in use.
    for (const PlanObject& o : objects)
        pointers.push_back(&o);
    std::vector<LegendRow> rows = legendRows(pointers);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Stuhl 2");
    // The plain and the red "Stuhl 2" are separate rows with counts 2 and 1. Their order is left
    // open, so only the sum is checked.
    EXPECT_EQ(rows[0].count + rows[1].count, 3);
    // Numbers in names sort by value. Compared letter by letter, "Stuhl 10" would come before
    // "Stuhl 2".
    EXPECT_EQ(rows[2].name, "Stuhl 10");
}

TEST(PaperTest, LabelTextIsTheSeatNumberElseTheName) {
    EXPECT_EQ(
        labelText(PlanObject(JSONValue::parse(R"({"type": "foldchair", "seatNumber": "3-4"})").object())),
        "3-4");
    EXPECT_EQ(labelText(PlanObject(JSONValue::parse(R"({"type": "box", "name": "Kiste"})").object())),
              "Kiste");
}

TEST(PaperTest, FitTextWrapsCutsAndEndsWithAnEllipsis) {
    EXPECT_EQ(fitText("ab cd", 100, 1, fiveEach), std::vector<std::string>{"ab cd"});
    // 30 points hold six bytes: "ab cd" takes 25, and with " ef" it would be 40.
    EXPECT_EQ(fitText("ab cd ef", 30, 2, fiveEach), (std::vector<std::string>{"ab cd", "ef"}));
    // A word without spaces has to be broken. 50 points hold ten bytes, and the last line must fit
    // its ellipsis within them too.
    std::vector<std::string> cut = fitText(std::string(5000, 'x'), 50, 2, fiveEach);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0], std::string(10, 'x'));
    EXPECT_EQ(cut[1].substr(cut[1].size() - 3), "…");
    for (const std::string& line : cut)
        EXPECT_LE(fiveEach(line), 50);
    // Never inside a UTF-8 sequence; a combining mark stays with its letter.
    std::string umlauts;
    for (int i = 0; i < 40; ++i)
        umlauts += "a\xcc\x88"; // a + combining diaeresis
    // Each letter with its mark is three bytes, 15 points, so only one fits into 23. A remainder
    // after dividing by three would mean a cut inside a letter.
    for (const std::string& line : fitText(umlauts, 23, 3, fiveEach)) {
        std::string body = line.ends_with("…") ? line.substr(0, line.size() - 3) : line;
        EXPECT_EQ(body.size() % 3, 0u) << line;
    }
    // Right-to-left text is cut in its logical order like any other.
    std::string hebrew;
    for (int i = 0; i < 200; ++i)
        hebrew += "\xd7\xa9"; // shin
    std::vector<std::string> lines = fitText(hebrew, 40, 1, fiveEach);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LE(fiveEach(lines[0]), 40);
    // With no width there are no lines at all, not one that sticks out.
    EXPECT_TRUE(fitText("x", 0, 1, fiveEach).empty());
}

TEST(PaperTest, TitleFieldsLeaveOutWhatIsEmpty) {
    TitleBlockInput input{"Messe", "Halle · EG", "1:100", "2026-12-14", "", "", 2, 5};
    std::vector<TitleField> fields = titleFields(input);
    // The two empty texts give no field. Four texts and the sheet number remain, and filling in
    // the two makes seven.
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields.back().value, "2 von 5");
    input.planner = "Kim";
    input.versionName = "Stand 3";
    EXPECT_EQ(titleFields(input).size(), 7u);
}

TEST(PaperTest, ScaleBarHasANiceLength) {
    ScaleBar bar = scaleBar(100, 150); // 150 points are 5.29 m at 1:100
    EXPECT_DOUBLE_EQ(bar.metres, 5);
    // The bar is drawn at the length of the rounded 5 m, about 141.7 points, not at the 150
    // available.
    EXPECT_NEAR(bar.points, 5 * pointsPerMetre / 100, 1e-9);
    EXPECT_DOUBLE_EQ(scaleBar(1000, 150).metres, 50);
    // A scale that is not a number gives a bar of length zero.
    EXPECT_DOUBLE_EQ(scaleBar(std::nan(""), 150).metres, 0);
}

TEST(LabelTest, PreferredPlaceFirstThenAroundThenLeftOut) {
    Box area{0, 0, 500, 500};
    // Each request holds the object's box, the preferred corner of the label and the label's size.
    // All three want the same place, so only the first can have it.
    std::vector<LabelRequest> labels{{{100, 100, 10, 10}, 105, 105, {20, 7}},
                                     {{100, 100, 10, 10}, 105, 105, {20, 7}},
                                     {{100, 100, 10, 10}, 105, 105, {20, 7}}};
    std::vector<PlacedLabel> placed = placeLabels(labels, {area, {}});
    EXPECT_DOUBLE_EQ(placed[0].x, 105);
    EXPECT_DOUBLE_EQ(placed[0].y, 105);
    EXPECT_FALSE(placed[0].leader);
    // Right of the object would touch the first label: left of it.
    EXPECT_DOUBLE_EQ(placed[1].x, 100 - 1 - 20);
    EXPECT_FALSE(placed[1].leftOut);
    // The test does not fix where the third label goes, only that no two overlap.
    Box a{placed[0].x, placed[0].y, 20, 7}, b{placed[1].x, placed[1].y, 20, 7},
        c{placed[2].x, placed[2].y, 20, 7};
    EXPECT_FALSE(a.intersects(b));
    EXPECT_FALSE(a.intersects(c));
    EXPECT_FALSE(b.intersects(c));

    // An obstacle and the area's edge are respected; a label that finds nothing is left out.
    std::vector<LabelRequest> crowded{{{0, 0, 1, 1}, 0, 0, {600, 7}}};
    // 600 points are wider than the whole area, so no place can work.
    EXPECT_TRUE(placeLabels(crowded, {area, {}})[0].leftOut);
    std::vector<LabelRequest> blocked{{{100, 100, 10, 10}, 105, 105, {20, 7}}};
    // The obstacle covers the preferred corner at 105, 105, so the label has to move.
    PlacedLabel moved = placeLabels(blocked, {area, {{100, 100, 40, 20}}})[0];
    EXPECT_FALSE((Box{moved.x, moved.y, 20, 7}.intersects({100, 100, 40, 20})));
}

TEST(LabelTest, TwentyThousandLabelsInUnderASecondAndDeterministic) {
    // A hall of 20,000 seats, 200 × 100, on an A3 plan area at 1:200.
    std::vector<LabelRequest> labels;
    for (int r = 0; r < 100; ++r)
        for (int c = 0; c < 200; ++c) {
            double x = 20 + c * 5.5, y = 20 + r * 7;
            // Labels 14 wide stand only 5.5 apart, so neighbours compete for space throughout,
            // which makes the search work hard.
            labels.push_back({{x, y, 4, 4}, x + 2, y + 2, {14, 7}});
        }
    auto start = std::chrono::steady_clock::now();
    std::vector<PlacedLabel> first = placeLabels(labels, {{0, 0, 1110, 760}, {}});
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 1.0);
    // The second run is outside the timing. Coordinates are compared exactly, since equal input
    // must give the same plan down to the last bit.
    std::vector<PlacedLabel> second = placeLabels(labels, {{0, 0, 1110, 760}, {}});
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i].x, second[i].x);
        ASSERT_EQ(first[i].y, second[i].y);
        ASSERT_EQ(first[i].leftOut, second[i].leftOut);
    }
}

} // namespace
