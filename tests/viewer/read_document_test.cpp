#include "support/kit/read_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory/low_memory.h"
#include "support/fake_os.h"
#include "viewer/document/document_reader.h"

namespace {

using Lines = std::vector<std::string>;

Lines Collect(const TTextLines& lines) {
    Lines out;
    for (int i = 0; i < lines.Count(); ++i) out.emplace_back(lines.At(i));
    return out;
}

std::string NumberedLines(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += "line " + std::to_string(i) + "\r\n";
    return s;
}

class ReadDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { RefreshMemoryFigure(); }
    void TearDown() override { RefreshMemoryFigure(); }

    TFakeOs os;
    TInstalledOs installed{os};
    TTextLines lines;
};

TEST_F(ReadDocumentTest, ReadsTheWholeFile) {
    os.AddFile("/doc.txt", "one\r\ntwo\r\n\r\nthree");
    const TDocumentLoad load = ReadDocument("/doc.txt", lines);
    EXPECT_TRUE(load.Opened);
    EXPECT_FALSE(load.CutShort);
    EXPECT_EQ(Collect(lines), (Lines{"one", "two", "", "three"}));
}

// Where the file can be read at offsets it is, and the lines are the same.
TEST_F(ReadDocumentTest, FileReadAtOffsetsGivesTheSameLines) {
    os.AddFile("/doc.txt",
               "one\r\ntwo\r\n\r\nth\rree\x1A"
               "after");
    os.Files["/doc.txt"].ReadsAnywhere = true;
    const TDocumentLoad load = ReadDocument("/doc.txt", lines);
    EXPECT_TRUE(load.Opened);
    EXPECT_FALSE(load.CutShort);
    EXPECT_EQ(Collect(lines), (Lines{"one", "two", "", "three"}));
    EXPECT_GE(os.ReadsAtOffsets, 1);
    EXPECT_EQ(os.Reads, 0);
}

// A file read at offsets that grew after the directory saw it is shown at
// that size.
TEST_F(ReadDocumentTest, FileReadAtOffsetsEndsAtItsSizeWhenOpened) {
    os.AddFile("/log.txt", "one\ntwo\nthree\n");
    os.Files["/log.txt"].Size = 8;
    os.Files["/log.txt"].ReadsAnywhere = true;
    ReadDocument("/log.txt", lines);
    EXPECT_EQ(Collect(lines), (Lines{"one", "two"}));
}

// A file that tells no size is read from start to end.
TEST_F(ReadDocumentTest, UnsizedFileIsRead) {
    os.AddFile("/proc/info", "key: value\nmore: values\n");
    os.Files["/proc/info"].Unsized = true;
    os.Files["/proc/info"].ReadsAnywhere = true;
    ReadDocument("/proc/info", lines);
    EXPECT_EQ(Collect(lines), (Lines{"key: value", "more: values"}));
    EXPECT_EQ(os.ReadsAtOffsets, 0);
}

TEST_F(ReadDocumentTest, ShortReadsGiveTheSameLines) {
    const std::string text = NumberedLines(5000);
    os.AddFile("/doc.txt", text);
    os.Files["/doc.txt"].ReadPiece = 7;
    ReadDocument("/doc.txt", lines);
    ASSERT_EQ(lines.Count(), 5000);
    EXPECT_EQ(lines.At(4999), "line 4999");
}

TEST_F(ReadDocumentTest, FileThatGrowsWhileReadEndsAtItsSizeWhenOpened) {
    // The directory saw 8 bytes; everything after them came later.
    os.AddFile("/log.txt", "one\ntwo\nthree\nfour\n" + std::string(1 << 20, 'x'));
    os.Files["/log.txt"].Size = 8;
    os.Files["/log.txt"].ReadPiece = 3;
    ReadDocument("/log.txt", lines);
    EXPECT_EQ(Collect(lines), (Lines{"one", "two"}));
}

TEST_F(ReadDocumentTest, FileThatCannotBeOpenedGivesNoLines) {
    os.AddFile("/locked.txt", "secret\n");
    os.Files["/locked.txt"].Readable = false;
    const TDocumentLoad load = ReadDocument("/locked.txt", lines);
    EXPECT_FALSE(load.Opened);
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_FALSE(load.CutShort);
}

TEST_F(ReadDocumentTest, ReadErrorKeepsWhatWasRead) {
    os.AddFile("/bad.txt", "one\ntwo\nthree\n");
    os.Files["/bad.txt"].ReadPiece = 5;
    os.Files["/bad.txt"].FailAfter = 10;
    const TDocumentLoad load = ReadDocument("/bad.txt", lines);
    EXPECT_TRUE(load.Opened);
    EXPECT_EQ(Collect(lines), (Lines{"one", "two", "th"}));
}

// Memory that runs low while reading cuts the document at a line; the lines
// before stay, whole and in order.
TEST_F(ReadDocumentTest, LowMemoryCutsTheDocumentAtALine) {
    const int count = 1000000;  // several read blocks
    ASSERT_GT(NumberedLines(count).size(), 2 * ReadBlockSize);
    os.AddFile("/big.txt", NumberedLines(count));
    os.MemoryScript = [](int question) { return question == 1 ? std::uint64_t(1) << 40 : LowMemoryReserve / 2; };
    const TDocumentLoad load = ReadDocument("/big.txt", lines);
    EXPECT_TRUE(load.Opened);
    EXPECT_TRUE(load.CutShort);
    ASSERT_GT(lines.Count(), 0);
    ASSERT_LT(lines.Count(), count);
    for (int i = 0; i < lines.Count(); ++i) ASSERT_EQ(lines.At(i), "line " + std::to_string(i));
    // Only a few questions for all those lines.
    EXPECT_LE(os.MemoryQuestions, 3);
}

// The same for a file read in parts: the lines of the stretches before the
// one refused stay.
TEST_F(ReadDocumentTest, LowMemoryCutsADocumentReadInPartsAtALine) {
    // Enough lines for their offsets to make the test ask the system again.
    const int count = 2000000;
    os.AddFile("/big.txt", NumberedLines(count));
    os.Files["/big.txt"].ReadsAnywhere = true;
    os.MemoryScript = [](int question) { return question == 1 ? std::uint64_t(1) << 40 : LowMemoryReserve / 2; };
    const TDocumentLoad load = ReadDocument("/big.txt", lines);
    EXPECT_TRUE(load.CutShort);
    ASSERT_GT(lines.Count(), 0);
    ASSERT_LT(lines.Count(), count);
    for (int i = 0; i < lines.Count(); ++i) ASSERT_EQ(lines.At(i), "line " + std::to_string(i));
    EXPECT_EQ(os.Reads, 0);
}

TEST_F(ReadDocumentTest, EnoughMemoryReadsEverythingWithFewQuestions) {
    const int count = 300000;
    os.AddFile("/big.txt", NumberedLines(count));
    const TDocumentLoad load = ReadDocument("/big.txt", lines);
    EXPECT_FALSE(load.CutShort);
    EXPECT_EQ(lines.Count(), count);
    EXPECT_LE(os.MemoryQuestions, 10);
}

}  // namespace
