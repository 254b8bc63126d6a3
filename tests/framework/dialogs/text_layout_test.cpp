// The layout of message texts: line ends, centring, wrapping at blanks,
// over-long words and the row limit; and the builders that write the texts.
#include "dialogs/text_layout.h"

#include <gtest/gtest.h>

#include <random>

#include "dialogs/message_text.h"

namespace {

using Rows = std::vector<std::string>;

// The builders put the control codes where the layout looks for them.
TEST(MessageTextBuilders, JoinTheLinesWithLineEndsAndMarkCentredOnes) {
    // Pins the two codes to their byte values. The expectations further down are built from the
    // same constants, so they would still hold if a value changed.
    EXPECT_EQ(kTextLineEnd, '\x0D');
    EXPECT_EQ(kTextCentre, '\x03');
    EXPECT_EQ(CentredLine("ab"), (std::string{kTextCentre, 'a', 'b'}));
    EXPECT_EQ(CentredLine(""), std::string(1, kTextCentre));
    EXPECT_EQ(MessageText({}), "");
    EXPECT_EQ(MessageText({"a"}), "a");
    // Line ends stand between the lines, not after each one: four lines give three line ends, and
    // an empty line adds no character of its own.
    EXPECT_EQ(MessageText({"", CentredLine("a"), "", "b"}),
              (std::string{kTextLineEnd, kTextCentre, 'a', kTextLineEnd, kTextLineEnd, 'b'}));
    // A closing empty line leaves only a final line end, which the layout case
    // FinalLineEndAddsNoRow turns into no row.
    EXPECT_EQ(MessageText({"a", ""}), (std::string{'a', kTextLineEnd}));
}

// A centre mark that does not start a line.
const std::string kCentreMark(1, kTextCentre);

struct TLayoutCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::string text;
    int width;
    int maxRows;
    Rows rows;
};

class TextLayout : public ::testing::TestWithParam<TLayoutCase> {};

// Compares the whole vector, so the number of rows, the centring blanks in front and the absence
// of blanks behind are all checked at once.
TEST_P(TextLayout, ShowsTheExpectedRows) {
    const TLayoutCase& c = GetParam();
    EXPECT_EQ(LayoutText(c.text, c.width, c.maxRows), c.rows);
}

