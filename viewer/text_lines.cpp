/*
 * Appends lines to a chain of blocks and finds them again by their start offsets. A line grows at
 * the write position of the last block; when it no longer fits, a new block is opened and the
 * unfinished line moves along, so a line never spans two blocks. Its start is recorded only when
 * it is whole, and from then on it can be looked up.
 */
#include "viewer/text_lines.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/low_memory.h"

namespace {

// The low 22 bits of an offset are the position in its block: offset 4194309 is block 1, position
// 5.
constexpr std::uint32_t PositionMask = TTextLines::BlockSize - 1;
constexpr char Separator = '\n';

// Memory is asked for without exceptions, so that running out of it stops the
// reading instead of unwinding it.
template <typename T>
std::unique_ptr<T[]> Allocate(std::size_t n) {
    return std::unique_ptr<T[]>(new (std::nothrow) T[n]);
}

}  // namespace

std::string_view TTextLines::At(int i) const {
    const std::uint32_t start = Start(i);
    const std::size_t block = start >> BlockShift;
    std::uint32_t end = blockEnds_[block];
    if (i + 1 < count_) {
        const std::uint32_t next = Start(i + 1);
        // A next line in another block does not tell where this one ends, so the block's recorded
        // end stands. With "ab" CR LF at 0 and the next start at 4, the length is first 3, then 2
        // without the CR.
        if ((next >> BlockShift) == block) end = next & PositionMask;
    }
    const std::uint32_t position = start & PositionMask;
    const char* text = blocks_[block].get() + position;
    std::size_t length = end - position - 1;
    if (length != 0 && text[length - 1] == '\r') --length;
    return {text, length};
}

std::size_t TTextLines::MemoryUsed() const {
    std::size_t bytes = starts_.size() * ChunkSize * sizeof(std::uint32_t);
    if (!blocks_.empty()) bytes += (blocks_.size() - 1) * std::size_t(BlockSize) + lastBlockSize_;
    return bytes;
}

bool TTextLines::Add(std::string_view line) {
    if (writePos_ != openStart_) return false;
    return AddText(line.data(), std::min(line.size(), MaxLineLength)) && EndLine();
}

bool TTextLines::AddText(const char* text, std::size_t length) {
    // One byte more than the text, so that the separator fits behind it without moving the line
    // again.
    if (!EnsureRoom(length + 1)) return false;
    std::memcpy(blocks_.back().get() + writePos_, text, length);
    writePos_ += std::uint32_t(length);
    return true;
}

bool TTextLines::EndLine() {
    if (!EnsureRoom(1) || !ReserveStarts(1)) return false;
    blocks_.back()[writePos_++] = Separator;
    PushStart(Global(openStart_));
    longest_ = std::max(longest_, int(writePos_ - openStart_ - 1));
    blockEnds_.back() = writePos_;
    openStart_ = writePos_;
    return true;
}

bool TTextLines::AddLines(const char* run, const std::uint16_t* sizes, std::size_t count, int longest) {
    if (writePos_ != openStart_ || !ReserveStarts(count)) return false;
    std::size_t done = 0;
    while (done < count) {
        if (!EnsureRoom(sizes[done])) return false;
        // As many whole lines as the block still holds, in one move.
        const std::uint32_t room = lastBlockSize_ - writePos_;
        const std::uint32_t first = writePos_;
        std::uint32_t bytes = 0;
        // The first line is sure to fit by now, so each pass makes progress: with 10 bytes left
        // and sizes 4, 5 and 3, two lines go in and the third needs a new block.
        while (done < count && bytes + sizes[done] <= room) {
            PushStart(Global(first + bytes));
            bytes += sizes[done];
            ++done;
        }
        std::memcpy(blocks_.back().get() + first, run, bytes);
        run += bytes;
        writePos_ = openStart_ = first + bytes;
        blockEnds_.back() = writePos_;
    }
    longest_ = std::max(longest_, longest);
    return true;
}

void TTextLines::ShrinkToFit() {
    // A last block at least a quarter full is not worth the copy.
    if (blocks_.empty() || writePos_ >= lastBlockSize_ / 4) return;
    const std::uint32_t size = std::max<std::uint32_t>(writePos_, 1);
    auto smaller = Allocate<char>(size);
    if (!smaller) return;
    std::memcpy(smaller.get(), blocks_.back().get(), writePos_);
    blocks_.back() = std::move(smaller);
    lastBlockSize_ = size;
}

bool TTextLines::EnsureRoom(std::size_t need) {
    if (!blocks_.empty() && lastBlockSize_ - writePos_ >= need) return true;
    const std::uint32_t openLength = writePos_ - openStart_;
    const char* open = blocks_.empty() ? nullptr : blocks_.back().get() + openStart_;
    // The old block's bytes stay put when blocks_ grows, so open remains valid. The new block is
    // not measured again: the open line plus need must fit in BlockSize.
    if (!NewBlock()) return false;
    if (openLength != 0) std::memcpy(blocks_.back().get(), open, openLength);
    openStart_ = 0;
    writePos_ = openLength;
    return true;
}

bool TTextLines::NewBlock() {
    if (blocks_.size() >= MaxBlocks) return false;
    try {
        // Reserving in both vectors first means that neither push_back below can throw, which
        // keeps blocks_ and blockEnds_ equally long.
        blocks_.reserve(blocks_.size() + 1);
        blockEnds_.reserve(blockEnds_.size() + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    auto block = Allocate<char>(BlockSize);
    if (!block) return false;
    blocks_.push_back(std::move(block));
    blockEnds_.push_back(0);
    lastBlockSize_ = BlockSize;
    NoteMemoryTaken(BlockSize);
    return true;
}

bool TTextLines::ReserveStarts(std::size_t n) {
    // PushStart checks nothing, so its chunk must exist beforehand: 65530 lines and 10 more need a
    // second one.
    while (starts_.size() * ChunkSize < std::size_t(count_) + n) {
        auto chunk = Allocate<std::uint32_t>(ChunkSize);
        if (!chunk) return false;
        try {
            starts_.push_back(std::move(chunk));
        } catch (const std::bad_alloc&) {
            return false;
        }
        NoteMemoryTaken(ChunkSize * sizeof(std::uint32_t));
    }
    return true;
}
