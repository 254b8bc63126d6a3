#include "viewer/document_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

Lines Collect(const TTextLines& lines) {
    Lines out;
    for (int i = 0; i < lines.Count(); ++i) out.emplace_back(lines.At(i));
    return out;
}

// Feeds the input in pieces whose sizes come from `next` (which returns at
// least 1) and returns the lines.
template <typename Next>
Lines ReadInPieces(const std::string& input, Next next, int* longest = nullptr) {
    TTextLines lines;
    TDocumentReader reader(lines);
    std::size_t at = 0;
    while (at < input.size()) {
        const std::size_t n = std::min(next(), input.size() - at);
        if (!reader.Feed(std::string_view(input).substr(at, n))) break;
        at += n;
    }
    reader.Finish();
    if (longest) *longest = lines.LongestLine();
    return Collect(lines);
}

Lines ReadWhole(const std::string& input, int* longest = nullptr) {
    return ReadInPieces(input, [&] { return std::max<std::size_t>(input.size(), 1); }, longest);
}

// The rules written out a byte at a time, to compare the reader with.
Lines Reference(const std::string& input) {
    Lines lines;
    std::string line;
    bool open = false;
    for (char c : input) {
        if (c == 26) break;
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            continue;
        }
        open = true;
        if (c != '\r' && line.size() < TTextLines::MaxLineLength) line += c;
    }
    if (open) lines.push_back(line);
    return lines;
}

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += char(v);
    return s;
}

std::string AllBytesExcept(std::initializer_list<int> left_out) {
    std::string s;
    for (int v = 0; v < 256; ++v)
        if (std::find(left_out.begin(), left_out.end(), v) == left_out.end()) s += char(v);
    return s;
}

struct TReadCase {
    const char* Name;
    std::string Input;
    Lines Expected;
};

std::vector<TReadCase> ReadCases() {
    std::string allBytes;
    for (int v = 0; v < 256; ++v) allBytes += char(v);
    const std::string plain = AllBytesExcept({10, 13, 26});
    return {
        {"EmptyFile", "", {}},
        {"NoFinalLineFeed", "one\ntwo", {"one", "two"}},
        {"FinalLineFeedAddsNoLine", "one\ntwo\n", {"one", "two"}},
        {"CrLfLikeLf", "one\r\ntwo\r\n", {"one", "two"}},
        {"MixedLineEnds", "a\r\nb\nc", {"a", "b", "c"}},
        {"LoneCrIsDropped", "a\rb\n", {"ab"}},
        {"CrBeforeCrLf", "a\r\r\n", {"a"}},
        {"OnlyCr", "\r", {""}},
        {"CrAfterLastLineFeed", "a\n\r", {"a", ""}},
        {"LongLineKeeps255", std::string(300, 'x') + "\nnext",
         {std::string(255, 'x'), "next"}},
        {"CrInsideLongLineNotCounted", std::string(200, 'x') + "\r" + std::string(100, 'y') + "\n",
         {std::string(200, 'x') + std::string(55, 'y')}},
        {"CtrlZMidLine", "one\ntw\x1Ao\nthree\n", {"one", "tw"}},
        {"CtrlZAtLineStart", "one\n\x1Atwo\n", {"one"}},
        {"CtrlZFirst", "\x1A" "text", {}},
        {"TabKept", "a\tb\n", {"a\tb"}},
        {"EmptyLinesCount", "\n\n\nx\n", {"", "", "", "x"}},
        {"SingleLineFeed", "\n", {""}},
        {"NulBytesKept", std::string("a\0b\n\0", 5), {std::string("a\0b", 3), std::string(1, '\0')}},
        {"EveryOtherByteKept", plain + "\n", {plain}},
        {"AllByteValuesInOrder", allBytes,
         {Bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
          Bytes({11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25})}},
        {"TerminalSequencesKept", "\x1b]0;title\x07\x1b[31mred\x1b[2J\n",
         {"\x1b]0;title\x07\x1b[31mred\x1b[2J"}},
    };
}

class ReadCaseTest : public ::testing::TestWithParam<TReadCase> {};

