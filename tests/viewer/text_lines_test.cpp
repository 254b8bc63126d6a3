#include "viewer/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string LineText(int i, std::size_t length) {
    std::string s = std::to_string(i) + ":";
    while (s.size() < length) s += char('a' + (i + s.size()) % 26);
    return s.substr(0, length);
}

TEST(TextLines, EmptyListHasNoLines) {
    TTextLines lines;
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_EQ(lines.LongestLine(), 0);
    EXPECT_EQ(lines.MemoryUsed(), 0u);
}

// Lines added one at a time and in runs stay whole and in order across the
// arena's block boundaries.
TEST(TextLines, LinesSurviveBlockBoundaries) {
    TTextLines lines;
    std::vector<std::string> expected;
    int i = 0;
    while (lines.MemoryUsed() < 3 * std::size_t(TTextLines::BlockSize)) {
        // A run of lines as they stand in a file, some ending in CR LF, then
        // a line in pieces.
        std::string run;
        std::vector<std::uint16_t> sizes;
        for (int k = 0; k < 300; ++k, ++i) {
            expected.push_back(i % 7 == 0 ? "" : LineText(i, std::size_t(i % 256)));
            const std::string end = i % 3 == 0 ? "\r\n" : "\n";
            run += expected.back() + end;
            sizes.push_back(std::uint16_t(expected.back().size() + end.size()));
        }
        ASSERT_TRUE(lines.AddLines(run.data(), sizes.data(), sizes.size(), 255));
        expected.push_back(LineText(i++, 255));
        for (std::size_t at = 0; at < 255; at += 100)
            ASSERT_TRUE(lines.AddText(expected.back().data() + at, std::min<std::size_t>(100, 255 - at)));
        ASSERT_TRUE(lines.EndLine());
    }
    ASSERT_EQ(lines.Count(), int(expected.size()));
    for (int k = 0; k < lines.Count(); ++k) {
        ASSERT_EQ(lines.At(k), expected[std::size_t(k)]) << k;
        ASSERT_EQ(lines.IsNull(k), expected[std::size_t(k)].empty()) << k;
    }
    EXPECT_EQ(lines.LongestLine(), 255);
}

TEST(TextLines, AddCutsAtMaxLength) {
    TTextLines lines;
    ASSERT_TRUE(lines.Add(std::string(300, 'x')));
    ASSERT_TRUE(lines.Add(""));
    EXPECT_EQ(lines.At(0), std::string(255, 'x'));
    EXPECT_TRUE(lines.IsNull(1));
    EXPECT_EQ(lines.LongestLine(), 255);
}

// Two million short lines cost their bytes, a separator and a 32-bit offset
// each, plus at most one partly used block and chunk.
TEST(TextLines, MemoryIsTheTextPlusFourBytesALine) {
    TTextLines lines;
    const int count = 2000000;
    const std::string run = [] {
        std::string s;
        for (int k = 0; k < 100; ++k) s += LineText(k, 49) + '\n';
        return s;
    }();
    const std::vector<std::uint16_t> sizes(100, 50);
    for (int k = 0; k < count; k += 100) ASSERT_TRUE(lines.AddLines(run.data(), sizes.data(), 100, 49));
    lines.ShrinkToFit();
    const std::size_t text = std::size_t(count) * 50;
    EXPECT_LE(lines.MemoryUsed(), text + std::size_t(count) * 4 + TTextLines::BlockSize +
                                      TTextLines::ChunkSize * 4);
    EXPECT_EQ(lines.At(count - 1), LineText(99, 49));
}

TEST(TextLines, ShrinkToFitKeepsTheLines) {
    TTextLines lines;
    ASSERT_TRUE(lines.Add("first"));
    ASSERT_TRUE(lines.Add(""));
    ASSERT_TRUE(lines.Add("third"));
    const std::size_t before = lines.MemoryUsed();
    lines.ShrinkToFit();
    EXPECT_LT(lines.MemoryUsed(), before);
    EXPECT_EQ(lines.At(0), "first");
    EXPECT_TRUE(lines.IsNull(1));
    EXPECT_EQ(lines.At(2), "third");
    // Growing again after shrinking still works.
    ASSERT_TRUE(lines.Add("fourth"));
    EXPECT_EQ(lines.At(2), "third");
    EXPECT_EQ(lines.At(3), "fourth");
}

}  // namespace
