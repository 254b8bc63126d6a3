// Reading a document's text a piece at a time at its offsets, for the first
// part and for the split workers alike. Bytes past the part of a line that is
// kept (its first 255) only lengthen the line: a piece that lies there and
// holds no byte that ends or splits a line (LF, CR, Ctrl-Z) is read aside and
// left out, so that the text's memory there is never touched and a line of a
// hundred megabytes costs no more than a short one. The splitter is told to
// pass over what was left out (TLineSplitter::PassOver), and nothing reads
// there for the lines: what a line shows lies before.
#pragma once

#include <cstddef>

class TFileReader;

// The most a piece may be: large enough that the reads cost little (under
// wine above all), small enough to be split while still in the cache.
inline constexpr std::size_t PieceBytes = std::size_t(1) << 20;
// The first piece of a part, read before its memory is asked for huge pages.
inline constexpr std::size_t FirstPieceBytes = std::size_t(64) << 10;

// Reads up to `size` (at most PieceBytes) bytes at offset `at` of `file` into
// text + at; where `droppable`, through `aside` (PieceBytes of room), and
// left out when they hold no line byte (`dropped` tells). Returns the bytes
// read, 0 at the end of the file, -1 on an error.
long long ReadPiece(TFileReader& file, char* text, std::size_t at, std::size_t size, bool droppable, char* aside,
                    bool& dropped);
