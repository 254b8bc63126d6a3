#include "viewer/read_document.h"

#include <algorithm>
#include <memory>
#include <new>

#include "app/low_memory.h"
#include "system/os_services.h"
#include "viewer/document_reader.h"

TDocumentLoad ReadDocument(const std::string& path, TTextLines& lines) {
    TDocumentLoad load;
    std::unique_ptr<TFileReader> file = Os().OpenForReading(path);
    if (!file) return load;
    load.Opened = true;

    std::unique_ptr<char[]> buffer(new (std::nothrow) char[ReadBlockSize]);
    if (!buffer) {
        load.CutShort = true;
        return load;
    }
    // The document is what the file holds when it is opened: a file that
    // another program keeps extending would otherwise be read for as long as
    // it grows, with the desktop frozen. Files that tell no size (those in
    // /proc) are read up to a bound that fits any such file.
    TDirEntry entry;
    std::uint64_t left = (Os().FindEntry(path, entry) && entry.Size > 0) ? entry.Size : UnsizedFileLimit;

    TDocumentReader reader(lines, &LowMemory);
    while (left > 0) {
        // A read error ends the document where it happened.
        const std::size_t want = std::size_t(std::min<std::uint64_t>(left, ReadBlockSize));
        const long long got = file->Read(buffer.get(), want);
        if (got <= 0) break;
        left -= std::uint64_t(got);
        if (!reader.Feed({buffer.get(), std::size_t(got)})) break;
    }
    reader.Finish();
    lines.ShrinkToFit();
    load.CutShort = reader.CutShort();
    return load;
}
