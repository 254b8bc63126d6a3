// The document read a slice at a time: at every slice size the same lines as
// the whole read, every line known along the way already whole, and the cuts
// (memory, the file's size when opened) where the whole read makes them.
#include "viewer/document/document_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "memory/low_memory.h"
#include "support/fake_os.h"
#include "support/kit/read_document.h"
#include "support/kit/temp_folder.h"
#include "support/read_cases.h"
#include "support/text_image.h"
#include "viewer/document/piece_reader.h"

namespace {

struct TSliced {
    Lines Result;
    int Slices = 0;
    bool CutShort = false;
    std::size_t PartedAt = 0;
};

// The first line that starts after `from` in text, or 0 for none: where a
// second part asked to start there starts.
std::size_t LineStartAfter(const std::string& text, std::size_t from) {
    const std::size_t lineFeed = text.find('\n', from);
    return lineFeed == std::string::npos || lineFeed + 1 >= text.size() ? 0 : lineFeed + 1;
}

class DocumentReaderTest : public ::testing::Test {
protected:
    void SetUp() override { RefreshMemoryFigure(); }
    void TearDown() override { RefreshMemoryFigure(); }

    void Add(const std::string& content, bool readsAnywhere, std::size_t readPiece = 0) {
        os.AddFile("/doc.txt", content);
        os.Files["/doc.txt"].ReadsAnywhere = readsAnywhere;
        os.Files["/doc.txt"].ReadPiece = readPiece;
    }

    // Reads /doc.txt in slices of `slice` bytes (or the sizes `next` draws).
    // After every slice the lines known must be whole lines of `expected`,
    // in order, never fewer than before, and the percentage must not go back.
    // With `part`, the second part starts at the first line after it.
    TSliced ReadInSlices(std::size_t slice, const Lines& expected, std::mt19937* next = nullptr,
                         std::size_t part = SIZE_MAX) {
        TSliced sliced;
        TTextLines lines;
        TDocumentReader reader(lines);
        EXPECT_TRUE(reader.Open("/doc.txt"));
        if (part != SIZE_MAX) reader.SetSecondPart(part);
        int known = 0;
        int percent = 0;
        for (;;) {
            const std::size_t bytes = next ? 1 + (*next)() % (2 * slice) : slice;
            const bool more = reader.ReadSlice(bytes);
            ++sliced.Slices;
            EXPECT_GE(lines.Count(), known);
            // The lines new in this slice, and the one before them, whose end
            // the slice's first line fixes.
            const int from = std::max(0, known - 1);
            known = lines.Count();
            EXPECT_GE(reader.PercentDone(), percent);
            percent = reader.PercentDone();
            if (!more) break;
            EXPECT_FALSE(reader.Complete());
            EXPECT_LE(std::size_t(lines.Count()), expected.size());
            for (int i = from; i < lines.Count() && std::size_t(i) < expected.size(); ++i)
                if (lines.At(i) != expected[std::size_t(i)]) {
                    ADD_FAILURE() << "line " << i << " while reading, slice " << slice;
                    break;
                }
        }
        EXPECT_TRUE(reader.Complete());
        EXPECT_EQ(reader.PercentDone(), 100);
        sliced.CutShort = reader.CutShort();
        sliced.PartedAt = reader.SecondPartStart();
        sliced.Result = Collect(lines);
        return sliced;
    }

