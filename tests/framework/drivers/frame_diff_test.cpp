/*
 * Checks how a frame diff tells which cells of a new frame differ from the frame last written. The
 * tests build small frames from strings, record one with Written as what the screen shows, then
 * ask ChangedSpan for the first and last changed column of a row. AllStale reports that the record
 * cannot be used: before a first write, after Invalidate or when the size differs. Rows then count
 * as changed from edge to edge.
 */
#include "drivers/frame_diff.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// A frame of the rows given, every cell in grey on black.
TScreenBuffer Frame(std::initializer_list<std::string> rows) {
    TScreenBuffer frame;
    // The first row sets the width, so the others must be at least as long: the loop below indexes
    // each up to it. An empty list gives a frame of 0 by 0.
    frame.Resize(rows.size() ? int(rows.begin()->size()) : 0, int(rows.size()));
    int y = 0;
    for (const std::string& row : rows) {
        for (int x = 0; x < frame.Width(); ++x) frame.At(x, y) = {std::uint8_t(row[std::size_t(x)]), 0x07};
        ++y;
    }
    return frame;
}

struct TSpan {
    bool Changed;
    int First, Last;
};

TSpan SpanOf(const TFrameDiff& diff, const TScreenBuffer& frame, int y, int width) {
    TSpan span{false, -1, -1};
    span.Changed = diff.ChangedSpan(frame, y, width, span.First, span.Last);
    return span;
}

void ExpectSpan(const TSpan& span, const TSpan& expected, const char* name) {
    ASSERT_EQ(span.Changed, expected.Changed) << name;
    // An unchanged row has no span, so the columns in such an expectation are only placeholders.
    if (!expected.Changed) return;
    EXPECT_EQ(span.First, expected.First) << name;
    EXPECT_EQ(span.Last, expected.Last) << name;
}

TEST(FrameDiff, FindsTheChangedSpanOfARow) {
    const struct {
        const char* Name;
        const char* Before;
        const char* After;
        int ColourAt;  // the cell whose colour alone changes as well, or -1
        int Width;     // the cells that the screen shows
        // Columns count from 0 and both ends are included: "aXcdYf" gives 1 to 4, with the
        // unchanged c and d inside.
        TSpan Span;
    } cases[] = {
        {"equal", "abcdef", "abcdef", -1, 6, {false, 0, 0}},
        {"the first cell", "abcdef", "Xbcdef", -1, 6, {true, 0, 0}},
        {"the last cell", "abcdef", "abcdeX", -1, 6, {true, 5, 5}},
        {"both ends", "abcdef", "XbcdeX", -1, 6, {true, 0, 5}},
        {"two cells inside", "abcdef", "aXcdYf", -1, 6, {true, 1, 4}},
        {"every cell", "abcdef", "XXXXXX", -1, 6, {true, 0, 5}},
        {"the colour alone", "abcdef", "abcdef", 3, 6, {true, 3, 3}},
        {"a cell beyond the screen's edge", "abcdef", "abcdeX", -1, 5, {false, 0, 0}},
        {"a cell on the screen and one beyond", "abcdef", "aXcdeX", -1, 5, {true, 1, 1}},
    };
    for (const auto& c : cases) {
        TFrameDiff diff;
        diff.Written(Frame({c.Before}));
        TScreenBuffer after = Frame({c.After});
        // Frame gives each cell 0x07, so this cell differs even where the text is equal.
        if (c.ColourAt >= 0) after.At(c.ColourAt, 0).Attr = 0x1F;
        // A stale frame would report whole rows, and the spans below would prove nothing about
        // single cells.
        ASSERT_FALSE(diff.AllStale(after)) << c.Name;
        ExpectSpan(SpanOf(diff, after, 0, c.Width), c.Span, c.Name);
    }
}

TEST(FrameDiff, EveryCellIsStaleWhileNothingIsKnownOfTheScreen) {
    const TScreenBuffer shown = Frame({"abc", "def"});
    const struct {
        const char* Name;
        bool Written;      // the frame shown was written
        bool Invalidated;  // and the screen forgotten after it
        TScreenBuffer Next;
        bool AllStale;
    } cases[] = {
        {"no frame written yet", false, false, Frame({"abc", "def"}), true},
        {"the same frame again", true, false, Frame({"abc", "def"}), false},
        {"after an invalidate", true, true, Frame({"abc", "def"}), true},
        {"a frame a column wider", true, false, Frame({"abcd", "defg"}), true},
        {"a frame a column narrower", true, false, Frame({"ab", "de"}), true},
        {"a frame a row taller", true, false, Frame({"abc", "def", "ghi"}), true},
        {"a frame a row shorter", true, false, Frame({"abc"}), true},
    };
    for (const auto& c : cases) {
        TFrameDiff diff;
        if (c.Written) diff.Written(shown);
        // This has to follow Written, which would otherwise end the invalidation.
        if (c.Invalidated) diff.Invalidate();
        EXPECT_EQ(diff.AllStale(c.Next), c.AllStale) << c.Name;
        // Stale rows are changed whole, however like the rows shown they are.
        const int width = c.Next.Width();
        // The taller frame also asks for row 2, which the shown frame lacks; it must come back as
        // 0 to 2.
        for (int y = 0; y < c.Next.Height(); ++y)
            ExpectSpan(SpanOf(diff, c.Next, y, width), {c.AllStale, 0, width - 1}, c.Name);
    }
    // No cell of a stale frame on a screen of no columns is written.
    TFrameDiff diff;
    // A whole row would end at width - 1, here -1, so the answer must be false.
    EXPECT_FALSE(SpanOf(diff, shown, 0, 0).Changed);
}

TEST(FrameDiff, ComparesWithTheFrameWrittenLast) {
    const TScreenBuffer first = Frame({"abc", "def"}), second = Frame({"abc", "dXf"});
    TFrameDiff diff;
    diff.Written(first);
    diff.Invalidate();
    diff.Written(second);
    // Writing a frame ends the invalidate and replaces what was shown before.
    ASSERT_FALSE(diff.AllStale(second));
    EXPECT_EQ(diff.ShownRow(1)[1].Char, 'X');
    ExpectSpan(SpanOf(diff, second, 0, 3), {false, 0, 0}, "the row unchanged");
    ExpectSpan(SpanOf(diff, second, 1, 3), {false, 0, 0}, "the row changed before");
    // Only column 1 differs, e against the X written last.
    ExpectSpan(SpanOf(diff, first, 1, 3), {true, 1, 1}, "the row as it was first");
}

}  // namespace
