#include "viewer/document_search.h"

#include <algorithm>

#include "core/keys.h"
#include "dialogs/message_box.h"
#include "viewer/document/text_lines.h"
#include "viewer/viewer_messages.h"
#include "windows/scroller.h"

TFindRequest TDocumentSearch::LastRequest;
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
        moved_ = true;
        // Moving elsewhere ends the wait for a line.
        if (goTo_ >= 0) {
            goTo_ = -1;
            Tell();
        }
        return;
    }
    switch (key) {
    case kbEsc:
        if (!Busy()) return;
        pane_.ClearEvent(event);
        Cancel();
        break;
    case kbCtrlF:
        pane_.ClearEvent(event);
        Cancel();
        Find();
        break;
    case kbCtrlL:
        pane_.ClearEvent(event);
        Cancel();
        FindAgain();
        break;
    case kbCtrlG:
        pane_.ClearEvent(event);
        Cancel();
        GoToLine();
        break;
    default: break;
    }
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

void TDocumentSearch::MarksOn(int line, std::string_view text, const std::function<void(int, int, bool)>& mark) const {
    if (!matcher_) return;
    const std::size_t n = matcher_->Length();
    for (std::size_t at = matcher_->Find(text, 0); at != std::string_view::npos; at = matcher_->Find(text, at + 1))
        mark(int(at), int(n), line == found_.Line && int(at) == found_.Column);
}

int TDocumentSearch::PercentDone() const {
    const std::size_t size = lines_.TextSize();
    if (!Running() || size == 0 || lines_.Count() == 0) return 0;
    const int line = std::clamp(line_, 0, lines_.Count() - 1);
    return int(std::uint64_t(lines_.StartOf(line)) * 100 / size);
}

void TDocumentSearch::Find() {
    if (!RunFindDialog(LastRequest) || LastRequest.Text.empty()) return;
    if (LastRequest.ListAll) {
        LastRequest.ListAll = false;  // an action, not an option kept
        if (ListAll) ListAll(LastRequest);
        return;
    }
    matcher_.emplace(LastRequest.Text, LastRequest.MatchCase);
    backwards_ = LastRequest.Backwards;
    // A match in sight that the user has not moved from is where the new
    // search starts (it may be found again); otherwise the rows shown.
    const int lastShown = std::min(pane_.Delta.Y + pane_.Size.Y, lines_.Count()) - 1;
    if (MatchInSight()) Begin(found_.Line, std::size_t(found_.Column) + (backwards_ ? 1 : 0));
    else if (backwards_) Begin(lastShown, SIZE_MAX);
    else Begin(pane_.Delta.Y, 0);
}

void TDocumentSearch::FindAgain() {
    if (LastRequest.Text.empty()) {
        Find();  // nothing to find again yet: ask for it
        return;
    }
    matcher_.emplace(LastRequest.Text, LastRequest.MatchCase);
    backwards_ = LastRequest.Backwards;
    // On from the last match found, wherever the view stands now.
    const int lastShown = std::min(pane_.Delta.Y + pane_.Size.Y, lines_.Count()) - 1;
    if (found_.Found() && found_.Line < lines_.Count())
        Begin(found_.Line, std::size_t(found_.Column) + (backwards_ ? 0 : std::size_t(found_.Length)));
    else if (backwards_) Begin(lastShown, SIZE_MAX);
    else Begin(pane_.Delta.Y, 0);
}

void TDocumentSearch::Begin(int line, std::size_t column) {
    line_ = startLine_ = line;
    column_ = column;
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
        if (line_ < count) {
            // Up to the line in which the stretch of text ends.
            const std::size_t to = std::size_t(lines_.StartOf(line_)) + bytes;
            const int toLine = to >= lines_.StartOf(count - 1) ? count : lines_.LineOf(to, line_, count) + 1;
            found = FindInLines(lines_, *matcher_, line_, column_, toLine);
            line_ = toLine;
            column_ = 0;
        }
        if (!found.Found() && line_ >= count && reading_ && reading_()) return false;  // more lines to come
    } else if (line_ >= 0) {
        const std::size_t start = lines_.StartOf(line_);
        const int downTo = start > bytes ? lines_.LineOf(start - bytes, 0, line_ + 1) : 0;
        found = FindLastInLines(lines_, *matcher_, line_, column_, downTo);
        line_ = downTo - 1;
        column_ = SIZE_MAX;
    }
    if (found.Found()) {
        End();
        Reveal(found);
        return true;
    }
    if (backwards_ ? line_ >= 0 : line_ < count) return false;
    End();
    MessageBox(SearchNotFoundText(), mfInformation | mfOKButton);
    return true;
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
}

void TDocumentSearch::ShowMatchOn(int line, const TFindRequest& request) {
    if (line < 0 || line >= lines_.Count()) return;
    Cancel();
    LastRequest = request;
    LastRequest.ListAll = false;
    matcher_.emplace(request.Text, request.MatchCase);
    const std::size_t at = matcher_->Find(lines_.At(line));
    Reveal(
        {line, at == std::string_view::npos ? 0 : int(at), at == std::string_view::npos ? 0 : int(matcher_->Length())});
}

void TDocumentSearch::GoToLine() {
    const bool reading = reading_ && reading_();
    const int line = RunGoToLineDialog(pane_.Delta.Y + 1, lines_.Count(), reading);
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
