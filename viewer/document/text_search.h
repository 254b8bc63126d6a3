// Finding a text in the lines of a document. TTextMatcher compares either
// byte for byte or without regard to case in the German way of code page 437
// (the folding of UpCaseGerman: a..z, ä ö ü with their capitals; ß only
// matches ß). It owns the search text in its compared form. A match lies
// within one line as the viewer holds it: never across a line end, never
// past a line's first 255 bytes.
//
// The lines of a document lie one after another in its text, so a forward
// search goes over the text itself, many bytes at a time, and only a
// candidate that matches is mapped back to its line. The time stays linear
// in the text whatever text and document: a failed comparison that ran into
// a line end rules out every start before it, and once comparisons cost
// more than the bytes passed over, the rest is searched with the prefix
// table of the needle (each byte looked at a bounded number of times).
// A backward search goes the same way from the end down, block by block,
// with the prefix table of the reversed needle as its fallback.
//
// A needle whose start repeats a short period ("abab...abaa", a run of one
// letter and then another) finds its candidates by two bytes one period apart
// where the needle breaks it: a text that repeats the period never has them,
// so such texts cost no comparisons at all. A run of one letter finds them
// where the text has two of it in a row.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TTextLines;

class TTextMatcher {
public:
    TTextMatcher(std::string_view text, bool matchCase);

    // Where text first stands in line at or after from; npos when it does
    // not (also for an empty search text).
    std::size_t Find(std::string_view line, std::size_t from = 0) const;
    // The same over the bytes [from, end) of p: the first start of a match
    // that lies wholly inside them.
    std::size_t FindIn(const char* p, std::size_t from, std::size_t end) const;
    // The last start before `before` in line; npos when there is none.
    std::size_t FindLast(std::string_view line, std::size_t before) const;
    // The last start of a match that lies wholly inside the bytes [begin,
    // end) of p; npos when there is none.
    std::size_t FindLastIn(const char* p, std::size_t begin, std::size_t end) const;
    std::size_t Length() const { return needle_.size(); }
    const std::string& Text() const { return needle_; }

private:
    struct TVerify;
    struct TVerifyBack;
    // How many of the needle's bytes stand at p before the first that differs.
    std::size_t Agreeing(const char* p) const;
    std::size_t FindScalar(const char* p, std::size_t from, std::size_t last, TVerify& verify) const;
    // The first match in [from, end) by the prefix table, in linear time.
    std::size_t FindLinear(const char* p, std::size_t from, std::size_t end) const;
    std::size_t FindLastScalar(const char* p, std::size_t first, std::size_t top, TVerifyBack& verify) const;
    // The last match in [begin, end) by the reversed needle's prefix table.
    std::size_t FindLastLinear(const char* p, std::size_t begin, std::size_t end) const;
    // The place where the needle first breaks a period its start repeats
    // at least twice over 16 bytes or more, and that period; 0 when none.
    std::size_t PeriodBreak(std::size_t& period) const;

    std::string needle_;  // folded unless the case counts
    std::string other_;   // at each place, the other byte that folds to needle_'s (or the same)
    std::array<unsigned char, 256> fold_{};
    // For each length k of a prefix of the needle, the length of its longest
    // proper prefix that is also its suffix.
    std::vector<std::size_t> border_;
    std::vector<std::size_t> backBorder_;  // the same for the needle reversed
    bool holdsLineEnd_ = false;            // CR or LF in the needle: no skipping at them
    // Candidates are found by two of the needle's bytes, the two that are
    // rarest in text (its first and last where it is short): where they stand
    // in it, and the bytes that fold to each (the same byte twice where only
    // one does).
    std::size_t at_[2]{};
    unsigned char byte_[2][2]{};
};

// Where a search found its text: line and column, counted from 0.
struct TTextMatch {
    int Line = -1;
    int Column = 0;
    int Length = 0;
    bool Found() const { return Line >= 0; }
    friend bool operator==(const TTextMatch&, const TTextMatch&) = default;
};

// The first match at or after (fromLine, fromColumn), going forward through
// the lines held now, up to (not including) line toLine; not found when there
// is none.
TTextMatch FindInLines(const TTextLines& lines, const TTextMatcher& matcher, int fromLine, std::size_t fromColumn,
                       int toLine = INT_MAX);

// The last match that starts before (fromLine, beforeColumn), going back
// through the lines down to line downTo; beforeColumn SIZE_MAX takes the
// whole of fromLine.
TTextMatch FindLastInLines(const TTextLines& lines, const TTextMatcher& matcher, int fromLine, std::size_t beforeColumn,
                           int downTo = 0);
