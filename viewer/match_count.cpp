#include "viewer/match_count.h"

#include <algorithm>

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

bool TMatchCount::Step(std::size_t bytes) {
    const int count = lines_.Count();
    if (next_ < count) {
        // Up to the line in which the stretch of text ends.
        const std::size_t to = std::size_t(lines_.StartOf(next_)) + bytes;
        const int toLine = to >= lines_.StartOf(count - 1) ? count : lines_.LineOf(to, next_, count) + 1;
        while (next_ < toLine) {
            const int found = matcher_->FindLine(lines_, next_, toLine);
            if (found < 0) break;
            int here = 0;
            matcher_->EachIn(lines_.At(found), [&here](int, int) { ++here; });
            counted_.push_back({found, total_});
            total_ += here;
            next_ = found + 1;
        }
        next_ = toLine;
    }
    if (next_ < count || (reading_ && reading_())) return true;
    complete_ = true;
    return false;
}

std::optional<int> TMatchCount::PlaceOf(int line, int column) const {
    if (line >= next_) return std::nullopt;
    const auto it =
        std::lower_bound(counted_.begin(), counted_.end(), line, [](const TCounted& c, int l) { return c.Line < l; });
    if (it == counted_.end() || it->Line != line) return std::nullopt;
    int place = it->Before;
    bool found = false;
    matcher_->EachIn(lines_.At(line), [&](int at, int) {
        if (at < column) ++place;
        if (at == column) found = true;
    });
    if (!found) return std::nullopt;  // no match of this search stands there
    return place + 1;
}

std::string MatchPlaceText(std::optional<int> place, int total, bool complete) {
    if (!place) return {};
    std::string text = "Treffer " + Grouped(*place);
    if (complete) text += " von " + Grouped(total);
    return text;
}
