// The reading rules of a document written out a byte at a time, the model
// that the line splitter is held against by its unit test and its fuzz
// target: a line ends at LF, CR is dropped wherever it stands, Ctrl-Z ends
// the document, a line keeps its first 255 bytes, and a last line without
// LF counts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "viewer/document/text_lines.h"

// The lines of doc by the rules; *unended (when given) tells whether the
// document's last line has no LF.
inline std::vector<std::string> LinesByTheRules(std::string_view doc, bool* unended = nullptr) {
    if (const std::size_t eof = doc.find('\x1a'); eof != std::string_view::npos) doc = doc.substr(0, eof);
    std::vector<std::string> lines;
    std::string current;
    bool open = false;
    for (const char c : doc) {
        if (c == '\n') {
            lines.push_back(current);
            current.clear();
            open = false;
            continue;
        }
        open = true;
        if (c != '\r' && current.size() < TTextLines::MaxLineLength) current += c;
    }
    if (open) lines.push_back(current);
    if (unended) *unended = open;
    return lines;
}