    TFakeOs os;
    TInstalledOs installed{os};
};

// Every case of the table, read at offsets and in order (in whole and in short reads), at
// every slice size from one byte to past two 64-byte blocks, so that a slice
// ends on every byte of every case, and after a first line that moves the
// case across the blocks.
TEST_F(DocumentReaderTest, SameLinesAtEverySliceBoundary) {
    for (const TReadCase& c : ReadCases()) {
        for (const std::size_t shift : {0, 37}) {
            const std::string first(shift, 'p');
            Lines expected{first};
            expected.insert(expected.end(), c.Expected.begin(), c.Expected.end());
            const std::string input = first + "\n" + c.Input;
            for (const int way : {0, 1, 2}) {
                Add(input, way == 0, way == 2 ? 5 : 0);
                for (std::size_t slice = 1; slice <= 140; ++slice) {
                    const TSliced sliced = ReadInSlices(slice, expected);
                    ASSERT_EQ(sliced.Result, expected) << c.Name << " way " << way << " slice " << slice;
                    ASSERT_FALSE(sliced.CutShort);
                }
            }
        }
    }
}

// A large document with every kind of line, in slices of random sizes, gives
// the lines of the whole read.
TEST_F(DocumentReaderTest, LargeDocumentInRandomSlicesMatchesTheWholeRead) {
    std::mt19937 random(17);
    std::string text;
    while (text.size() < (std::size_t(3) << 20)) {
        const unsigned kind = random() % 16;
        const std::size_t length = kind == 0 ? 200 + random() % 400 : random() % 90;
        for (std::size_t i = 0; i < length; ++i) text += char(' ' + random() % 90);
        if (kind == 1) text += '\r';
        if (kind == 2) text.insert(text.size() - length / 2, 1, '\r');
        text += kind == 3 ? "\r\n" : "\n";
    }
    text += "last line without end";
    for (const bool atOffsets : {true, false}) {
        Add(text, atOffsets);
        TTextLines whole;
        ASSERT_FALSE(ReadDocument("/doc.txt", whole).CutShort);
        const Lines expected = Collect(whole);
        for (const std::size_t slice : {std::size_t(4096), std::size_t(65536), DocumentSliceBytes}) {
            const TSliced sliced = ReadInSlices(slice, expected, &random);
            EXPECT_EQ(sliced.Result, expected) << slice;
            EXPECT_GT(sliced.Slices, 2);
        }
    }
}

// Memory that runs low after the first slices cuts the document after a
// whole line, also while a second part is being split; the reader is
// complete then and reads no more.
TEST_F(DocumentReaderTest, LowMemoryMidReadCutsAfterAWholeLine) {
    std::string text;
    for (int i = 0; i < 1000000; ++i) text += "line " + std::to_string(i) + "\n";
    for (const int way : {0, 1, 2}) {
        const bool atOffsets = way != 1;
        Add(text, atOffsets);
        os.MemoryQuestions = 0;
        RefreshMemoryFigure();
        os.MemoryScript = [](int question) { return question == 1 ? std::uint64_t(1) << 40 : LowMemoryReserve / 2; };
        TTextLines lines;
        TDocumentReader reader(lines);
        ASSERT_TRUE(reader.Open("/doc.txt"));
        // Past the second question, which finds memory low.
        if (way == 2) reader.SetSecondPart(text.size() / 4 * 3);
        int slices = 1;
        while (reader.ReadSlice()) ++slices;
        // Read in parts by its size, all but the first piece are the
        // workers', and the first slice asks again once that piece is in.
        if (way != 0) {
            EXPECT_GT(slices, 2) << way;
        }
        EXPECT_EQ(reader.PartsStarted() > 1, way != 1);
        EXPECT_TRUE(reader.CutShort());
        ASSERT_GT(lines.Count(), 0);
        ASSERT_LT(lines.Count(), 1000000);
        for (int i = 0; i < lines.Count(); ++i) ASSERT_EQ(lines.At(i), "line " + std::to_string(i));
        const int reads = os.Reads;
        EXPECT_FALSE(reader.ReadSlice());
        EXPECT_EQ(os.Reads, reads);
        os.MemoryScript = nullptr;
    }
}

// Memory for only part of the text, as for a document larger than the
// address space: the document is read from its start to the end of the
// memory and cut after the last whole line there; with none, it is empty and
// cut short. Either way the reader is complete and reads no more.
TEST_F(DocumentReaderTest, TextMemoryForPartOfTheFileCutsAfterAWholeLine) {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "line " + std::to_string(i) + "\n";
    for (const bool atOffsets : {false, true}) {
        Add(text, atOffsets);
        os.TextLimit = text.size() / 3;
        TTextLines lines;
        TDocumentReader reader(lines);
        ASSERT_TRUE(reader.Open("/doc.txt"));
        while (reader.ReadSlice()) {}
        EXPECT_TRUE(reader.CutShort());
        EXPECT_EQ(reader.PartsStarted(), 1u);
        // Halved until it could be had: a quarter of the file.
        const std::size_t held = text.size() / 4;
        ASSERT_EQ(lines.Count(), std::count(text.begin(), text.begin() + std::ptrdiff_t(held), '\n')) << atOffsets;
        for (int i = 0; i < lines.Count(); ++i) ASSERT_EQ(lines.At(i), "line " + std::to_string(i));
        EXPECT_FALSE(reader.ReadSlice());
    }
    os.TextLimit = 0;
    TTextLines lines;
    TDocumentReader reader(lines);
    ASSERT_TRUE(reader.Open("/doc.txt"));
    EXPECT_TRUE(reader.Complete());
    EXPECT_TRUE(reader.CutShort());
    EXPECT_EQ(lines.Count(), 0);
}

// A document whose second part is read and split on a thread of its own gives
// the lines of the whole read wherever the part starts: at every byte of every
// case, so right after a line with CR LF, before and after a Ctrl-Z, after a
// long line or an empty one, and past the last LF (no second part then).
TEST_F(DocumentReaderTest, SecondPartOnItsOwnThreadAtEveryPoint) {
    for (const TReadCase& c : ReadCases()) {
        const std::string input = "first\n" + c.Input;
        Lines expected{"first"};
        expected.insert(expected.end(), c.Expected.begin(), c.Expected.end());
        Add(input, true);
        for (std::size_t part = 0; part <= input.size(); ++part)
            for (const std::size_t slice : {1, 5, 64, 4096}) {
                const TSliced sliced = ReadInSlices(slice, expected, nullptr, part);
                ASSERT_EQ(sliced.Result, expected) << c.Name << " part " << part << " slice " << slice;
                ASSERT_FALSE(sliced.CutShort);
                // A Ctrl-Z before the part ends the document before its lines.
                const std::size_t wanted = input.find('\x1A') < part ? 0 : LineStartAfter(input, part);
                ASSERT_EQ(sliced.PartedAt, wanted) << c.Name << " part " << part;
            }
    }
}

// A large document parted near its start, at a third and at nine tenths,
// over tables of both parts, in slices of random sizes.
TEST_F(DocumentReaderTest, LargeSecondPartMatchesTheWholeRead) {
    std::mt19937 random(29);
    std::string text;
    while (text.size() < (std::size_t(12) << 20)) {
        const unsigned kind = random() % 256;
        const std::size_t length = kind == 0 ? 200 + random() % 400 : random() % 3;
        for (std::size_t i = 0; i < length; ++i) text += char(' ' + random() % 90);
        if (kind == 1) text.insert(text.size() - length / 2, 1, '\r');
        text += kind == 2 ? "\r\n" : "\n";
    }
    Add(text, true);
    TTextLines whole;
    ASSERT_FALSE(ReadDocument("/doc.txt", whole).CutShort);
    const Lines expected = Collect(whole);
    ASSERT_GT(expected.size(), std::size_t(3) * TTextLines::ChunkSize);
    for (const std::size_t part : {std::size_t(1000), text.size() / 3, text.size() / 10 * 9}) {
        const TSliced sliced = ReadInSlices(std::size_t(256) << 10, expected, &random, part);
        EXPECT_EQ(sliced.Result, expected) << part;
        for (std::size_t i = 0; i < std::min(sliced.Result.size(), expected.size()); ++i)
            if (sliced.Result[i] != expected[i]) {
                ADD_FAILURE() << "DEBUG line " << i << " got [" << sliced.Result[i] << "] want [" << expected[i]
                              << "] next got [" << sliced.Result[i + 1] << "] want [" << expected[i + 1] << "]";
                break;
            }
        EXPECT_NE(sliced.PartedAt, 0u);
        EXPECT_EQ(sliced.PartedAt, LineStartAfter(text, part));
    }
}

// A table the worker cannot have cuts the document after the worker's last
// whole line, as a table on the program's thread would.
TEST_F(DocumentReaderTest, WorkerTableFailingCutsAfterAWholeLine) {
    std::string text = "one\ntwo\n";
    const std::size_t part = text.size();
    for (int i = 0; i < 600000; ++i) text += std::to_string(i % 10) + "\n";
    Add(text, true);
    // The worker's second table; its first holds its first chunk of lines.
    os.FailedTable = 1;
    TTextLines lines;
    TDocumentReader reader(lines);
    ASSERT_TRUE(reader.Open("/doc.txt"));
    reader.SetSecondPart(part - 1);
    while (reader.ReadSlice()) {}
    EXPECT_EQ(reader.SecondPartStart(), part);
    EXPECT_TRUE(reader.CutShort());
    ASSERT_EQ(lines.Count(), int(2 + TTextLines::ChunkSize));
    EXPECT_EQ(lines.At(0), "one");
    EXPECT_EQ(lines.At(1), "two");
    for (int i = 2; i < lines.Count(); ++i) ASSERT_EQ(lines.At(i), std::to_string((i - 2) % 10)) << i;
    EXPECT_FALSE(reader.ReadSlice());
}

// Closing a document while its second part is being split stops the worker
// at once; the lines held stay whole.
TEST_F(DocumentReaderTest, StoppedMidReadWithTheWorkerRunning) {
    std::string text;
    for (int i = 0; i < 3000000; ++i) text += "line " + std::to_string(i) + "\n";
    Add(text, true);
    for (const bool explicitly : {false, true}) {
        TTextLines lines;
        {
            TDocumentReader reader(lines);
            ASSERT_TRUE(reader.Open("/doc.txt"));
            reader.SetSecondPart(1 << 20);
            ASSERT_TRUE(reader.ReadSlice(4096));
            EXPECT_EQ(reader.PartsStarted(), 2u);
            if (explicitly) {
                reader.Stop();
                EXPECT_TRUE(reader.Complete());
                EXPECT_FALSE(reader.ReadSlice());
            }
        }
        ASSERT_GT(lines.Count(), 0);
        for (int i = 0; i < lines.Count(); ++i) ASSERT_EQ(lines.At(i), "line " + std::to_string(i));
    }
}

// A worker that is done is joined at the next slice, not when the first part
// reaches its lines: a program that ends meanwhile without closing the
// document (a signal that ends it at once) leaves no thread unjoined, which
// ThreadSanitizer reports at the exit.
TEST_F(DocumentReaderTest, AWorkerThatIsDoneIsJoinedAtTheNextSlice) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string text;
    for (int i = 0; i < 200000; ++i) text += "line " + std::to_string(i) + "\n";
    Add(text, true);
    EXPECT_EXIT(
        {
            // Kept where the leak checker sees them held, not lost.
            static TTextLines* lines = new TTextLines;
            static TDocumentReader* reader = new TDocumentReader(*lines);
            if (!reader->Open("/doc.txt")) std::exit(1);
            reader->SetSecondPart(text.size() / 2);
            reader->ReadSlice(4096);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            reader->ReadSlice(4096);
            // Neither is ever destroyed, as at an end by a signal.
            std::exit(reader->Complete() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

// A file that grew after the directory saw it is read to its size then, in
// slices as at once.
TEST_F(DocumentReaderTest, GrownFileEndsAtItsSizeWhenOpened) {
    for (const bool atOffsets : {true, false}) {
        Add("one\ntwo\nthree\n", atOffsets);
        os.Files["/doc.txt"].Size = 8;
        EXPECT_EQ(ReadInSlices(3, {"one", "two"}).Result, (Lines{"one", "two"})) << atOffsets;
    }
}

TEST_F(DocumentReaderTest, UnopenableFileIsCompleteAndEmpty) {
    Add("secret\n", false);
    os.Files["/doc.txt"].Readable = false;
    TTextLines lines;
    TDocumentReader reader(lines);
    EXPECT_FALSE(reader.Open("/doc.txt"));
    EXPECT_TRUE(reader.Complete());
    EXPECT_FALSE(reader.ReadSlice());
    EXPECT_EQ(lines.Count(), 0);
}

// Lines far longer than a piece, read in parts that begin inside them, at
// their ends and right after: the pieces that only lengthen a line are left
// out, and the lines are the ones read in order. Memory the reader gets
// back from an earlier text of line ends shows any byte that is split
// without having been read.
TEST_F(DocumentReaderTest, LongLinesAcrossPartsLeaveOutOnlyTheirTails) {
    const std::size_t huge = std::size_t(600) << 10;
    std::string text = "short\n";
    text += std::string(huge, 'a') + "\n";                                     // past several pieces
    text += std::string(huge / 2, 'b') + "\r" + std::string(300, 'c') + "\n";  // a CR in its tail
    text += std::string(20, 'd') + "\r" + std::string(huge, 'e') + "\n";       // a CR among the kept
    text += std::string(huge, 'f') + "\x1A" + std::string(1000, 'g') + "\nafter the end\n";
    Add(text, false);
    TTextLines inOrder;
    ReadDocument("/doc.txt", inOrder);
    const Lines expected = Collect(inOrder);
    ASSERT_EQ(expected.size(), 5u);
    Add(text, true);
    const std::size_t long1 = 6, long2 = long1 + huge + 1;
    const std::vector<std::vector<std::size_t>> partings = {
        {long1 + 300},
        {long1 + 100, long1 + huge / 2, long1 + huge},
        {long1 + huge + 1, long2 + 1000, long2 + huge / 2 + 100},
        {long2 + huge / 2 + 1, text.size() - 2000},
        {text.size() / 5, text.size() / 5 * 2, text.size() / 5 * 3, text.size() / 5 * 4},
    };
    for (const std::vector<std::size_t>& parts : partings) {
        SCOPED_TRACE(testing::PrintToString(parts));
        void* before = std::malloc(text.size());
        ASSERT_NE(before, nullptr);
        std::memset(before, '\n', text.size());
        std::free(before);
        TTextLines lines;
        TDocumentReader reader(lines);
        ASSERT_TRUE(reader.Open("/doc.txt"));
        reader.SetParts(parts);
        while (reader.ReadSlice()) {}
        EXPECT_EQ(reader.PartsStarted(), parts.size() + 1);
        EXPECT_EQ(Collect(lines), expected);
    }
    // A line whose CRs run from a part's start to a piece's end keeps its
    // bytes after them: the pieces read short here, 4 KiB each.
    const std::string returns = "x" + std::string(8192, '\r') + std::string(huge, 'y') + "\nz\n";
    Add(returns, true, 4096);
    TTextLines lines;
    TDocumentReader reader(lines);
    ASSERT_TRUE(reader.Open("/doc.txt"));
    reader.SetParts({1});
    while (reader.ReadSlice()) {}
    EXPECT_EQ(Collect(lines), (Lines{"x" + std::string(254, 'y'), "z"}));
}

// A large text of short lines is asked for huge pages as a whole once its
// first piece (read aside) shows a line end, before any part touches its
// memory: whether read
// whole at once (ReadDocument) or first a window's first slice. The text
// starts on a huge page's boundary and has room to the end of its last one,
// so that all of it can be had in them. A
// text whose first piece shows no line end (a line longer than that) is not
// asked for them as a whole.
TEST_F(DocumentReaderTest, LargeTextAskedForHugePagesWholeBeforeThePartsStart) {
    std::string lines;
    for (int i = 0; lines.size() < PartedFrom + (std::size_t(1) << 20); ++i)
        lines += "Eintrag " + std::to_string(i) + "\r\n";
    const std::string longFirst = std::string(FirstPieceBytes + 100, 'x') + "\n" + lines;
    struct TCase {
        const char* Name;
        const std::string& Text;
        std::vector<std::size_t> Slices;  // the last repeats
        bool Whole;
    };
    const TCase cases[] = {
        {"all at once", lines, {SIZE_MAX}, true},
        {"a window's first slice, then more", lines, {FirstSliceBytes, DocumentSliceBytes}, true},
        {"a first line longer than the first piece", longFirst, {SIZE_MAX}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Add(c.Text, true);
        os.LargePages.clear();
        TTextLines read;
        TDocumentReader reader(read);
        ASSERT_TRUE(reader.Open("/doc.txt"));
        for (std::size_t slice = 0; reader.ReadSlice(c.Slices[std::min(slice, c.Slices.size() - 1)]); ++slice) {}
        EXPECT_GT(reader.PartsStarted(), 1u);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(read.Text()) % (std::size_t(2) << 20), 0u);
        ASSERT_FALSE(os.LargePages.empty());
        if (c.Whole) {
            // Once: the parts ask for no huge pages of their own, each of
            // which would change the memory map while the others fill it.
            EXPECT_EQ(os.LargePages.size(), 1u);
            EXPECT_EQ(os.LargePages.front().first, read.Text());
            // To the end of its last huge page: its tail too is filled in one.
            constexpr std::size_t Huge = std::size_t(2) << 20;
            EXPECT_EQ(os.LargePages.front().second, (c.Text.size() + Huge - 1) / Huge * Huge);
        } else {
            // Each part asks for its own rest once its lines show.
            for (const auto& [from, size] : os.LargePages) EXPECT_LT(size, c.Text.size() / 2);
        }
        EXPECT_EQ(read.Count(), int(std::count(c.Text.begin(), c.Text.end(), '\n')));
    }
}

// Where the first huge page was slow to have (the copy of the first piece,
// which has it cleared, took long), the rest of the text is asked for small
// pages before any part touches it; a quick one leaves the text as asked.
TEST_F(DocumentReaderTest, SlowFirstHugePageLeavesTheRestToSmallPages) {
    constexpr std::size_t Huge = std::size_t(2) << 20;
    std::string text;
    for (int i = 0; text.size() < PartedFrom + (std::size_t(1) << 20); ++i)
        text += "Eintrag " + std::to_string(i) + "\r\n";
    for (const std::int64_t stepMs : {0, 5}) {
        SCOPED_TRACE(stepMs);
        Add(text, true);
        os.LargePages.clear();
        os.SmallPages.clear();
        os.ClockStepMs = stepMs;
        TTextLines read;
        TDocumentReader reader(read);
        ASSERT_TRUE(reader.Open("/doc.txt"));
        while (reader.ReadSlice()) {}
        EXPECT_EQ(read.Count(), int(std::count(text.begin(), text.end(), '\n')));
        ASSERT_EQ(os.LargePages.size(), 1u);
        if (stepMs == 0) {
            EXPECT_TRUE(os.SmallPages.empty());
            continue;
        }
        ASSERT_EQ(os.SmallPages.size(), 1u);
        const auto [from, size] = os.SmallPages.front();
        EXPECT_EQ(from, read.Text() + Huge);
        EXPECT_EQ(from + size, os.LargePages.front().first + os.LargePages.front().second);
    }
    os.ClockStepMs = 0;
}

// A document parted by its size is read by the workers from the end of the
// first piece (which the program's thread reads aside) on, in parts of whole
// huge pages: no two threads fill one, and none waits while another has a
// page cleared.
TEST_F(DocumentReaderTest, PartsBySizeLieOnWholeHugePages) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one processor: read in one part";
    constexpr std::size_t Huge = std::size_t(2) << 20;
    std::string text;
    for (int i = 0; text.size() < 4 * Huge + Huge / 3; ++i) text += "Eintrag " + std::to_string(i) + "\r\n";
    Add(text, true);
    TTextLines lines;
    TDocumentReader reader(lines);
    ASSERT_TRUE(reader.Open("/doc.txt"));
    while (reader.ReadSlice()) {}
    EXPECT_EQ(lines.Count(), int(std::count(text.begin(), text.end(), '\n')));
    ASSERT_GT(reader.PartsStarted(), 1u);
    // A part's first read is a first piece at its start.
    std::vector<std::uint64_t> starts;
    for (const auto& [offset, size] : os.ReadsAt)
        if (size == FirstPieceBytes) starts.push_back(offset);
    std::sort(starts.begin(), starts.end());
    ASSERT_EQ(starts.size(), reader.PartsStarted());
    EXPECT_EQ(starts[0], 0u);
    EXPECT_EQ(starts[1], FirstPieceBytes);
    for (std::size_t i = 2; i < starts.size(); ++i) EXPECT_EQ(starts[i] % Huge, 0u) << starts[i];
}

// A window's first slice, the first piece, starts the parts too: they are
// read while the window shows the first page, which that slice gives whole.
TEST_F(DocumentReaderTest, WindowsFirstSliceStartsTheParts) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one processor: read in one part";
    std::string text;
    for (int i = 0; text.size() < PartedFrom + (std::size_t(1) << 20); ++i)
        text += "Eintrag " + std::to_string(i) + "\r\n";
    Add(text, true);
    TTextLines lines;
    TDocumentReader reader(lines);
    ASSERT_TRUE(reader.Open("/doc.txt"));
    ASSERT_TRUE(reader.ReadSlice(FirstSliceBytes));
    EXPECT_GT(reader.PartsStarted(), 1u);
    const std::string first = text.substr(0, FirstPieceBytes);
    EXPECT_EQ(lines.Count(), int(std::count(first.begin(), first.end(), '\n')));
    EXPECT_EQ(lines.At(0), "Eintrag 0");
    while (reader.ReadSlice()) {}
    EXPECT_EQ(lines.Count(), int(std::count(text.begin(), text.end(), '\n')));
}

// Read from disk with the platform's own services: a document that another
// program replaces or deletes while it is being read (on Windows too, where
// the open file must allow it) is the one that was opened, whole; one that
// is cut short meanwhile is what the reads gave, in whole lines.
// Many rounds, so that the threads' reads meet the changes at every stage.
TEST(DocumentReadFromDisk, ChangesWhileReadLeaveTheTextOpened) {
    TTempFolder folder("tavrin-reader-");
    const std::filesystem::path path = folder.Path() / "list.txt";
    std::string text;
    for (int i = 0; i < 600000; ++i) text += "entry " + std::to_string(i) + "\r\n";
    ASSERT_GE(text.size(), PartedFrom);
    const std::string other(text.size(), 'x');
    enum { Delete, Cut, Replace };
#ifdef _WIN32
    // Windows renames nothing over a file that is open, however it is shared.
    constexpr int Changes = 2;
#else
    constexpr int Changes = 3;
#endif
    for (int round = 0; round < 12; ++round) {
        const int change = round % Changes;
        SCOPED_TRACE("round " + std::to_string(round));
        std::ofstream(path, std::ios::binary) << text;
        TTextLines lines;
        TDocumentReader reader(lines);
        ASSERT_TRUE(reader.Open(path.string()));
        ASSERT_TRUE(reader.ReadSlice(FirstSliceBytes));
        // The other program, while the parts are read.
        std::thread otherProgram([&] {
            std::this_thread::sleep_for(std::chrono::microseconds(200 * round));
            if (change == Replace) {
                std::ofstream(folder.Path() / "new.txt", std::ios::binary) << other;
                std::filesystem::rename(folder.Path() / "new.txt", path);
            } else if (change == Delete) {
                std::filesystem::remove(path);
            } else {
                std::filesystem::resize_file(path, text.size() / 3);
            }
        });
        while (reader.ReadSlice()) {}
        otherProgram.join();
        EXPECT_FALSE(reader.CutShort());
        if (change != Cut) {
            ASSERT_EQ(lines.Count(), 600000);
        } else {
            ASSERT_GE(lines.Count(), 1);
            ASSERT_LE(lines.Count(), 600000);
        }
        if (change != Cut) {
            for (int i = 0; i < lines.Count(); ++i) ASSERT_EQ(lines.At(i), "entry " + std::to_string(i)) << i;
        } else {
            // What a read gives while the file is being cut is the system's
            // (zero bytes where the cut met it, say): the lines are whole
            // lines of what was read, and the first page came before.
            EXPECT_EQ(lines.At(0), "entry 0");
            for (int i = 0; i < lines.Count(); ++i) ASSERT_LE(lines.At(i).size(), TTextLines::MaxLineLength);
        }
        std::filesystem::remove(path);
    }
}

}  // namespace
