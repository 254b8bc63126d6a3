#include "viewer/document_search.h"

#include <algorithm>

#include "core/keys.h"
#include "viewer/document/text_lines.h"
#include "viewer/search_keys.h"
#include "viewer/viewer_messages.h"
#include "windows/scroller.h"

TFindRequest& TDocumentSearch::LastRequest = SharedFindRequest;
// Well under a millisecond from memory, so that a pass of the idle loop holds
// several.
std::size_t TDocumentSearch::SliceBytes = std::size_t(4) << 20;

namespace {

bool MovesTheView(TKeyCode key) {
    switch (key) {
    case kbUp:
    case kbDown:
    case kbLeft:
    case kbRight:
    case kbPgUp:
    case kbPgDn:
    case kbHome:
    case kbEnd:
    case kbCtrlHome:
    case kbCtrlEnd:
    case kbCtrlPgUp:
    case kbCtrlPgDn:
    case kbCtrlLeft:
    case kbCtrlRight: return true;
    default: return false;
    }
}

}  // namespace

TDocumentSearch::TDocumentSearch(TScroller& pane, const TTextLines& lines, std::function<bool()> reading)
    : pane_(pane), lines_(lines), reading_(std::move(reading)) {}

TDocumentSearch::~TDocumentSearch() { Stop(); }

void TDocumentSearch::HandleEvent(TEvent& event) {
    if (event.What != evKeyDown) return;
    const TKeyCode key = event.KeyDown.KeyCode;
    if (MovesTheView(key)) {
        const bool placeShown = !PlaceText().empty();
        moved_ = true;
        if (placeShown) Tell();  // the match left behind has no place to tell
        // Moving elsewhere ends the wait for a line.
        if (goTo_ >= 0) {
            goTo_ = -1;
            Tell();
        }
        return;
    }
    if (key == kbEsc) {
        if (!Busy()) return;
        pane_.ClearEvent(event);
        Cancel();
        return;
    }
    const TSearchKeyActions actions{
        [this] { Cancel(); },
        [this](const TFindRequest& request, bool again) { again ? FindAgain(request) : Find(request); },
        [this](const TFindRequest& request) {
            if (ListAll) ListAll(request);
        },
        [this] { GoToLine(); }};
    if (HandleSearchKey(key, actions)) pane_.ClearEvent(event);
}

void TDocumentSearch::Cancel() {
    if (!Busy()) return;
    Stop();
    goTo_ = -1;
    Tell();
}

void TDocumentSearch::Tell() const {
    if (ProgressChanged) ProgressChanged();
}

bool TDocumentSearch::MatchInSight() const {
    return found_.Found() && !moved_ && pane_.Delta == shownAt_ && found_.Line >= pane_.Delta.Y &&
           found_.Line < pane_.Delta.Y + pane_.Size.Y;
}

void TDocumentSearch::MarkLine(TDrawBuffer& buffer, int line, std::string_view text, TRowMarks marks) const {
    if (!matcher_) return;
    marks.ApartColumn = line == found_.Line ? found_.Column : -1;
    MarkMatches(buffer, *matcher_, text, marks);
}

int TDocumentSearch::PercentDone() const {
    const std::size_t size = lines_.TextSize();
    if (!Running() || size == 0 || lines_.Count() == 0) return 0;
    const int line = std::clamp(line_, 0, lines_.Count() - 1);
    return int(std::uint64_t(lines_.StartOf(line)) * 100 / size);
}

std::string TDocumentSearch::PlaceText() const {
    if (!count_ || !MatchInSight()) return {};
    return MatchPlaceText(count_->PlaceOf(found_.Line, found_.Column), count_->Total(), count_->Complete());
}

void TDocumentSearch::Use(const TFindRequest& request) {
    backwards_ = request.Backwards;
    const TSearchOptions& options = request;
    if (matcher_ && options == matched_) return;
    matched_ = options;
    matcher_ = MakeLineMatcher(options);
    count_.reset();
    if (!matcher_) return;
    count_ = std::make_unique<TMatchCount>(lines_, matcher_, reading_);
    count_->Changed = [this] { Tell(); };
}

void TDocumentSearch::Find(const TFindRequest& request) {
    Use(request);
    if (!matcher_) return;
    // A match in sight that the user has not moved from is where the new
    // search starts (it may be found again); otherwise the rows shown.
    const int lastShown = std::min(pane_.Delta.Y + pane_.Size.Y, lines_.Count()) - 1;
    if (MatchInSight()) Begin(found_.Line, std::size_t(found_.Column) + (backwards_ ? 1 : 0));
    else if (backwards_) Begin(lastShown, SIZE_MAX);
    else Begin(pane_.Delta.Y, 0);
}

void TDocumentSearch::FindAgain(const TFindRequest& request) {
    Use(request);
    if (!matcher_) return;
    // On from the last match found, wherever the view stands now; past an
    // empty match by one column.
    const int lastShown = std::min(pane_.Delta.Y + pane_.Size.Y, lines_.Count()) - 1;
    if (found_.Found() && found_.Line < lines_.Count())
        Begin(found_.Line, std::size_t(found_.Column) + (backwards_ ? 0 : std::size_t(std::max(found_.Length, 1))));
    else if (backwards_) Begin(lastShown, SIZE_MAX);
    else Begin(pane_.Delta.Y, 0);
}

