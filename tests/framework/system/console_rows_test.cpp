#include "system/console_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TRows = std::vector<std::u16string>;

// A buffer of `height` rows, blank but for the given ones.
TRows Buffer(int height, std::initializer_list<std::pair<int, std::u16string>> rows) {
    TRows buffer(std::size_t(height), std::u16string(8, u' '));
    for (const auto& [row, text] : rows) buffer[std::size_t(row)] = text;
    return buffer;
}

TRows Rows(const TRows& buffer, int from, int to) { return TRows(buffer.begin() + from, buffer.begin() + to); }

// The buffer moved up by `by` rows, blank rows coming in at the bottom.
TRows Scrolled(TRows buffer, int by) {
    buffer.erase(buffer.begin(), buffer.begin() + by);
    buffer.resize(buffer.size() + std::size_t(by), std::u16string(8, u' '));
    return buffer;
}

TEST(ConsoleRows, FindsTheRunsFirstRowHoweverFarTheBufferScrolled) {
    // The program line on row 10 with another run's lines above it; the run
    // starts on row 11.
    const TRows before = Buffer(20, {{2, u"C:\\> x  "}, {9, u"alt     "}, {10, u"Programm"}});
    const TRows above = Rows(before, 0, 11);
    // echo: the run's first row repeats the program line, which alone does
    // not fool the search: the rows above count together.
    const struct {
        int shift, start;
        bool lost, echo;
    } cases[] = {
        {0, 11, false, true}, {3, 8, false, true}, {10, 1, false, false},  // the program line on the top row
        {11, 0, true, false},  // the program line gone: the run's first row may be too
        {15, 0, true, false},
    };
    for (const auto& c : cases) {
        TRows after = Scrolled(before, c.shift);
        if (c.echo) after[std::size_t(11 - c.shift)] = u"Programm";
        bool lost = false;
        EXPECT_EQ(RunStartRow(above, 11, after, lost), c.start) << c.shift;
        EXPECT_EQ(lost, c.lost) << c.shift;
    }
}

TEST(ConsoleRows, ABufferMadeWiderMeanwhileStillMatches) {
    const TRows before = Buffer(10, {{2, u"alt     "}, {3, u"Programm"}});
    TRows after = Scrolled(before, 2);
    for (auto& row : after) row += u"    ";
    bool lost = true;
    EXPECT_EQ(RunStartRow(Rows(before, 0, 4), 4, after, lost), 2);
    EXPECT_FALSE(lost);
}

TEST(ConsoleRows, RowsAboveThatChangedMeanTheStartIsLost) {
    // A tool that cleared the screen and wrote from the top.
    const TRows before = Buffer(10, {{3, u"Programm"}});
    const TRows after = Buffer(10, {{0, u"neu     "}});
    bool lost = false;
    EXPECT_EQ(RunStartRow(Rows(before, 0, 4), 4, after, lost), 0);
    EXPECT_TRUE(lost);
    // A run that began on the top row has nothing above to lose.
    EXPECT_EQ(RunStartRow({}, 0, after, lost), 0);
    EXPECT_FALSE(lost);
}

TEST(ConsoleRows, ARowBecomesALineOfCodePage437) {
    const struct {
        std::u16string row;
        std::string line;
    } cases[] = {
        {u"Pr\u00fcfe C:    ",
         "Pr\x81"
         "fe C:"},
        {u"        ", ""},
        {u"a\u20acb \u2192 \u266a\u25d9", "a?b ? ??"},  // no euro; arrow (26), note (13), LF glyph (10)
        {std::u16string(u"x\0y\0\0", 5), "x y"},
        {u"\xd83d\xde00:", "??:"},
        {u"\u2554\u2550\u2557", "\xC9\xCD\xBB"},
    };
    for (const auto& c : cases) EXPECT_EQ(ConsoleRowText(c.row), c.line);
    EXPECT_EQ(ConsoleRowsText({u"eins  ", u"", u"drei"}, 0, 2), "eins\n\ndrei\n");
    EXPECT_EQ(ConsoleRowsText({u"eins", u"zwei"}, 1, 5), "zwei\n");
    EXPECT_EQ(ConsoleRowsText({u"eins"}, 1, 0), "");
}

}  // namespace
