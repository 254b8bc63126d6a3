// TTextLines: the lines of one document in file order. It owns all their
// memory, held in large blocks: the text of every line followed by its
// separator (LF, or CR LF as the file had it) in an arena of 4 MiB blocks, and
// one 32-bit start offset a line in chunks of 64 Ki offsets. A document thus
// costs no more than its own bytes plus four bytes a line, and growing never
// copies what is already held. No line holds a CR, so a CR before the
// separator's LF always belongs to the separator.
//
// An empty line is a null item: IsNull(i) is true and At(i) is empty. Lines
// are added at the end only, by the document reader; adding fails (false)
// when memory cannot be had, and everything added before stays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class TTextLines {
public:
    // A line keeps at most this many bytes.
    static constexpr std::size_t MaxLineLength = 255;

    TTextLines() = default;
    TTextLines(const TTextLines&) = delete;
    TTextLines& operator=(const TTextLines&) = delete;

    // The number of lines held.
    int Count() const { return count_; }
    // The text of line i (0 <= i < Count()), valid while this object lives.
    std::string_view At(int i) const;
    bool IsNull(int i) const { return At(i).empty(); }
    // The length of the longest line held.
    int LongestLine() const { return longest_; }
    // Bytes allocated for the lines.
    std::size_t MemoryUsed() const;

    // Appends one whole line (cut to MaxLineLength).
    bool Add(std::string_view line);

    // --- building, for the document reader ---
    // Appends bytes to the open line, the line that EndLine will close. The
    // caller keeps the open line within MaxLineLength.
    bool AddText(const char* text, std::size_t length);
    // Closes the open line and appends it.
    bool EndLine();
    // Appends `count` whole lines laid out as in a file: line 0 and its LF or
    // CR LF, line 1 and its separator, and so on; sizes[k] is the number of
    // bytes of line k with its separator, and no line holds another CR.
    // longest is the length of the longest of them. Copies them in as few
    // moves as the blocks allow. The open line must be empty.
    bool AddLines(const char* run, const std::uint16_t* sizes, std::size_t count, int longest);
    // Gives back the unused end of a small last block once reading is over.
    void ShrinkToFit();

    // Layout, visible for tests: a block's size and the most bytes held.
    static constexpr unsigned BlockShift = 22;
    static constexpr std::uint32_t BlockSize = std::uint32_t(1) << BlockShift;
    static constexpr unsigned ChunkShift = 16;
    static constexpr std::uint32_t ChunkSize = std::uint32_t(1) << ChunkShift;
    // Offsets stay below 2 GiB, so that counts and positions fit an int.
    static constexpr std::size_t MaxBlocks = 511;

private:
    std::uint32_t Start(int i) const {
        return starts_[std::size_t(i) >> ChunkShift][std::size_t(i) & (ChunkSize - 1)];
    }
    // Makes room for `need` more bytes after the open line in the current
    // block, carrying the open line over to a new block when it is short.
    bool EnsureRoom(std::size_t need);
    bool NewBlock();
    // Offsets for `n` more lines.
    bool ReserveStarts(std::size_t n);
    void PushStart(std::uint32_t start) {
        starts_[std::size_t(count_) >> ChunkShift][std::size_t(count_) & (ChunkSize - 1)] = start;
        ++count_;
    }
    std::uint32_t Global(std::uint32_t position) const {
        return (std::uint32_t(blocks_.size() - 1) << BlockShift) | position;
    }

    std::vector<std::unique_ptr<char[]>> blocks_;
    // Per block: the end of its last whole line (after the separator).
    std::vector<std::uint32_t> blockEnds_;
    std::vector<std::unique_ptr<std::uint32_t[]>> starts_;
    std::uint32_t lastBlockSize_ = BlockSize;
    int count_ = 0;
    int longest_ = 0;
    // The open line in the last block: where it starts and where it ends.
    std::uint32_t openStart_ = 0;
    std::uint32_t writePos_ = 0;
};