void TDocumentSearch::Begin(int line, std::size_t column) {
    line_ = startLine_ = line;
    column_ = startColumn_ = column;
    wrapped_ = false;
    // A short search is over before the next frame; a long one goes on in
    // the idle pass.
    if (Step(SliceBytes)) return;
    Start();
    Tell();
}

bool TDocumentSearch::RunSlice() {
    const bool over = Step(SliceBytes);
    if (!over) Tell();
    return !over;
}

bool TDocumentSearch::Step(std::size_t bytes) {
    const int count = lines_.Count();
    TTextMatch found;
    if (!backwards_) {
        // Gone on from the top, the search ends with the line it began on.
        const int last = wrapped_ ? std::min(startLine_ + 1, count) : count;
        if (line_ < last) {
            // Up to the line in which the stretch of text ends.
            const std::size_t to = std::size_t(lines_.StartOf(line_)) + bytes;
            const int toLine = to >= lines_.StartOf(last - 1) ? last : lines_.LineOf(to, line_, last) + 1;
            found = matcher_->FindForward(lines_, line_, column_, toLine);
            line_ = toLine;
            column_ = 0;
        }
        if (!found.Found() && line_ >= last && !wrapped_ && reading_ && reading_()) return false;  // more to come
        if (!found.Found() && line_ < last) return false;
    } else {
        const int downTo = wrapped_ ? std::max(startLine_, 0) : 0;
        if (line_ >= downTo) {
            const std::size_t start = lines_.StartOf(line_);
            const int stretch = start > bytes ? lines_.LineOf(start - bytes, 0, line_ + 1) : 0;
            const int until = std::max(stretch, downTo);
            found = matcher_->FindBackward(lines_, line_, column_, until);
            line_ = until - 1;
            column_ = SIZE_MAX;
        }
        if (!found.Found() && line_ >= downTo) return false;
    }
    if (found.Found()) {
        Stop();  // Reveal tells of the end and of the match at once
        Reveal(found);
        return true;
    }
    const bool nothingThere = wrapped_ || SearchedWhole() || (count_ && count_->Complete() && count_->Total() == 0);
    if (nothingThere) End();  // the frame's note gone before the box
    if (!GoOnFromTheOtherEnd(backwards_, nothingThere)) {
        End();
        return true;
    }
    // On from the top (the bottom), up to the line the search began on.
    wrapped_ = true;
    line_ = backwards_ ? lines_.Count() - 1 : 0;
    column_ = backwards_ ? SIZE_MAX : 0;
    return false;
}

bool TDocumentSearch::SearchedWhole() const {
    if (lines_.Count() == 0) return true;
    if (!backwards_) return startLine_ <= 0 && startColumn_ == 0;
    return startLine_ >= lines_.Count() - 1 && startColumn_ >= lines_.At(lines_.Count() - 1).size();
}

void TDocumentSearch::End() {
    const bool told = Running();
    Stop();
    if (told) Tell();
}

void TDocumentSearch::Reveal(const TTextMatch& match) {
    int x = pane_.Delta.X, y = pane_.Delta.Y;
    if (match.Line < y || match.Line >= y + pane_.Size.Y) y = match.Line;
    if (match.Column < x) x = match.Column;
    else if (match.Column + match.Length > x + pane_.Size.X)
        x = std::min(match.Column, match.Column + match.Length - pane_.Size.X);
    pane_.ScrollTo(x, y);
    found_ = match;
    shownAt_ = pane_.Delta;
    moved_ = false;
    pane_.DrawView();
    Tell();  // the match's place among all
}

void TDocumentSearch::ShowMatchOn(int line, const TFindRequest& request) {
    if (line < 0 || line >= lines_.Count()) return;
    Cancel();
    LastRequest = request;
    LastRequest.ListAll = false;
    Use(LastRequest);
    const TTextMatch at = matcher_ ? matcher_->FirstIn(lines_.At(line)) : TTextMatch{};
    Reveal({line, at.Found() ? at.Column : 0, at.Found() ? at.Length : 0});
}

void TDocumentSearch::GoToLine() {
    const int line = RunGoToLineDialog(
        pane_.Delta.Y + 1, [this] { return lines_.Count(); }, [this] { return reading_ && reading_(); });
    if (line <= 0) return;
    goTo_ = line - 1;
    LinesGrew();
    if (goTo_ >= 0) Tell();  // it waits for the line to be read
}

void TDocumentSearch::LinesGrew() {
    if (goTo_ < 0) return;
    // The line comes to the top once a page from it on is read (ScrollTo
    // stops where the last line reaches the bottom row), or the whole
    // document is.
    if (std::int64_t(goTo_) + pane_.Size.Y > lines_.Count() && reading_ && reading_()) return;
    const int line = goTo_;
    goTo_ = -1;
    pane_.ScrollTo(pane_.Delta.X, line);
    pane_.DrawView();
    Tell();
}