// Centring puts half the free columns, rounded down, in front: "ab" in 5 gets (5 - 2) / 2 = 1
// blank. Trailing blanks go first, so "ab" with four blanks in 6 gets 2, not 0. A blank in the
// column just past the width still counts as a break, which is why "aaa bbb" fills a width of 7.
// Twenty blanks give one empty row, an empty text none.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayout,
    ::testing::Values(
        TLayoutCase{"PlainLineFits", "abc", 10, 6, {"abc"}},
        TLayoutCase{"CentredLine", CentredLine("abc"), 10, 6, {"   abc"}},
        TLayoutCase{"CentredOddRemainderRoundsLeft", CentredLine("ab"), 5, 6, {" ab"}},
        TLayoutCase{"LineEndsStartRows", MessageText({"a", "b"}), 10, 6, {"a", "b"}},
        TLayoutCase{"EmptyLines", MessageText({"", "", "b"}), 10, 6, {"", "", "b"}},
        TLayoutCase{"EmptyLineBetween", MessageText({"a", "", "b"}), 10, 6, {"a", "", "b"}},
        TLayoutCase{"FinalLineEndAddsNoRow", MessageText({"a", ""}), 10, 6, {"a"}},
        TLayoutCase{"EmptyText", "", 10, 6, {}},
        TLayoutCase{"CentringEndsWithTheLine", MessageText({CentredLine("ab"), "cd"}), 6, 6, {"  ab", "cd"}},
        TLayoutCase{"CentreMarkInsideALineIsText", "a" + kCentreMark + "b", 10, 6, {"a" + kCentreMark + "b"}},
        TLayoutCase{"LeadingBlanksIndent", "  ab", 10, 6, {"  ab"}},
        TLayoutCase{"CentredBlankLineIsEmpty", CentredLine("    "), 10, 6, {""}},
        TLayoutCase{"TrailingBlanksDropped", CentredLine("ab    "), 6, 6, {"  ab"}},
        TLayoutCase{"ExactlyTheWidth", "abcdefg", 7, 6, {"abcdefg"}},
        TLayoutCase{"WrapsAtTheLastFittingBlank", "aaa bbb ccc", 7, 6, {"aaa bbb", "ccc"}},
        TLayoutCase{"BlankJustPastTheWidth", "aaa bbb ccc", 8, 6, {"aaa bbb", "ccc"}},
        TLayoutCase{"WordThatWouldOverhang", "aaa bbbb", 7, 6, {"aaa", "bbbb"}},
        TLayoutCase{"BlanksAtTheBreakDropped", "aaa    bbb", 4, 6, {"aaa", "bbb"}},
        TLayoutCase{"CentredStaysCentredWhenWrapped", CentredLine("aaa bbb ccc"), 9, 6, {" aaa bbb", "   ccc"}},
        TLayoutCase{"OverLongWordBroken", "abcdefghij", 4, 6, {"abcd", "efgh", "ij"}},
        TLayoutCase{"OverLongWordAfterAShortOne", "xy abcdefghij", 4, 6, {"xy", "abcd", "efgh", "ij"}},
        TLayoutCase{"IndentIsNoPlaceToBreak", "  abcdef", 4, 6, {"  ab", "cdef"}},
        TLayoutCase{"OnlyBlanks", std::string(20, ' '), 8, 6, {""}},
        TLayoutCase{"SeventhLineNotShown",
                    MessageText({"1", "2", "3", "4", "5", "6", "7"}),
                    5,
                    6,
                    {"1", "2", "3", "4", "5", "6"}},
        TLayoutCase{"WrapCutAtTheLimit", MessageText({"a", "aa bb cc"}), 2, 3, {"a", "aa", "bb"}},
        TLayoutCase{"NoWidth", "abc", 0, 6, {}}, TLayoutCase{"NoRows", "abc", 10, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The low-memory text, 47 columns wide: a real message whose long lines wrap.
TEST(TextLayoutMessage, LongCentredLinesWrapAndStayCentred) {
    // The umlauts are single code page 437 bytes, so a string's size is its width in columns. The
    // letters after the escapes are no hex digits, so the literal needs no split there.
    const std::string text = MessageText(
        {"",
         CentredLine("ACHTUNG: Es fehlt an Arbeitsspeicherplatz um die Operation korrekt durchf\x81hren zu k\x94nnen."),
         CentredLine("Freier Speicher in Bytes: 2.097.152.000")});
    // Up to "um" the first row has 44 columns; " die" would make 48, more than 47, so it wraps.
    // Each half is centred by itself with (47 - 44) / 2 = 1 blank, and the 39 columns of the last
    // line get 4.
    EXPECT_EQ(LayoutText(text, 47, 6), (Rows{"", " ACHTUNG: Es fehlt an Arbeitsspeicherplatz um",
                                             " die Operation korrekt durchf\x81hren zu k\x94nnen.",
                                             "    Freier Speicher in Bytes: 2.097.152.000"}));
}

// Random texts of words, blanks, line ends and centre marks: no row is wider
// than the area, the row limit holds, and with room enough every character
// that is not a blank or a control character shows, in order.
TEST(TextLayoutProperty, RowsFitAndKeepEveryVisibleCharacter) {
    // The fixed seed makes each run test the same texts, so a failure can be repeated.
    std::mt19937 random(4711);
    // The blank stands twice to make breaks more frequent. As a list of characters the array has
    // no terminating zero, so sizeof is exactly the number of choices.
    const char alphabet[] = {'a', 'b', ' ', ' ', kTextLineEnd, kTextCentre, 'x'};
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        int length = int(random() % 120);
        for (int i = 0; i < length; ++i) text.push_back(alphabet[random() % sizeof alphabet]);
        int width = 1 + int(random() % 12);
        // A limit of 3 tests the cut; 1000 is more than a text of at most 119 characters needs.
        for (int maxRows : {3, 1000}) {
            Rows rows = LayoutText(text, width, maxRows);
            ASSERT_LE(int(rows.size()), maxRows) << text;
            for (const std::string& row : rows) {
                ASSERT_LE(int(row.size()), width) << text;
                ASSERT_TRUE(row.empty() || row.back() != ' ') << text;
            }
            // A cut text has lost its end, so only the roomy layout can be compared character by
            // character.
            if (maxRows < 1000) continue;
            std::string expected, shown;
            bool lineStart = true;
            for (char c : text) {
                // Reads lineStart as the previous character left it, so it must come before the
                // update. Of two centre marks opening a line, the first is markup and the second
                // is expected to show.
                if (c != ' ' && c != kTextLineEnd && !(c == kTextCentre && lineStart)) expected.push_back(c);
                lineStart = c == kTextLineEnd;
            }
            for (const std::string& row : rows)
                for (char c : row)
                    if (c != ' ') shown.push_back(c);
            // Equality also catches characters shown twice or out of order, not just lost ones.
            ASSERT_EQ(shown, expected) << text;
        }
    }
}

}  // namespace
