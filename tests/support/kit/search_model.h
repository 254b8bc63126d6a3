// The differential check of the document search: FindInLines and
// FindLastInLines, which go over the text itself, against a plain model that
// looks at one line at a time, byte by byte, from every line start and from
// columns within and past each line. Shared by the unit test and the fuzz
// target.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "util/text_routines.h"
#include "viewer/document/text_lines.h"
#include "viewer/document/text_search.h"

namespace search_model {

// Every start of text in line, by the definition.
inline std::vector<int> MatchesIn(std::string_view line, std::string_view text, bool matchCase) {
    std::vector<int> at;
    if (text.empty()) return at;
    for (std::size_t i = 0; i + text.size() <= line.size(); ++i) {
        bool same = true;
        for (std::size_t k = 0; k < text.size() && same; ++k)
            same = matchCase ? line[i + k] == text[k] : UpCaseGerman(line[i + k]) == UpCaseGerman(text[k]);
        if (same) at.push_back(int(i));
    }
    return at;
}

inline std::string Describe(const char* what, int line, std::size_t column, const TTextMatch& got,
                            const TTextMatch& want) {
    return std::string(what) + " from line " + std::to_string(line) + " column " + std::to_string(column) +
           ": found line " + std::to_string(got.Line) + " column " + std::to_string(got.Column) + ", the model line " +
           std::to_string(want.Line) + " column " + std::to_string(want.Column);
}

// Empty when the searches agree with the model everywhere; else what
// differed first.
inline std::string Check(const TTextLines& lines, std::string_view text, bool matchCase) {
    const TTextMatcher matcher(text, matchCase);
    const int count = lines.Count();
    const int n = int(text.size());
    std::vector<std::vector<int>> matches(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) matches[std::size_t(i)] = MatchesIn(lines.At(i), text, matchCase);
    // The first line from i on that holds a match, and the last up to i.
    std::vector<int> next(std::size_t(count) + 1, -1), prev(std::size_t(count), -1);
    for (int i = count - 1; i >= 0; --i)
        next[std::size_t(i)] = matches[std::size_t(i)].empty() ? next[std::size_t(i) + 1] : i;
    for (int i = 0; i < count; ++i)
        prev[std::size_t(i)] = !matches[std::size_t(i)].empty() ? i : i > 0 ? prev[std::size_t(i) - 1] : -1;
    auto first = [&](int line, std::size_t column, int toLine) -> TTextMatch {
        for (int at : matches[std::size_t(line)])
            if (std::size_t(at) >= column) return line < toLine ? TTextMatch{line, at, n} : TTextMatch{};
        const int l = next[std::size_t(line) + 1];
        if (l < 0 || l >= toLine) return {};
        return {l, matches[std::size_t(l)].front(), n};
    };
    auto last = [&](int line, std::size_t before) -> TTextMatch {
        const auto& own = matches[std::size_t(line)];
        for (auto it = own.rbegin(); it != own.rend(); ++it)
            if (std::size_t(*it) < before) return {line, *it, n};
        const int l = line > 0 ? prev[std::size_t(line) - 1] : -1;
        if (l < 0) return {};
        return {l, matches[std::size_t(l)].back(), n};
    };
    for (int i = 0; i < count; ++i) {
        const std::size_t size = lines.At(i).size();
        for (const std::size_t column : {std::size_t(0), std::size_t(1), size / 2, size, size + 3}) {
            const TTextMatch got = FindInLines(lines, matcher, i, column);
            const TTextMatch want = first(i, column, count);
            if (!(got == want)) return Describe("forward", i, column, got, want);
            const TTextMatch back = FindLastInLines(lines, matcher, i, column);
            const TTextMatch wantBack = last(i, column);
            if (!(back == wantBack)) return Describe("backward", i, column, back, wantBack);
        }
        // A stretch that ends a few lines on.
        const int to = std::min(count, i + 3);
        const TTextMatch got = FindInLines(lines, matcher, i, 0, to);
        const TTextMatch want = first(i, 0, to);
        if (!(got == want)) return Describe("forward, three lines at most,", i, 0, got, want);
    }
    return {};
}

}  // namespace search_model
