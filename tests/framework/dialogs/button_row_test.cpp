// The dialogs' button row: how wide its buttons are and where it stands.
#include "dialogs/button_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/button.h"
#include "dialogs/dialog.h"

namespace {

TEST(ButtonRow, ButtonsAreTenWideOrTheTitleWithItsMarkersAndShadow) {
    struct TCase {
        const char* title;
        int width;
    };
    // For the ASCII titles the width is the visible length plus 3, but at least 10: seven
    // characters give 10, eight give 11. Tildes add nothing, so both spellings of the nine-letter
    // title give 12.
    const TCase cases[] = {
        {"O~K~", 10},     {"", 10},          {"Cancel", 10},      {"~Y~es", 10},        {"1234567", 10},
        {"12345678", 11}, {"Abbrechen", 12}, {"~A~bbrechen", 12}, {"~Ü~bernehmen", 14},
    };
    for (const TCase& c : cases) EXPECT_EQ(ButtonWidth(c.title), c.width) << c.title;
}

TEST(ButtonRow, IsCentredOnTheThirdRowFromTheBottomAllAsWideAsTheWidest) {
    struct TCase {
        TPoint size;
        std::vector<std::string> titles;
        std::vector<TRect> bounds;
    };
    // Buttons stand two columns apart, and the row starts at half the width left over. In the
    // 50-column case the longer title makes both buttons 12 wide, so the row takes 12 + 2 + 12 =
    // 26 and starts at (50 - 26) / 2 = 12; its top is the height less 3, here 8.
    const TCase cases[] = {
        {{52, 11}, {"O~K~"}, {TRect(21, 8, 31, 10)}},
        {{52, 11}, {"~Y~es", "~N~o", "Cancel"}, {TRect(9, 8, 19, 10), TRect(21, 8, 31, 10), TRect(33, 8, 43, 10)}},
        {{50, 11}, {"O~K~", "Abbrechen"}, {TRect(12, 8, 24, 10), TRect(26, 8, 38, 10)}},
        {{62, 9}, {"O~K~", "Abbrechen"}, {TRect(18, 6, 30, 8), TRect(32, 6, 44, 8)}},
        {{40, 10}, {}, {}},
    };
    for (const TCase& c : cases) EXPECT_EQ(ButtonRowBounds(c.size, c.titles), c.bounds) << c.size.X;
}

TEST(ButtonRow, TheFirstButtonIsTheDefaultOne) {
    TDialog dialog(TRect(0, 0, 40, 10), "D");
    const std::vector<TButton*> row = InsertButtonRow(dialog, {{"O~K~", cmOK}, {"Cancel", cmCancel}});
    // Ends the test here if the count is wrong, since the lines below index both buttons.
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[0]->Owner, &dialog);
    EXPECT_EQ(row[0]->Flags(), bfDefault);
    EXPECT_EQ(row[1]->Flags(), bfNormal);
    EXPECT_EQ(row[1]->Command(), cmCancel);
    EXPECT_EQ(row[1]->GetBounds(), TRect(21, 7, 31, 9));
}

}  // namespace