TEST_P(ReadCaseTest, SameLinesWhateverTheBlocks) {
    const TReadCase& c = GetParam();
    int longest = -1;
    EXPECT_EQ(ReadWhole(c.Input, &longest), c.Expected) << "whole";
    std::size_t expectedLongest = 0;
    for (const auto& line : c.Expected) expectedLongest = std::max(expectedLongest, line.size());
    EXPECT_EQ(longest, int(expectedLongest));

    EXPECT_EQ(ReadInPieces(c.Input, [] { return std::size_t(1); }), c.Expected) << "byte by byte";
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::uniform_int_distribution<std::size_t> size(1, c.Input.size() + 1);
        EXPECT_EQ(ReadInPieces(c.Input, [&] { return size(random); }), c.Expected)
            << "random split, round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Reading, ReadCaseTest, ::testing::ValuesIn(ReadCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(DocumentReader, EmptyLinesAreNullItems) {
    TTextLines lines;
    TDocumentReader reader(lines);
    reader.Feed("a\n\r\n\nb");
    reader.Finish();
    ASSERT_EQ(lines.Count(), 4);
    EXPECT_FALSE(lines.IsNull(0));
    EXPECT_TRUE(lines.IsNull(1));
    EXPECT_TRUE(lines.IsNull(2));
    EXPECT_EQ(lines.At(3), "b");
}

TEST(DocumentReader, NothingIsReadAfterCtrlZ) {
    TTextLines lines;
    TDocumentReader reader(lines);
    EXPECT_TRUE(reader.Feed("one\ntw"));
    EXPECT_FALSE(reader.Feed("o\x1Arest\n"));
    EXPECT_FALSE(reader.Feed("more\n"));
    reader.Finish();
    EXPECT_EQ(Collect(lines), (Lines{"one", "two"}));
    EXPECT_FALSE(reader.CutShort());
}

// A document much larger than one arena block, with every kind of line, fed
// in blocks of random sizes, gives exactly the lines of the plain rules.
TEST(DocumentReader, LargeDocumentMatchesTheRules) {
    std::mt19937 random(11);
    std::string input;
    std::uniform_int_distribution<int> kind(0, 99), length(0, 120), byte(0, 255);
    while (input.size() < 3 * std::size_t(TTextLines::BlockSize)) {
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
    std::uniform_int_distribution<std::size_t> size(1, 200000);
    EXPECT_EQ(ReadInPieces(input, [&] { return size(random); }), expected);
}

TEST(DocumentReader, HugeLineKeepsOnly255Bytes) {
    TTextLines lines;
    TDocumentReader reader(lines);
    const std::string block(1 << 16, 'q');
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(reader.Feed(block));
    reader.Feed("\nafter");
    reader.Finish();
    lines.ShrinkToFit();
    EXPECT_EQ(Collect(lines), (Lines{std::string(255, 'q'), "after"}));
    EXPECT_LE(lines.MemoryUsed(), std::size_t(1) << 20);
}

// The low-memory test is asked before each line and never at the end of the
// document; when it says yes, the lines read so far stay.
int questions = 0;
int allowed = 0;
bool LowAfterAllowed() { return ++questions > allowed; }

TEST(DocumentReader, AsksBeforeEachLineAndStopsWhenLow) {
    const std::string input = "one\r\ntwo\nthree " + std::string(300, 'x') + "\nfour\nfive\n";
    for (int limit = 0; limit <= 5; ++limit) {
        questions = 0;
        allowed = limit;
        TTextLines lines;
        TDocumentReader reader(lines, &LowAfterAllowed);
        for (char c : input)
            if (!reader.Feed(std::string_view(&c, 1))) break;
        reader.Finish();
        EXPECT_EQ(lines.Count(), limit) << limit;
        EXPECT_EQ(reader.CutShort(), limit < 5) << limit;
        EXPECT_EQ(questions, std::min(limit + 1, 5)) << limit;
    }
}

TEST(DocumentReader, NotAskedAtCtrlZ) {
    questions = 0;
    allowed = 100;
    TTextLines lines;
    TDocumentReader reader(lines, &LowAfterAllowed);
    reader.Feed("a\nb\n\x1A" "c\n");
    reader.Finish();
    EXPECT_EQ(lines.Count(), 2);
    EXPECT_EQ(questions, 2);
}

}  // namespace
