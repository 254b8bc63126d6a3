/*
 * Drains a reader with the largest slice size until it reports no more; a failed open yields no
 * lines.
 */
#include "support/kit/read_document.h"

#include <cstdint>

#include "viewer/document/document_reader.h"

TDocumentLoad ReadDocument(const std::string& path, TTextLines& lines) {
    TDocumentLoad load;
    TDocumentReader reader(lines);
    load.Opened = reader.Open(path);
    while (reader.ReadSlice(SIZE_MAX)) {}
    load.CutShort = reader.CutShort();
    return load;
}
