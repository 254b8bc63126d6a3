// Finding a text in the lines of a document. TTextMatcher compares either
// byte for byte or without regard to case in the German way of code page 437
// (the folding of UpCaseGerman: a..z, ä ö ü with their capitals; ß only
// matches ß). It owns the search text in its compared form. A match lies
// within one line as the viewer holds it: never across a line end, never
// past a line's first 255 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class TTextLines;

class TTextMatcher {
public:
    TTextMatcher(std::string_view text, bool matchCase);

    // Where text first stands in line at or after from; npos when it does
    // not (also for an empty search text).
    std::size_t Find(std::string_view line, std::size_t from = 0) const;
    std::size_t Length() const { return needle_.size(); }

private:
    bool MatchesAt(const char* p) const;
    std::size_t FindScalar(const char* p, std::size_t from, std::size_t last) const;

    std::string needle_;  // folded unless the case counts
    std::array<unsigned char, 256> fold_{};
    // The bytes that fold to the needle's first and last byte (the same byte
    // twice where only one does): candidates are found by these two.
    unsigned char first_[2]{};
    unsigned char last_[2]{};
};

// Where a search found its text: line and column, counted from 0.
struct TTextMatch {
    int Line = -1;
    int Column = 0;
    int Length = 0;
    bool Found() const { return Line >= 0; }
};

// The first match at or after (fromLine, fromColumn), going forward through
// the lines held now; not found when there is none up to the last of them.
TTextMatch FindInLines(const TTextLines& lines, const TTextMatcher& matcher, int fromLine, std::size_t fromColumn);
