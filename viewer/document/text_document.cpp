/*
 * Joins two pieces of text in one image and hands that to a line table to be split, all before
 * returning.
 */
#include "viewer/document/text_document.h"

#include <cstring>
#include <new>

#include "memory/low_memory.h"
#include "viewer/document/line_splitter.h"
#include "viewer/document/memory_image.h"

std::shared_ptr<TTextLines> TextDocument(std::string_view head, std::string_view text, bool& cutShort) {
    cutShort = false;
    const std::size_t size = head.size() + text.size();
    std::unique_ptr<TMemoryImage> image = TMemoryImage::TryAllocate(size);
    if (!image) return nullptr;
    NoteMemoryTaken(size);
    // An empty view may hold a null pointer, which memcpy must not get even for zero bytes.
    if (!head.empty()) std::memcpy(image->Data(), head.data(), head.size());
    if (!text.empty()) std::memcpy(image->Data() + head.size(), text.data(), text.size());
    image->SetSize(size);
    std::shared_ptr<TTextLines> lines(new (std::nothrow) TTextLines);
    if (!lines) return nullptr;
    lines->SetText(std::move(image));
    // A split that stops early still returns its lines, not nullptr.
    cutShort = !SplitLines(*lines, false, LowMemory);
    return lines;
}
