/*
 * Walks through the lines in stretches of text, adding up matches and noting the running total at
 * each Stride-th line. The constructor counts the first stretch; idle slices go on while lines
 * remain or are still being read. A place is the total at the nearest mark before the line plus a
 * recount from there, so it never needs the whole document again.
 */
#include "viewer/match_count.h"

#include <algorithm>
#include <cstdint>

#include "util/text_routines.h"
#include "viewer/document/text_lines.h"

std::size_t TMatchCount::SliceBytes = std::size_t(4) << 20;

namespace {

std::string Grouped(int n) {
    std::string digits = GroupThousands(n);
    digits.erase(0, digits.find_first_not_of(' '));  // the boxes' padding
    return digits;
}

}  // namespace

TMatchCount::TMatchCount(const TTextLines& lines, std::shared_ptr<const TLineMatcher> matcher,
                         std::function<bool()> reading)
    : lines_(lines), matcher_(std::move(matcher)), reading_(std::move(reading)) {
    // A short document is counted at once; a long one in the idle pass.
    if (Step(SliceBytes)) Start();
}

TMatchCount::~TMatchCount() { Stop(); }

bool TMatchCount::RunSlice() {
    const bool more = Step(SliceBytes);
    if (Changed) Changed();
    return more;
}

int TMatchCount::MatchesOn(int line) const {
    int here = 0;
    matcher_->EachIn(lines_.At(line), [&here](int, int) { ++here; });
    return here;
}

int TMatchCount::MatchesIn(int from, int to) const {
    int n = 0;
    for (int line = matcher_->FindLine(lines_, from, to); line >= 0; line = matcher_->FindLine(lines_, line + 1, to))
        n += MatchesOn(line);
    return n;
}

void TMatchCount::MarkUpTo(int line) {
    while (std::int64_t(before_.size()) * Stride <= line) before_.push_back(total_);
}

bool TMatchCount::Step(std::size_t bytes) {
    const int count = lines_.Count();
    if (next_ < count) {
        // Up to the line in which the stretch of text ends.
        const std::size_t to = std::size_t(lines_.StartOf(next_)) + bytes;
        // The line in which the stretch ends is taken whole, so even a line longer than bytes
        // moves the count on.
        const int toLine = to >= lines_.StartOf(count - 1) ? count : lines_.LineOf(to, next_, count) + 1;
        while (next_ < toLine) {
            const int found = matcher_->FindLine(lines_, next_, toLine);
            if (found < 0) break;
            MarkUpTo(found);
            total_ += MatchesOn(found);
            next_ = found + 1;
        }
        next_ = toLine;
        // Also sets marks in a tail without matches; PlaceOf needs one for every line below next_.
        MarkUpTo(next_);
    }
    if (next_ < count || (reading_ && reading_())) return true;
    complete_ = true;
    return false;
}

std::optional<int> TMatchCount::PlaceOf(int line, int column) const {
    if (line < 0 || line >= next_) return std::nullopt;
    // The initial askedLine_ of -1 cannot match here, as negative lines were refused above.
    if (line == askedLine_ && column == askedColumn_) return askedPlace_;
    const int mark = line / Stride;
    int place = before_[std::size_t(mark)] + MatchesIn(mark * Stride, line);
    bool found = false;
    matcher_->EachIn(lines_.At(line), [&](int at, int) {
        if (at < column) ++place;
        if (at == column) found = true;
    });
    askedLine_ = line;
    askedColumn_ = column;
    askedPlace_ = found ? std::optional<int>(place + 1) : std::nullopt;  // none: no match of this search there
    return askedPlace_;
}

std::string MatchPlaceText(std::optional<int> place, int total, bool complete) {
    if (!place) return {};
    std::string text = "Treffer " + Grouped(*place);
    if (complete) text += " von " + Grouped(total);
    return text;
}
