// TDocumentReader: turns the bytes of a text file, fed in blocks of any size,
// into the lines of a TTextLines. It owns only the state of the line it is in
// the middle of, so a block may end anywhere, even between CR and LF.
//
// The rules, byte for byte: a line ends at LF; CR is dropped wherever it
// stands; Ctrl-Z (26) ends the document and nothing from it on is read; a line
// keeps its first 255 bytes and the rest of it is skipped; every other byte is
// kept as it is; a last line without LF counts, and an LF at the very end adds
// no line. Before each line it asks the low-memory test and stops there when
// memory is low.
#pragma once

#include <cstddef>
#include <string_view>

#include "viewer/text_lines.h"

class TDocumentReader {
public:
    // lowMemory is asked before each line; nullptr never stops.
    explicit TDocumentReader(TTextLines& lines, bool (*lowMemory)() = nullptr)
        : lines_(lines), lowMemory_(lowMemory) {}

    // Reads the next block. False once the document has ended (Ctrl-Z) or
    // reading has stopped; further blocks are then ignored.
    bool Feed(std::string_view block);
    // The end of the file: the last line, if it has no LF, is added.
    void Finish();

    // True when reading stopped for want of memory: the low-memory test said
    // so, or the lines could not grow.
    bool CutShort() const { return cutShort_; }

private:
    bool AskLowMemory() const { return lowMemory_ && lowMemory_(); }
    void Stop();
    // Reads lines that end in this block, hold no CR and fit MaxLineLength,
    // handing them over in runs; returns where it stopped. Sets lineOpen_
    // when it stopped at a line that still has to be read the careful way.
    const char* ReadPlainLines(const char* p, const char* end, const char*& cr);
    // Reads the open line up to its LF or the end of the block.
    const char* ReadOpenLine(const char* p, const char* end, const char*& cr);

    TTextLines& lines_;
    bool (*lowMemory_)();
    bool ended_ = false;
    bool cutShort_ = false;
    // A line has been started (asked for) and not yet ended; openLength_ of
    // its bytes are kept.
    bool lineOpen_ = false;
    std::size_t openLength_ = 0;
};
