/*
 * Allocates with malloc, so that failure comes back as nullptr.
 */
#include "viewer/document/memory_image.h"

#include <cstdlib>
#include <new>

std::unique_ptr<TMemoryImage> TMemoryImage::TryAllocate(std::size_t capacity) {
    char* data = static_cast<char*>(std::malloc(capacity > 0 ? capacity : 1));
    if (!data) return nullptr;
    std::unique_ptr<TMemoryImage> image(new (std::nothrow) TMemoryImage(data, [](char* p) { std::free(p); }));
    // Without an image nothing owns the bytes, so they are freed here.
    if (!image) std::free(data);
    return image;
}
