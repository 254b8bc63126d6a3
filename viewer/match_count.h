// TMatchCount: counts every match of a search in a document, a slice at a
// time in the idle pass (on into lines still being read), so that a window
// can tell "Treffer 3 von 27" without holding the desktop up. It keeps how
// many matches come before every Stride-th line (four bytes for 1024 lines,
// whatever the matches), and so tells the place of any match among all of
// them once the count has passed it, counting again from the mark before.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/background_work.h"
#include "viewer/document/line_matcher.h"

class TTextLines;

class TMatchCount : private TBackgroundWork {
public:
    // Counts matcher's matches in lines; reading tells whether more lines
    // will come. The first slice is counted at once.
    TMatchCount(const TTextLines& lines, std::shared_ptr<const TLineMatcher> matcher, std::function<bool()> reading);
    ~TMatchCount() override;

    // Every line has been looked at.
    bool Complete() const { return complete_; }
    // The matches counted so far.
    int Total() const { return total_; }
    // The place (from 1) of the match at (line, column) among all, once the
    // count has passed its line; none when no match starts there.
    std::optional<int> PlaceOf(int line, int column) const;
    // Told after each slice and once the count is complete.
    std::function<void()> Changed;

    // How much text one slice looks through.
    static std::size_t SliceBytes;
    static constexpr int Stride = 1024;

private:
    bool RunSlice() override;
    // Counts through about `bytes` more; false once complete.
    bool Step(std::size_t bytes);

    const TTextLines& lines_;
    std::shared_ptr<const TLineMatcher> matcher_;
    std::function<bool()> reading_;
    // Matches on one line, and on the lines [from, to).
    int MatchesOn(int line) const;
    int MatchesIn(int from, int to) const;
    // Marks every Stride-th line up to `line` (all counted before it).
    void MarkUpTo(int line);

    // before_[k]: the matches on the lines before line k * Stride.
    std::vector<int> before_;
    // The last place asked for, kept: the frame asks on every redraw.
    mutable int askedLine_ = -1, askedColumn_ = -1;
    mutable std::optional<int> askedPlace_;
    int next_ = 0;  // the first line not counted yet
    int total_ = 0;
    bool complete_ = false;
};

// "Treffer 1.234 von 27.671" once the count is complete, "Treffer 1.234"
// while it runs; empty while the place is not known.
std::string MatchPlaceText(std::optional<int> place, int total, bool complete);
