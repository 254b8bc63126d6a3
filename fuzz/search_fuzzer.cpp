// Fuzzes the document search. The input's first byte gives the search text's
// length (its low four bits, plus one) and whether case counts (bit 4); the
// search text follows, and the rest is the document, held in memory of
// exactly its size so that any read past its end is caught. The document is
// split by the reading rules, and the search over its text, forward and
// backward, from every line start and from columns within and past each line,
// is held against the line-by-line model (tests/support/kit/search_model.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "support/kit/search_model.h"
#include "viewer/document/line_splitter.h"
#include "viewer/document/memory_image.h"
#include "viewer/document/text_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t length = std::min<std::size_t>((data[0] & 15u) + 1, size - 1);
    const bool matchCase = (data[0] & 16u) != 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, length);
    const std::string_view doc(reinterpret_cast<const char*>(data) + 1 + length, size - 1 - length);
    std::unique_ptr<char[]> bytes(new char[std::max<std::size_t>(doc.size(), 1)]);
    std::memcpy(bytes.get(), doc.data(), doc.size());
    TTextLines lines;
    lines.SetText(std::make_unique<TMemoryImage>(std::move(bytes), doc.size()));
    if (!SplitLines(lines, false)) return 0;
    const std::string differs = search_model::Check(lines, text, matchCase);
    if (!differs.empty()) {
        std::fprintf(stderr, "search_fuzzer: %s\n", differs.c_str());
        std::abort();
    }
    return 0;
}
