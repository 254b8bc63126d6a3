/*
 * Reads a piece straight to its offset or, where it may be left out, aside first, and then copies
 * it over only if it holds an LF, CR or Ctrl-Z.
 */
#include "viewer/document/piece_reader.h"

#include <cstring>

#include "system/os_services.h"
#include "viewer/document/byte_masks.h"

namespace {

bool HoldsLineBytes(const char* p, std::size_t size) {
    std::size_t i = 0;
    for (; i + 64 <= size; i += 64) {
        const TLineFeedMask found = FindLineFeeds(p + i);
        if (found.LineFeeds != 0 || found.Others) return true;
    }
    // The tail shorter than 64 bytes goes byte by byte, so that no block reaches past size.
    for (; i < size; ++i)
        if (p[i] == '\n' || p[i] == '\r' || p[i] == 26) return true;
    return false;
}

}  // namespace

long long ReadPiece(TFileReader& file, char* text, std::size_t at, std::size_t size, bool droppable, char* aside,
                    bool& dropped) {
    dropped = false;
    if (!droppable || !aside) return file.ReadAt(at, text + at, size);
    const long long got = file.ReadAt(at, aside, size);
    if (got <= 0) return got;
    if (HoldsLineBytes(aside, std::size_t(got))) std::memcpy(text + at, aside, std::size_t(got));
    else dropped = true;
    return got;
}
