#include "viewer/read_document.h"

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
    TDocumentReader reader(lines, &LowMemory);
    for (;;) {
        // A read error ends the document where it happened.
        const long long got = file->Read(buffer.get(), ReadBlockSize);
        if (got <= 0) break;
        if (!reader.Feed({buffer.get(), std::size_t(got)})) break;
    }
    reader.Finish();
    lines.ShrinkToFit();
    load.CutShort = reader.CutShort();
    return load;
}
