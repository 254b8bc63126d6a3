// The golden-screen comparison itself: it finds the first differing cell, by
// character or by attribute, and says so readably; a golden row the code page
// or the legend cannot express is reported as the test's fault.
#include "support/golden_screen.h"

#include <gtest/gtest.h>

#include "core/codepage437.h"

namespace {

// Only these two letters have a meaning in attribute rows, so the x used further down counts as a
// fault of the golden row.
const TAttrLegend kLegend = {{'F', 0x1F}, {'i', 0x1A}};

// A 10 x 3 frame holding a small box at (1, 0), frame 0x1F and icon 0x1A.
TScreenBuffer SmallBox() {
    TScreenBuffer screen;
    screen.Resize(10, 3);
    // The _oem suffix gives one code page byte a cell, so size() counts cells and not UTF-8 bytes:
    // 7 a row, filling columns 1 to 7 of the 10.
    const std::string rows[] = {"╔[■]══╗"_oem, "║ Ab  ║"_oem, "╚═════╝"_oem};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < int(rows[y].size()); ++x) screen.At(1 + x, y) = {std::uint8_t(rows[y][x]), 0x1F};
    // The ■ is column 2 of its row, so it lands at screen column 1 + 2 = 3.
    screen.At(3, 0).Attr = 0x1A;
    return screen;
}

const TGoldenRows kBox = {
    "╔[■]══╗",
    "║ Ab  ║",
    "╚═════╝",
};

TEST(GoldenScreen, MatchesTextAndTheAttributesGiven) {
    const TScreenBuffer screen = SmallBox();
    const TGoldenRows colours = {
        "FFiFFFF",
        "F    F",  // the last cell not checked, nor the third row
    };
    EXPECT_TRUE(ScreenShows(screen, {1, 0}, kBox, colours, kLegend));
    // This starts left of the box, so the untouched column 0 must compare equal to a blank;
    // without attribute rows only characters count.
    EXPECT_TRUE(ScreenShows(screen, {0, 1}, {" ║ Ab"}));
}

TEST(GoldenScreen, NamesTheFirstDifferingCharacterWithBothRowsInUtf8) {
    // Two rows are wrong, the second at its column 3 and the third at its column 5; the message
    // must name the earlier, at screen column 1 + 3 = 4 and row 0 + 1 = 1.
    const auto result = ScreenShows(SmallBox(), {1, 0}, {"╔[■]══╗", "║ Ax  ║", "╚════╝═"});
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("golden row 1 differs at its column 3 (screen column 4, row 1): 'x' expected, 'b' shown"),
              std::string::npos)
        << message;
    // Both labels are 12 columns wide, so the marker follows 12 + 3 = 15 blanks.
    EXPECT_NE(message.find("  expected: ║ Ax  ║\n  shown:    ║ Ab  ║\n               ^\n"), std::string::npos)
        << message;
    EXPECT_NE(message.find("all rows shown there:\n╔[■]══╗\n║ Ab  ║\n╚═════╝\n"), std::string::npos) << message;
}

TEST(GoldenScreen, NamesADifferingAttributeByValueAndLetter) {
    const auto result = ScreenShows(SmallBox(), {1, 0}, {"╔[■]══╗"}, {"FFFFFFF"}, kLegend);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("column 2 (screen column 3, row 0): attribute 0x1F expected, 0x1A ('i') shown"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("  expected attributes: FFFFFFF\n  shown attributes:    FFiFFFF\n"), std::string::npos)
        << message;
}

TEST(GoldenScreen, FaultsOfTheGoldenRowsThemselves) {
    const TScreenBuffer screen = SmallBox();
    // The last two cases overstep by one: 4 + 7 = 11 columns on a screen of 10, and 1 + 3 = 4 rows
    // on one of 3.
    const struct {
        const char* name;
        TPoint at;
        TGoldenRows text, attrs;
        const char* says;
    } cases[] = {
        {"not in the code page", {1, 0}, {"╔[€]══╗"}, {}, "lacks"},
        {"letter not in the legend", {1, 0}, {"╔[■]══╗"}, {"FFx"}, "not in the legend"},
        {"attribute row too wide", {1, 0}, {"╔["}, {"FFF"}, "wider"},
        {"attribute row without text", {1, 0}, {}, {"F"}, "more attribute rows"},
        {"right of the screen", {4, 0}, {"╔[■]══╗"}, {}, "leaves the 10 x 3 screen"},
        {"below the screen", {1, 1}, {"║ Ab  ║", "╚═════╝", "x"}, {}, "leaves"},
    };
    for (const auto& c : cases) {
        const auto result = ScreenShows(screen, c.at, c.text, c.attrs, kLegend);
        EXPECT_FALSE(result) << c.name;
        // Failing is not enough: without this fragment an ordinary mismatch would pass for the
        // fault meant.
        EXPECT_NE(std::string(result.message()).find(c.says), std::string::npos) << c.name << ": " << result.message();
    }
}

}  // namespace
