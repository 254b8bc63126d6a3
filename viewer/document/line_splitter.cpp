#include "viewer/document/line_splitter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "viewer/document/byte_masks.h"

namespace {

constexpr char CarriageReturn = '\r';
constexpr std::size_t BlockBytes = 64;

}  // namespace

TLineSplitter::TLineSplitter(TTextLines& lines) : lines_(lines), text_(lines.Text()) {}

TLineSplitter::TLineSplitter(TTextLines& lines, std::size_t from)
    : lines_(lines), text_(lines.Text()), at_(from), lineStart_(std::uint32_t(from)) {}

bool TLineSplitter::Split(std::size_t until, std::size_t readable) {
    readable_ = readable;
    while (at_ < until && !ended_ && !outOfMemory_) {
        if (!dirty_) at_ = SplitPlainBlocks(at_, until);
        if (until - at_ >= BlockBytes) {
            Block(FindLineBytes(text_ + at_), std::uint32_t(at_));
            at_ += BlockBytes;
            continue;
        }
        // The last bytes of the text, padded to a block with bytes that mean
        // nothing.
        char last[BlockBytes] = {};
        const std::size_t n = until - at_;
        std::memcpy(last, text_ + at_, n);
        TByteMasks found = FindLineBytes(last);
        const std::uint64_t valid = (std::uint64_t(1) << n) - 1;
        found.LineFeeds &= valid;
        found.Returns &= valid;
        found.Ends &= valid;
        Block(found, std::uint32_t(at_));
        at_ = until;
    }
    return !ended_ && !outOfMemory_;
}

// The common cases, kept lean: blocks whose line bytes are LFs, or LFs and
// CRs that each stand right before an LF, while the offsets have room for a
// whole block's lines. Returns where it stopped: at a block that needs the
// careful way, or at the end.
std::size_t TLineSplitter::SplitPlainBlocks(std::size_t at, std::size_t until) {
    // Locals, so that the stores of offsets cannot be taken to change them.
    const char* const text = text_;
    std::uint32_t lineStart = lineStart_;
    std::uint32_t longest = std::uint32_t(longest_);
    std::uint32_t* out = out_;
    std::uint32_t* const outStart = out_;
    std::uint32_t* const outLimit = out_ + (room_ >= BlockBytes ? room_ - BlockBytes : 0);
    // Ends the line at the LF at `end`; a CR before it is the line end's. The
    // longest line is cut to MaxLineLength once, at the end.
    const auto endLine = [&](std::uint32_t end, bool returns) {
        std::uint32_t length = end - lineStart;
        if (returns && length != 0 && text[end - 1] == CarriageReturn) --length;
        longest = std::max(longest, length);
        *out++ = lineStart;
        lineStart = end + 1;
    };
    while (until - at >= BlockBytes && out < outLimit) {
        const TLineFeedMask found = FindLineFeeds(text + at);
        std::uint64_t lineFeeds = found.LineFeeds;
        if (found.Others) {
            const TByteMasks all = FindLineBytes(text + at);
            if (all.Ends != 0) break;
            std::uint64_t stray = all.Returns & ~(lineFeeds >> 1);
            if ((stray >> 63) != 0 && at + BlockBytes < readable_ && text[at + BlockBytes] == '\n')
                stray &= ~(std::uint64_t(1) << 63);
            if (stray != 0) break;
            if (all.Returns != 0) lines_.NoteReturns();
        }
        const std::uint32_t base = std::uint32_t(at);
        // An LF first in the block may close a line whose CR ended the block
        // before.
        if ((lineFeeds & 1) != 0) {
            endLine(base, true);
            lineFeeds &= lineFeeds - 1;
        }
        if (found.Others) {
            while (lineFeeds != 0) {
                endLine(base + std::uint32_t(__builtin_ctzll(lineFeeds)), true);
                lineFeeds &= lineFeeds - 1;
            }
        } else {
            while (lineFeeds != 0) {
                endLine(base + std::uint32_t(__builtin_ctzll(lineFeeds)), false);
                lineFeeds &= lineFeeds - 1;
            }
        }
        at += BlockBytes;
    }
    const std::size_t added = std::size_t(out - outStart);
    out_ = out;
    room_ -= added;
    pending_ += added;
    lineStart_ = lineStart;
    longest_ = int(std::min<std::uint32_t>(longest, TTextLines::MaxLineLength));
    return at;
}

