// ReadDocument: brings a whole text file into a TTextLines at once, through a
// TDocumentReader (document_reader.h), which also reads one a slice at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "viewer/text_lines.h"

struct TDocumentLoad {
    bool Opened = false;    // the file could be opened
    bool CutShort = false;  // reading stopped for want of memory
};

// Reads the file at path into lines; the file is closed when this returns.
// The low-memory test is asked about every 4 MiB, and memory that runs low
// cuts the document after a whole line.
TDocumentLoad ReadDocument(const std::string& path, TTextLines& lines);

// How much is read at a time where a file is read rather than mapped.
inline constexpr std::size_t ReadBlockSize = std::size_t(4) << 20;

// How much is read of a file that tells no size (size 0 with content, as the
// files in /proc do).
inline constexpr std::uint64_t UnsizedFileLimit = std::uint64_t(16) << 20;

// A file image in memory of its own: what a file is read into.
class TMemoryImage : public TFileImage {
public:
    TMemoryImage(std::unique_ptr<char[]> bytes, std::size_t size)
        : data_(bytes.release()), size_(size), release_([](char* p) { delete[] p; }) {}
    ~TMemoryImage() override { release_(data_); }
    TMemoryImage(const TMemoryImage&) = delete;
    TMemoryImage& operator=(const TMemoryImage&) = delete;

    // `capacity` bytes for a file to be read into, holding none yet, or
    // nullptr. A request too large to be had fails on its own: unlike
    // operator new it never draws on the program's memory reserve, which is
    // there for memory that really runs out.
    static std::unique_ptr<TMemoryImage> TryAllocate(std::size_t capacity);

    char* Data() override { return data_; }
    std::size_t Size() const override { return size_; }
    // The bytes in use, as reading goes on (at most what was allocated).
    void SetSize(std::size_t size) { size_ = size; }

private:
    TMemoryImage(char* data, void (*release)(char*)) : data_(data), size_(0), release_(release) {}

    char* data_;
    std::size_t size_;
    void (*release_)(char*);
};
