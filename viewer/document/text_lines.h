// TTextLines: the lines of one document in file order. The text stays where
// it was loaded, a copy-on-write mapping of the file or memory the file was
// read into, and each line is one 32-bit start offset into it, kept in chunks
// of 512 Ki offsets (2 MiB; huge pages from the second chunk on, where the
// platform has them). A document thus costs its own bytes plus four bytes a line,
// and growing never copies what is already held.
//
// A line runs from its start to the LF before the next line's start (the last
// line to LastEnd), and is what comes before the first CR in that run, at
// most MaxLineLength bytes. The line splitter leaves the text so that this
// holds: a CR right before the LF ends the line anyway, and a line with CRs
// elsewhere is rewritten in place without them, a CR after its kept bytes.
//
// An empty line is a null item: IsNull(i) is true and At(i) is empty.
#pragma once

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "system/os_services.h"

class TTableSupply;

class TTextLines {
public:
    // A line keeps at most this many bytes.
    static constexpr std::size_t MaxLineLength = 255;

    TTextLines();
    ~TTextLines();
    TTextLines(const TTextLines&) = delete;
    TTextLines& operator=(const TTextLines&) = delete;

    // The number of lines held.
    int Count() const { return count_; }
    // The text of line i (0 <= i < Count()), valid while this object lives.
    std::string_view At(int i) const;
    bool IsNull(int i) const { return At(i).empty(); }
    // Where line i starts in Text(); lines follow one another in the text, so
    // line i + 1 starts after line i's end (its LF).
    std::uint32_t StartOf(int i) const { return Start(i); }
    // The line in which the text's byte at offset lies (the last line that
    // starts at or before it), searched among lines [from, to).
    int LineOf(std::size_t offset, int from, int to) const;
    // The length of the longest line held.
    int LongestLine() const { return longest_; }
    // Bytes held for the lines: the text and the offsets.
    std::size_t MemoryUsed() const;

    // --- building, for the line splitter ---
    // Takes the text the lines will lie in; any lines held before are gone.
    void SetText(std::unique_ptr<TFileImage> text);
    char* Text() const { return text_ ? text_->Data() : nullptr; }
    TFileImage* TextImage() const { return text_.get(); }
    std::size_t TextSize() const { return text_ ? text_->Size() : 0; }
    // Where the next line's start offset goes, and in `room` how many may be
    // written there in a row; nullptr when memory for them cannot be had.
    std::uint32_t* NextStarts(std::size_t& room);
    // Has the offset tables after the first made ready on a thread of their
    // own, ahead of NextStarts, until StopTablesAhead: for a document that may
    // have many lines. The thread starts when the second table is needed, so
    // a document of few lines costs neither it nor its tables; without it
    // NextStarts takes the tables itself.
    void PrepareTablesAhead();
    void StopTablesAhead();
    // Where the text these lines are split from ends, when another part of
    // it follows (by default the text's end): the tables made ready ahead
    // are as many as the lines so far suggest the rest will need.
    void EndPartAt(std::size_t end) { partEnd_ = end; }
    // The text holds a CR somewhere in the lines split so far: only then is
    // a line looked through for one.
    void NoteReturns() { returns_ = true; }
    // Counts `n` more lines, whose starts were written at NextStarts.
    void AddStarts(std::size_t n) { count_ += int(n); }
    // Ends the building, or a stretch of it: where the last line held ends
    // (its LF, its Ctrl-Z or the end of the text) and the longest line's
    // length.
    void Close(std::uint32_t lastEnd, int longest) {
        lastEnd_ = lastEnd;
        longest_ = std::max(longest_, longest);
    }
    // For lines filled on a thread other than the program's: their tables
    // come from `os` alone and the memory they take is added to `taken`
    // instead of being told to the low-memory test, which belongs to the
    // program's thread. Room to list the tables of up to `mostLines` lines is
    // taken now, so that filling takes no other memory. False when that room
    // cannot be had.
    bool FillOffThread(TMemoryServices& os, std::atomic<std::uint64_t>& taken, std::size_t mostLines);
    // Appends the lines of `from` after these: their starts are offsets into
    // the same text, later than these lines'. Where they fit in the rest of
    // the last table held they are copied there; else their tables are taken
    // over as they are, without a copy, the rest of the last table held
    // stays unused and line numbers from there on skip it. Lines may be added
    // after them (NextStarts) and further lines adopted. The last line ends
    // where it ends in `from`; the longest line is the longer of both. False
    // when memory to list the tables cannot be had: nothing changes then.
    bool Adopt(TTextLines& from);
    // Takes the first table now, if there is none, and room to list the
    // tables of up to `parts` parts adopted later however short their lines:
    // for a thread that must not ask the heap or the system for memory while
    // others fill theirs. Where memory for it cannot be had, those come later.
    void ReserveForParts(std::size_t parts);

    // Layout, visible for tests: offsets a chunk.
    static constexpr unsigned ChunkShift = 19;
    static constexpr std::uint32_t ChunkSize = std::uint32_t(1) << ChunkShift;

private:
    std::unique_ptr<TMemoryBlock> NextTable(std::size_t bytes);
    // The tables the rest of the part is likely to need, the next included,
    // by the lines per byte so far.
    std::size_t TablesStillNeeded() const;
    std::uint32_t* NextOffThread(std::size_t& room);
    // Where line i's start is kept among the tables: past the unused rest of
    // each table before an adopted part.
    std::size_t Slot(int i) const {
        std::size_t at = std::size_t(i);
        if (!seams_.empty() && i >= seams_.front().Line)
            for (auto seam = seams_.rbegin(); seam != seams_.rend(); ++seam)
                if (i >= seam->Line) {
                    at += seam->Skipped;
                    break;
                }
        return at;
    }
    std::uint32_t Start(int i) const {
        const std::size_t at = Slot(i);
        return starts_[at >> ChunkShift][at & (ChunkSize - 1)];
    }

    std::unique_ptr<TFileImage> text_;
    std::vector<std::unique_ptr<TMemoryBlock>> chunks_;
    std::vector<std::uint32_t*> starts_;  // each chunk's offsets
    int count_ = 0;
    int longest_ = 0;
    std::uint32_t lastEnd_ = 0;
    bool returns_ = false;
    // Each adopted part's first line, and the unused offsets before its
    // table and all earlier ones.
    struct TSeam {
        int Line;
        std::size_t Skipped;
    };
    std::vector<TSeam> seams_;
    // Filled off the program's thread: where tables come from, and the count
    // of memory taken for them.
    TMemoryServices* offThreadOs_ = nullptr;
    std::atomic<std::uint64_t>* offThreadTaken_ = nullptr;
    std::unique_ptr<TMemoryBlock> firstOffThread_;  // taken ahead, until the first line
    // Last: its thread must stop before anything else goes.
    bool tablesAhead_ = false;
    std::size_t partEnd_ = SIZE_MAX;
    std::unique_ptr<TTableSupply> supply_;
};
