// TMemoryImage: a file image in memory of its own, what a file is read into
// where it is not mapped.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "system/os_services.h"
#include "viewer/document/text_lines.h"

class TMemoryImage : public TFileImage {
public:
    TMemoryImage(std::unique_ptr<char[]> bytes, std::size_t size) : data_(bytes.release()), size_(size) {}
    ~TMemoryImage() override;
    TMemoryImage(const TMemoryImage&) = delete;
    TMemoryImage& operator=(const TMemoryImage&) = delete;

    // `capacity` bytes for a file to be read into, holding none yet, or
    // nullptr. A request too large to be had fails on its own: unlike
    // operator new it never draws on the program's memory reserve, which is
    // there for memory that really runs out. The bytes start at a multiple
    // of `alignment` (a power of two; 1: any), with room up to the next
    // multiple of it.
    static std::unique_ptr<TMemoryImage> TryAllocate(std::size_t capacity, std::size_t alignment = 1);

    char* Data() override { return data_; }
    std::size_t Size() const override { return size_; }
    // The bytes in use, as reading goes on (at most what was allocated).
    void SetSize(std::size_t size) { size_ = size; }
    // The bytes allocated from Data() on: at least the capacity asked for.
    std::size_t Room() const { return room_; }

private:
    TMemoryImage(char* data, std::unique_ptr<TMemoryBlock> block) : data_(data), size_(0), block_(std::move(block)) {}

    char* data_;
    std::size_t size_;
    std::size_t room_ = 0;
    // From the system's text memory, where data_ lies; else data_ is new[]'s.
    std::unique_ptr<TMemoryBlock> block_;
};
