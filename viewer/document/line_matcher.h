// TLineMatcher: what every window that shows lines searches with. A match
// lies within one line and has a start and a length; the same calls find the
// next match forward, the last one backward and every match on a line shown,
// whether the search text is a fixed text or a pattern.
//
// The fixed text is found by TTextMatcher over the text itself; a pattern by
// TRegex line by line, its lines first picked by the fixed text that every
// match holds, where the pattern has one. "Whole words" keeps only matches
// with no word character (letters, umlauts and ß among them, digits, "_")
// right before and after them.
#pragma once

#include <climits>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "viewer/document/regex_program.h"
#include "viewer/document/text_search.h"

class TTextLines;

// What to look for and how.
struct TSearchOptions {
    std::string Text;
    bool MatchCase = false;
    bool WholeWords = false;
    bool Pattern = false;  // Text is an extended regular expression
    friend bool operator==(const TSearchOptions&, const TSearchOptions&) = default;
};

class TLineMatcher {
public:
    virtual ~TLineMatcher() = default;

    // The first match at or after (fromLine, fromColumn), up to (not
    // including) line toLine; not found when there is none.
    virtual TTextMatch FindForward(const TTextLines& lines, int fromLine, std::size_t fromColumn,
                                   int toLine = INT_MAX) const = 0;
    // The first line from fromLine up to (not including) toLine that holds a
    // match, or -1: where the match lies in it is not looked for.
    virtual int FindLine(const TTextLines& lines, int fromLine, int toLine = INT_MAX) const = 0;
    // The last match that starts before (fromLine, beforeColumn), back down
    // to line downTo; beforeColumn SIZE_MAX takes the whole of fromLine.
    virtual TTextMatch FindBackward(const TTextLines& lines, int fromLine, std::size_t beforeColumn,
                                    int downTo = 0) const = 0;
    // The first match in line that starts at or after from (Line 0), or not
    // found.
    virtual TTextMatch FirstIn(std::string_view line, std::size_t from = 0) const = 0;
    // Every match in line, in order, as each(column, length): for a fixed
    // text every start (overlapping ones too), for a pattern the matches one
    // after another.
    virtual void EachIn(std::string_view line, const std::function<void(int, int)>& each) const = 0;
};

// The matcher for options, or nullptr with the fault when the text is a
// pattern that is not one (or empty).
std::unique_ptr<TLineMatcher> MakeLineMatcher(const TSearchOptions& options, TRegexFault* fault = nullptr);

// No word character stands right before line[column] nor right after
// line[column + length - 1].
bool StandsAlone(std::string_view line, std::size_t column, std::size_t length);
