// Helpers for the viewer's reading tests: a text as a file image, and the
// lines of a TTextLines as strings.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/document/line_splitter.h"
#include "viewer/document/memory_image.h"

using Lines = std::vector<std::string>;

inline std::unique_ptr<TFileImage> ImageOf(std::string_view text) {
    auto bytes = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(bytes.get(), text.data(), text.size());
    return std::make_unique<TMemoryImage>(std::move(bytes), text.size());
}

inline Lines Collect(const TTextLines& lines) {
    Lines out;
    for (int i = 0; i < lines.Count(); ++i) out.emplace_back(lines.At(i));
    return out;
}
