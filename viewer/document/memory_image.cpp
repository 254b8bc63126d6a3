#include "viewer/document/memory_image.h"

#include <cstdint>
#include <cstdlib>
#include <new>

std::unique_ptr<TMemoryImage> TMemoryImage::TryAllocate(std::size_t capacity, std::size_t alignment) {
    // Aligned by hand, so that any C library will do: the block is taken
    // larger by the alignment and the bytes before the aligned start, never
    // touched, cost address space only. Aligned, the bytes run on to the next
    // multiple of the alignment (see Room).
    const std::size_t extra = alignment > 1 ? alignment : 0;
    if (capacity > SIZE_MAX - 2 * extra - 1) return nullptr;
    const std::size_t room = extra > 0 ? (capacity + alignment - 1) / alignment * alignment : capacity;
    char* block = static_cast<char*>(std::malloc(room + extra + (capacity == 0 ? 1 : 0)));
    if (!block) return nullptr;
    char* data = block;
    if (extra > 0) {
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(block);
        data = block + (alignment - at % alignment) % alignment;
    }
    std::unique_ptr<TMemoryImage> image(new (std::nothrow) TMemoryImage(data, block));
    if (!image) std::free(block);
    else image->room_ = room;
    return image;
}

TMemoryImage::~TMemoryImage() {
    if (block_) std::free(block_);
    else delete[] data_;
}
