#include "viewer/read_document.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/low_memory.h"
#include "system/os_services.h"
#include "viewer/split_lines.h"

namespace {

std::unique_ptr<char[]> Allocate(std::size_t size) { return std::unique_ptr<char[]>(new (std::nothrow) char[size]); }

// Reads up to `limit` bytes of the file into memory of its own and splits
// them as they come, asking the low-memory test before each block. Where
// memory for the whole file cannot be had, as much as can is read. A read
// error ends the text where it happened. True when the document is whole.
bool ReadAndSplit(TFileReader& file, std::uint64_t limit, TTextLines& lines) {
    constexpr std::size_t SmallestBuffer = std::size_t(64) << 10;
    std::size_t capacity = std::size_t(std::min<std::uint64_t>(limit, SIZE_MAX / 2));
    std::unique_ptr<char[]> bytes;
    while (!(bytes = Allocate(std::max<std::size_t>(capacity, 1)))) {
        if (capacity <= SmallestBuffer) return false;
        capacity /= 2;
    }
    // Less memory than the file's size: the document is cut where it is full.
    const bool shorter = capacity < limit;
    bool cut = false;
    auto image = std::make_unique<TMemoryImage>(std::move(bytes), 0);
    TMemoryImage& text = *image;
    lines.SetText(std::move(image));

    TLineSplitter splitter(lines);
    std::size_t size = 0;
    while (size < capacity) {
        if (LowMemory()) {
            cut = true;
            break;
        }
        const long long got = file.Read(text.Data() + size, std::min(capacity - size, ReadBlockSize));
        if (got <= 0) break;
        size += std::size_t(got);
        text.SetSize(size);
        NoteMemoryTaken(std::uint64_t(got));
        if (!splitter.Split(size, size)) break;
    }
    cut = cut || splitter.OutOfMemory() || (shorter && size == capacity);
    splitter.Finish(!cut);
    return !cut;
}

}  // namespace

TDocumentLoad ReadDocument(const std::string& path, TTextLines& lines) {
    TDocumentLoad load;
    std::unique_ptr<TFileReader> file = Os().OpenForReading(path);
    if (!file) return load;
    load.Opened = true;

    // The document is what the file holds when it is opened: a file that
    // another program keeps extending would otherwise be read for as long as
    // it grows, with the desktop frozen. Files that tell no size (those in
    // /proc) are read up to a bound that fits any such file.
    TDirEntry entry;
    const std::uint64_t size = Os().FindEntry(path, entry) ? entry.Size : 0;
    std::unique_ptr<TFileImage> mapped = size > 0 ? file->Map(size) : nullptr;
    if (mapped) {
        file.reset();
        lines.SetText(std::move(mapped));
        load.CutShort = !SplitLines(lines, false, &LowMemory);
    } else {
        load.CutShort = !ReadAndSplit(*file, size > 0 ? size : UnsizedFileLimit, lines);
    }
    return load;
}
