// ReadDocument: reads a whole text file through the OS services into a
// TTextLines, by the document reader's rules.
#pragma once

#include <cstdint>

#include <cstddef>
#include <string>

#include "viewer/text_lines.h"

struct TDocumentLoad {
    bool Opened = false;    // the file could be opened
    bool CutShort = false;  // reading stopped for want of memory
};

// The size of the blocks the file is read in. Small enough for the buffer to
// stay in the processor's second-level cache while the reader goes over it,
// which makes reading faster than with blocks of a MiB or more.
inline constexpr std::size_t ReadBlockSize = std::size_t(64) << 10;

// Reads the file at path into lines, asking LowMemory before each line; the
// file is closed when this returns.
TDocumentLoad ReadDocument(const std::string& path, TTextLines& lines);

// How much is read of a file that tells no size (size 0 with content, as the
// files in /proc do).
inline constexpr std::uint64_t UnsizedFileLimit = std::uint64_t(16) << 20;
