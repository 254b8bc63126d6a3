/*
 * Runs the slice reader to its end in one call, and hands out malloc memory wrapped in an image
 * that frees it.
 */
#include "viewer/read_document.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include "viewer/document_reader.h"

TDocumentLoad ReadDocument(const std::string& path, TTextLines& lines) {
    TDocumentLoad load;
    TDocumentReader reader(lines);
    load.Opened = reader.Open(path);
    while (reader.ReadSlice(SIZE_MAX)) {}
    load.CutShort = reader.CutShort();
    return load;
}

std::unique_ptr<TMemoryImage> TMemoryImage::TryAllocate(std::size_t capacity) {
    char* data = static_cast<char*>(std::malloc(capacity > 0 ? capacity : 1));
    if (!data) return nullptr;
    std::unique_ptr<TMemoryImage> image(new (std::nothrow) TMemoryImage(data, [](char* p) { std::free(p); }));
    // Without an image nothing owns data, so it is freed by hand here.
    if (!image) std::free(data);
    return image;
}
