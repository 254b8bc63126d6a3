#include "viewer/document/line_splitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/kit/line_rules.h"
#include "support/read_cases.h"
#include "support/text_image.h"

namespace {

// Splits the whole input; the longest line's length goes to *longest.
Lines Split(const std::string& input, int* longest = nullptr, bool textCut = false) {
    TTextLines lines;
    lines.SetText(ImageOf(input));
    EXPECT_TRUE(SplitLines(lines, textCut));
    if (longest) *longest = lines.LongestLine();
    return Collect(lines);
}

// The rules written out a byte at a time, to compare the reader with.
Lines Reference(const std::string& input) { return LinesByTheRules(input); }

class ReadCaseTest : public ::testing::TestWithParam<TReadCase> {};

// Every case on its own, and after a first line of every length from 0 to 130
// so that its bytes fall on each place of the 64-byte blocks the text is gone
// over in, across two block boundaries.
TEST_P(ReadCaseTest, SameLinesWhereverTheBlocksEnd) {
    const TReadCase& c = GetParam();
    int longest = -1;
    EXPECT_EQ(Split(c.Input, &longest), c.Expected);
    std::size_t expectedLongest = 0;
    for (const auto& line : c.Expected) expectedLongest = std::max(expectedLongest, line.size());
    EXPECT_EQ(longest, int(expectedLongest));

    for (std::size_t shift = 0; shift <= 130; ++shift) {
        const std::string first(shift, 'p');
        Lines expected{first};
        expected.insert(expected.end(), c.Expected.begin(), c.Expected.end());
        ASSERT_EQ(Split(first + "\n" + c.Input), expected) << "after a line of " << shift;
    }
}

INSTANTIATE_TEST_SUITE_P(Reading, ReadCaseTest, ::testing::ValuesIn(ReadCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SplitLines, EmptyLinesAreNullItems) {
    TTextLines lines;
    lines.SetText(ImageOf("a\n\r\n\nb"));
    SplitLines(lines, false);
    ASSERT_EQ(lines.Count(), 4);
    EXPECT_FALSE(lines.IsNull(0));
    EXPECT_TRUE(lines.IsNull(1));
    EXPECT_TRUE(lines.IsNull(2));
    EXPECT_EQ(lines.At(3), "b");
}

// A CR in a block's last byte belongs to the line end when the next block
// starts with its LF, and is dropped from the line when it does not.
TEST(SplitLines, CrOnTheLastByteOfABlock) {
    for (const char* after : {"\n", "x\n", "\r\n"}) {
        const std::string input = std::string(63, 'a') + "\r" + after + "next";
        const std::string kept = std::string(63, 'a') + (after[0] == 'x' ? "x" : "");
        EXPECT_EQ(Split(input), (Lines{kept.substr(0, 255), "next"})) << after;
    }
}

// Lines are looked through for a CR only in a text that has one: the CRs of a
// CR LF text may all lie in blocks that take the fast way, with none in its
// first block or at its end.
TEST(SplitLines, CrLfLinesLoseTheirCrWhereverItStands) {
    std::string input = std::string(40, 'a') + "\n" + std::string(40, 'b') + "\n" + std::string(40, 'c') + "\n";
    for (int i = 0; i < 40; ++i) input += "line " + std::to_string(i) + "\r\n";
    input += std::string(70, 'z') + "\n" + std::string(70, 'y') + "\n";
    const Lines lines = Split(input);
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines[3], "line 0");
    EXPECT_EQ(lines[42], "line 39");
    EXPECT_EQ(lines, Reference(input));
}

// A text cut short by the reader: its unended last line is left out.
TEST(SplitLines, CutTextDropsItsOpenLine) {
    EXPECT_EQ(Split("one\ntwo\nthr", nullptr, true), (Lines{"one", "two"}));
    EXPECT_EQ(Split("one\ntwo\n", nullptr, true), (Lines{"one", "two"}));
}

// Lines that are rewritten in place (CRs inside) keep their neighbours whole,
// and lines that need no rewriting are not written to at all.
TEST(SplitLines, OnlyLinesWithInnerCrsAreWritten) {
    const std::string input = "plain\r\nin\rner\n" + std::string(300, 'l') + "\r\nx\ry\r\r\n";
    TTextLines lines;
    lines.SetText(ImageOf(input));
    SplitLines(lines, false);
    EXPECT_EQ(Collect(lines), (Lines{"plain", "inner", std::string(255, 'l'), "xy"}));
    const std::string_view after(lines.Text(), input.size());
    EXPECT_EQ(after.substr(0, 7), "plain\r\n");
    EXPECT_EQ(after.substr(14, 302), std::string(300, 'l') + "\r\n");
}

// A document spanning several low-memory stretches, with every kind of line,
// gives exactly the lines of the plain rules.
TEST(SplitLines, LargeDocumentMatchesTheRules) {
    std::mt19937 random(11);
    std::string input;
    std::uniform_int_distribution<int> kind(0, 99), length(0, 120), byte(0, 255);
    while (input.size() < 3 * SplitStretch) {
        const int k = kind(random);
        const int n = k < 3 ? 300 + length(random) * 20 : length(random);
        for (int i = 0; i < n; ++i) {
            char c = char(byte(random));
            if (c == 26 || (c == '\n' && k % 2)) c = 'z';
            input += c;
        }
        input += k < 40 ? "\r\n" : "\n";
    }
    input += "tail without end";
    const Lines expected = Reference(input);
    ASSERT_GT(expected.size(), 100000u);
    EXPECT_EQ(Split(input), expected);
}

TEST(SplitLines, HugeLineKeepsOnly255Bytes) {
    const std::string input = std::string(std::size_t(13) << 20, 'q') + "\nafter";
    EXPECT_EQ(Split(input), (Lines{std::string(255, 'q'), "after"}));
}

// The low-memory test is asked before each stretch of text; when it says yes,
// the lines that ended before that stretch stay and the open one goes.
int questions = 0;
int allowed = 0;
bool LowAfterAllowed() { return ++questions > allowed; }

TEST(SplitLines, AsksEachStretchAndStopsWhenLow) {
    std::string input;
    for (int i = 0; input.size() < 3 * SplitStretch; ++i) input += "line " + std::to_string(i) + "\r\n";
    const Lines all = Reference(input);
    const int stretches = int((input.size() + SplitStretch - 1) / SplitStretch);
    for (int limit = 0; limit <= stretches; ++limit) {
        questions = 0;
        allowed = limit;
        TTextLines lines;
        lines.SetText(ImageOf(input));
        const bool whole = SplitLines(lines, false, &LowAfterAllowed);
        const Lines got = Collect(lines);
        EXPECT_EQ(whole, limit == stretches) << limit;
        EXPECT_EQ(questions, std::min(limit + 1, stretches)) << limit;
        // Everything that ended before the stretch that was refused, no more.
        ASSERT_LE(got.size(), all.size());
        EXPECT_TRUE(std::equal(got.begin(), got.end(), all.begin())) << limit;
        if (limit < stretches) {
            const std::size_t stretchEnd = std::size_t(limit) * SplitStretch;
            const std::size_t lastLf = stretchEnd == 0 ? std::string::npos : input.rfind('\n', stretchEnd - 1);
            const std::size_t expectedCount =
                lastLf == std::string::npos ? 0
                                            : std::size_t(std::count(input.begin(), input.begin() + lastLf + 1, '\n'));
            EXPECT_EQ(got.size(), expectedCount) << limit;
        }
    }
}

TEST(SplitLines, NotAskedAfterCtrlZ) {
    questions = 0;
    allowed = 100;
    TTextLines lines;
    lines.SetText(ImageOf("a\nb\n\x1A" + std::string(3 * SplitStretch, 'c')));
    EXPECT_TRUE(SplitLines(lines, false, &LowAfterAllowed));
    EXPECT_EQ(lines.Count(), 2);
    EXPECT_EQ(questions, 1);
}

}  // namespace
