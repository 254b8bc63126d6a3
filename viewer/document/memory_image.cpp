#include "viewer/document/memory_image.h"

#include <cstdint>
#include <new>

std::unique_ptr<TMemoryImage> TMemoryImage::TryAllocate(std::size_t capacity, std::size_t alignment) {
    // Aligned by hand, so that any text memory will do: the block is taken
    // larger by the alignment and the bytes before the aligned start, never
    // touched, cost address space only. Aligned, the bytes run on to the next
    // multiple of the alignment (see Room).
    const std::size_t extra = alignment > 1 ? alignment : 0;
    if (capacity > SIZE_MAX - 2 * extra - 1) return nullptr;
    const std::size_t room = extra > 0 ? (capacity + alignment - 1) / alignment * alignment : capacity;
    std::unique_ptr<TMemoryBlock> block = Os().AllocateText(room + extra);
    if (!block) return nullptr;
    char* data = static_cast<char*>(block->Data());
    if (extra > 0) {
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(data);
        data += (alignment - at % alignment) % alignment;
    }
    std::unique_ptr<TMemoryImage> image(new (std::nothrow) TMemoryImage(data, std::move(block)));
    if (image) image->room_ = room;
    return image;
}

TMemoryImage::~TMemoryImage() {
    if (!block_) delete[] data_;
}