void TLineSplitter::Block(const TByteMasks& found, std::uint32_t base) {
    std::uint64_t lineFeeds = found.LineFeeds;
    std::uint64_t returns = found.Returns;
    if (returns != 0) lines_.NoteReturns();
    if (found.Ends != 0) {
        // Ctrl-Z: the document ends there.
        const unsigned at = unsigned(__builtin_ctzll(found.Ends));
        const std::uint64_t before = (std::uint64_t(1) << at) - 1;
        lineFeeds &= before;
        returns &= before;
        ended_ = true;
        endAt_ = base + at;
    }
    // CRs that are not right before an LF have to be taken out of their line.
    // A CR in the block's last byte looks at the next block's first.
    std::uint64_t stray = returns & ~(lineFeeds >> 1);
    if ((stray >> 63) != 0 && base + BlockBytes < readable_ && text_[base + BlockBytes] == '\n' && !ended_)
        stray &= ~(std::uint64_t(1) << 63);
    while (lineFeeds != 0) {
        const unsigned at = unsigned(__builtin_ctzll(lineFeeds));
        lineFeeds &= lineFeeds - 1;
        if (stray != 0) {
            const std::uint64_t before = (std::uint64_t(1) << at) - 1;
            if ((stray & before) != 0) dirty_ = true;
            stray &= ~before;
        }
        if (!EndLine(base + at)) return;
    }
    if (stray != 0) dirty_ = true;
}

// Ends the open line at `end` (its LF, or where the document ends).
bool TLineSplitter::EndLine(std::uint32_t end) {
    std::uint32_t length;
    if (dirty_) {
        length = Compact(lineStart_, end);
        dirty_ = false;
    } else {
        length = end - lineStart_;
        if (length != 0 && text_[end - 1] == CarriageReturn) --length;
    }
    longest_ = std::max(longest_, int(std::min<std::uint32_t>(length, TTextLines::MaxLineLength)));
    if (!Push(lineStart_)) return false;
    lineStart_ = end + 1;
    return true;
}

// Takes the CRs out of the line in [start, end), keeping its first 255 other
// bytes at its start, and marks their end with a CR when there are fewer;
// returns how many there are. Bytes before the first CR are not written, so that a mapped page is
// only copied when it must be.
std::uint32_t TLineSplitter::Compact(std::uint32_t start, std::uint32_t end) {
    char* line = text_ + start;
    const std::uint32_t span = end - start;
    std::uint32_t kept = 0;
    std::uint32_t i = 0;
    while (i < span && kept < TTextLines::MaxLineLength && line[i] != CarriageReturn) ++i, ++kept;
    for (; i < span && kept < TTextLines::MaxLineLength; ++i)
        if (line[i] != CarriageReturn) line[kept++] = line[i];
    // A line of 255 bytes or more needs no mark: it is cut there anyway.
    if (kept < TTextLines::MaxLineLength && kept < span && line[kept] != CarriageReturn) line[kept] = CarriageReturn;
    return kept;
}

bool TLineSplitter::Push(std::uint32_t start) {
    if (room_ == 0) {
        lines_.AddStarts(pending_);
        pending_ = 0;
        out_ = lines_.NextStarts(room_);
        if (!out_) {
            outOfMemory_ = true;
            return false;
        }
    }
    *out_++ = start;
    --room_;
    ++pending_;
    return true;
}

void TLineSplitter::Publish() {
    lines_.AddStarts(pending_);
    pending_ = 0;
    lines_.Close(lineStart_ == 0 ? 0 : lineStart_ - 1, longest_);
}

void TLineSplitter::Finish(bool lastLineWhole) {
    const std::uint32_t end = ended_ ? endAt_ : std::uint32_t(at_);
    if (!outOfMemory_ && lastLineWhole && lineStart_ < end) EndLine(end);
    lines_.AddStarts(pending_);
    pending_ = 0;
    // The last line held ends right before the next one would start.
    lines_.Close(lineStart_ == 0 ? 0 : lineStart_ - 1, longest_);
}

bool SplitLines(TTextLines& lines, bool textCut, bool (*lowMemory)()) {
    TLineSplitter splitter(lines);
    const std::size_t size = lines.TextSize();
    bool stopped = false;
    for (std::size_t from = 0; from < size;) {
        if (lowMemory && lowMemory()) {
            stopped = true;
            break;
        }
        const std::size_t until = std::min(size, from + SplitStretch);
        if (!splitter.Split(until, size)) break;
        from = until;
    }
    const bool cut = stopped || splitter.OutOfMemory();
    splitter.Finish(!cut && !textCut);
    return !cut;
}
