#include "viewer/document/text_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "support/text_image.h"

namespace {

TEST(TextLines, EmptyListHasNoLines) {
    TTextLines lines;
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_EQ(lines.LongestLine(), 0);
    EXPECT_EQ(lines.MemoryUsed(), 0u);
    lines.SetText(ImageOf(""));
    EXPECT_TRUE(SplitLines(lines, false));
    EXPECT_EQ(lines.Count(), 0);
}

// Two million short lines cost their text and a 32-bit offset each, plus at
// most one partly used chunk of offsets; lines across chunk boundaries stay
// whole and in order.
TEST(TextLines, MemoryIsTheTextPlusFourBytesALine) {
    const int count = 2000000;
    std::string text;
    for (int k = 0; k < count; ++k) {
        std::string line = std::to_string(k) + ":";
        line.resize(48, char('a' + k % 26));
        text += line + (k % 3 ? "\n" : "\r\n");
    }
    TTextLines lines;
    lines.SetText(ImageOf(text));
    ASSERT_TRUE(SplitLines(lines, false));
    ASSERT_EQ(lines.Count(), count);
    EXPECT_LE(lines.MemoryUsed(), text.size() + std::size_t(count) * 4 + TTextLines::ChunkSize * 4);
    for (int k : {0, 1, int(TTextLines::ChunkSize) - 1, int(TTextLines::ChunkSize), count - 1}) {
        std::string line = std::to_string(k) + ":";
        line.resize(48, char('a' + k % 26));
        EXPECT_EQ(lines.At(k), line) << k;
    }
    EXPECT_EQ(lines.LongestLine(), 48);
}

// Taking a new text forgets the lines of the old one.
TEST(TextLines, SetTextStartsOver) {
    TTextLines lines;
    lines.SetText(ImageOf("one\ntwo\n"));
    SplitLines(lines, false);
    lines.SetText(ImageOf("three"));
    SplitLines(lines, false);
    EXPECT_EQ(Collect(lines), (Lines{"three"}));
}

}  // namespace
