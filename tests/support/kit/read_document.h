// ReadDocument: brings a whole text file into a TTextLines at once, through the
// TDocumentReader that a file window reads with a slice at a time; for tests
// and benchmarks.
#pragma once

#include <string>

#include "viewer/document/text_lines.h"

struct TDocumentLoad {
    bool Opened = false;    // the file could be opened
    bool CutShort = false;  // reading stopped for want of memory
};

// Reads the file at path into lines; the file is closed when this returns.
// The low-memory test is asked about every 4 MiB, and memory that runs low
// cuts the document after a whole line.
TDocumentLoad ReadDocument(const std::string& path, TTextLines& lines);
