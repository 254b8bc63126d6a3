// What a screen shows, as far as its driver wrote it, and which cells of the
// next frame differ from that: the terminal and the console driver keep one
// each and write only those cells.
#pragma once

#include "core/screen_buffer.h"
#include "core/screen_cell.h"

class TFrameDiff {
public:
    // Forgets what the screen shows (it was cleared, lent to a tool or
    // resized): the next frame is written whole.
    void Invalidate() { stale_ = true; }

    // Whether every cell of frame must be written: nothing is known of the
    // screen (no frame written yet, or Invalidate since), or frame is not of
    // the size of the one written last.
    bool AllStale(const TScreenBuffer& frame) const {
        return stale_ || shown_.Width() != frame.Width() || shown_.Height() != frame.Height();
    }

    // Row y as the screen shows it; only while frame is not AllStale.
    const TScreenCell* ShownRow(int y) const { return shown_.Row(y); }

    // The first and last of the first `width` cells of frame's row y that
    // differ from what the screen shows (all of them while AllStale); false
    // when none does.
    bool ChangedSpan(const TScreenBuffer& frame, int y, int width, int& first, int& last) const {
        if (!AllStale(frame)) return FindChangedSpan(shown_.Row(y), frame.Row(y), width, first, last);
        first = 0;
        last = width - 1;
        return width > 0;
    }

    // Remembers frame as what the screen shows, once it is written.
    void Written(const TScreenBuffer& frame) {
        shown_ = frame;
        stale_ = false;
    }

private:
    // The first and last of the first `width` cells in which the two rows
    // differ; false when those cells are equal.
    static bool FindChangedSpan(const TScreenCell* before, const TScreenCell* after, int width, int& first, int& last) {
        first = 0;
        while (first < width && before[first] == after[first]) ++first;
        if (first == width) return false;
        last = width - 1;
        while (before[last] == after[last]) --last;
        return true;
    }

    TScreenBuffer shown_;
    bool stale_ = true;
};
