// SplitLines: finds the lines in the text a TTextLines holds, by the reading
// rules, byte for byte: a line ends at LF; CR is dropped wherever it stands;
// Ctrl-Z (26) ends the document and nothing from it on is read; a line keeps
// its first 255 bytes and the rest of it is skipped; every other byte is kept
// as it is; a last line without LF counts, and an LF at the very end adds no
// line.
//
// The text is gone over 64 bytes at a time and left where it is; only a line
// with a CR other than the one before its LF is rewritten, in place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "viewer/document/text_lines.h"

// How much text is split between two low-memory questions.
inline constexpr std::size_t SplitStretch = std::size_t(4) << 20;

struct TByteMasks;

// Splits the text of a TTextLines as it comes: the part up to `until` at a
// time, in order, while the rest may still be on its way.
class TLineSplitter {
public:
    explicit TLineSplitter(TTextLines& lines);
    // Splits the text from `from` on, where a line starts (0, or right after
    // an LF): the lines before it are someone else's.
    TLineSplitter(TTextLines& lines, std::size_t from);

    // Splits the text up to `until`; the first `readable` bytes (readable >=
    // until) are there to look at. False once the document has ended (Ctrl-Z)
    // or memory for the lines ran out; nothing more is split then.
    bool Split(std::size_t until, std::size_t readable);
    // Ends the document: the open line, if any and if lastLineWhole, is the
    // last line.
    void Finish(bool lastLineWhole);
    // Hands the lines split so far to the TTextLines, which can show them
    // while the rest is split; the open line waits for its end.
    void Publish();
    bool OutOfMemory() const { return outOfMemory_; }
    // Where the line not ended yet starts.
    std::size_t OpenLineStart() const { return lineStart_; }
    // The text split so far ends inside a line whose kept bytes are all
    // before `at`, where the split has come: what follows until its LF only
    // lengthens it.
    bool PastKeptBytes(std::size_t at) const {
        return !dirty_ && !ended_ && at == at_ && at - lineStart_ >= TTextLines::MaxLineLength;
    }
    // Goes on at `to` as if the bytes up to it had been split: bytes that
    // hold no LF, CR or Ctrl-Z, past the kept bytes of the open line.
    void PassOver(std::size_t to) { at_ = to; }

private:
    std::size_t SplitPlainBlocks(std::size_t at, std::size_t until);
    void Block(const TByteMasks& found, std::uint32_t base);
    bool EndLine(std::uint32_t end);
    std::uint32_t Compact(std::uint32_t start, std::uint32_t end);
    bool Push(std::uint32_t start);

    TTextLines& lines_;
    char* text_;
    std::size_t readable_ = 0;
    std::size_t at_ = 0;
    std::uint32_t lineStart_ = 0;
    // The open line holds a CR that does not stand right before its LF.
    bool dirty_ = false;
    int longest_ = 0;
    bool ended_ = false;
    std::uint32_t endAt_ = 0;  // where Ctrl-Z stands, once ended_
    bool outOfMemory_ = false;
    // The run of start offsets being written.
    std::uint32_t* out_ = nullptr;
    std::size_t room_ = 0;
    std::size_t pending_ = 0;
};

// Splits the whole of lines.Text() into lines. textCut: the text stops short of the file's
// end (reading it was stopped), so that a last line without LF is only part
// of a line and is left out. lowMemory is asked before each stretch of text
// and nullptr never stops. False when the lines were cut short for want of
// memory: the lines before the cut stay, whole and in order.
bool SplitLines(TTextLines& lines, bool textCut, bool (*lowMemory)() = nullptr);
