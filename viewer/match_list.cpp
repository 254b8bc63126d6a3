/*
 * Lists the lines of a document that hold a match, and lets the user move among the rows, search
 * them and jump from one to its place in the document's window. The scan starts in the constructor
 * and goes on in idle slices, each adding line numbers in rising order and adjusting the scroll
 * limits. Rows store only line numbers; their text is fetched from the shared lines when drawn.
 * The document's window is looked up on the desktop each time it is needed, because it may be
 * closed while the list stays open.
 */
#include "viewer/match_list.h"

#include <algorithm>

#include "app/program.h"
#include "core/draw_buffer.h"
#include "core/keys.h"
#include "dialogs/message_box.h"
#include "viewer/document/text_lines.h"
#include "viewer/document_search.h"
#include "viewer/match_marks.h"
#include "viewer/search_keys.h"
#include "viewer/text_viewer.h"
#include "viewer/text_window.h"
#include "viewer/viewer_messages.h"
#include "views/desktop.h"
#include "windows/frame.h"
#include "windows/scroll_bar.h"

namespace {

int Digits(int n) { return int(std::to_string(n).size()); }

}  // namespace

TMatchListViewer::TMatchListViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                                   std::shared_ptr<const TTextLines> lines, const TFindRequest& request)
    : TScroller(bounds, hScrollBar, vScrollBar),
      lines_(std::move(lines)),
      request_(request),
      matcher_(MakeLineMatcher(request)) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    // A short document is listed before the window shows; a long one in the
    // idle pass.
    if (Step(TDocumentSearch::SliceBytes)) Start();
}

// Ends the idle scan before the members it fills are destroyed.
TMatchListViewer::~TMatchListViewer() { Stop(); }

// A window belongs to this list when its viewer holds the very same lines object, whatever its
// title. Null means that no such window is open, so callers must check.
TTextViewer* TMatchListViewer::DocumentViewer() const {
    if (!Desktop) return nullptr;
    for (TView* v = Desktop->First(); v; v = v->NextView())
        if (auto* window = dynamic_cast<TTextWindow*>(v))
            if (window->Viewer() && window->Viewer()->Lines == lines_) return window->Viewer();
    return nullptr;
}

bool TMatchListViewer::RunSlice() {
    const bool more = Step(TDocumentSearch::SliceBytes);
    if (Changed) Changed();
    DrawView();
    return more;
}

bool TMatchListViewer::Step(std::size_t bytes) {
    const TTextLines& lines = *lines_;
    const int count = lines.Count();
    if (!matcher_) next_ = count;  // nothing to look for
    if (next_ < count) {
        // Up to the line in which the stretch of text ends.
        const std::size_t to = std::size_t(lines.StartOf(next_)) + bytes;
        // Takes the line in which the stretch ends as a whole, so each slice passes at least one
        // line, however long.
        const int toLine = to >= lines.StartOf(count - 1) ? count : lines.LineOf(to, next_, count) + 1;
        while (next_ < toLine) {
            const int found = matcher_->FindLine(lines, next_, toLine);
            if (found < 0) break;
            // Line numbers count from 0 and rise strictly, since next_ only moves forward;
            // NumberWidth relies on the last being the largest.
            matches_.push_back(found);
            longest_ = std::max(longest_, int(lines.At(found).size()));
            next_ = found + 1;
        }
        next_ = toLine;
    }
    // Numbers, a blank and the longest text listed: if the last match is on line index 1233 and
    // the longest text has 80 characters, the limit is 4 + 1 + 80 = 85 columns.
    SetLimit(NumberWidth() + 1 + longest_, int(matches_.size()));
    if (next_ < count) return true;
    // At the end of what is read: more may come while the document's window
    // reads it.
    const TTextViewer* viewer = DocumentViewer();
    // Staying in the idle pass lets a later slice see the lines read meanwhile. Once the
    // document's window is closed, the list counts as complete with what was read.
    if (viewer && viewer->Reading()) return true;
    complete_ = true;
    return false;
}

int TMatchListViewer::NumberWidth() const { return matches_.empty() ? 1 : Digits(matches_.back() + 1); }

void TMatchListViewer::Draw() {
    const std::uint8_t color = MapColor(1);
    const std::uint8_t chosenColor = MapColor(2);
    const std::uint8_t matchColor = MapColor(3);
    const int width = Size.X;
    const int numberWidth = NumberWidth();
    const int left = std::max(Delta.X, 0);
    // Negative once the view is scrolled past the numbers: with four digits and left at 10 it is
    // -5, so five characters of the text lie off the left edge.
    const int textAt = numberWidth + 1 - left;  // where a line's text starts on screen
    TDrawBuffer buffer(width);
    std::string row;
    for (int y = 0; y < Size.Y; ++y) {
        const int index = Delta.Y + y;
        const bool chosen = index == chosen_ && index < int(matches_.size());
        const std::uint8_t attr = chosen ? chosenColor : color;
        buffer.MoveChar(0, ' ', attr, width);
        if (index < int(matches_.size())) {
            const int line = matches_[std::size_t(index)];
            const std::string_view text = lines_->At(line);
            const std::string number = std::to_string(line + 1);
            // Right-aligns the number. numberWidth comes from the largest line number, so the
            // unsigned subtraction cannot wrap.
            row.assign(std::size_t(numberWidth) - number.size(), ' ');
            row += number;
            row += ' ';
            row += text;
            // substr throws when it starts beyond the end, so a row scrolled out entirely is left
            // blank.
            if (row.size() > std::size_t(left))
                buffer.MoveStr(0, std::string_view(row).substr(std::size_t(left), std::size_t(width)), attr);
            // Every match on the row; on the row chosen the first one, which
            // Enter shows in the document, keeps the row's colour.
            if (matcher_) {
                const int apart = chosen ? matcher_->FirstIn(text).Column : -1;
                MarkMatches(buffer, *matcher_, text, {textAt, width, matchColor, apart, chosenColor});
            }
        }
        WriteLine(0, y, width, 1, buffer);
    }
}

TPalette TMatchListViewer::GetPalette() const { return "\x03\x07\x08"; }

// Takes any row number and clamps it, so callers may pass one step too far or a click below the
// last row. It scrolls no more than needed: with ten rows in sight from row 0, choosing row 12
// scrolls to 3, which shows rows 3 to 12.
void TMatchListViewer::Choose(int row) {
    const int rows = int(matches_.size());
    if (rows == 0) return;
    chosen_ = std::clamp(row, 0, rows - 1);
    // Keep the row chosen in sight.
    int y = Delta.Y;
    if (chosen_ < y) y = chosen_;
    else if (chosen_ >= y + Size.Y) y = chosen_ - Size.Y + 1;
    ScrollTo(Delta.X, y);
    DrawView();
}

void TMatchListViewer::FindRow(const TFindRequest& request, bool again) {
    // A new search tries the chosen row first; a repeated one starts a row beyond it, or it would
    // find the same row again. from may then lie just outside the list, which the loops allow for.
    const int from = again ? chosen_ + (request.Backwards ? -1 : 1) : chosen_;
    const auto matcher = MakeLineMatcher(request);
    if (!matcher) return;
    const int rows = int(matches_.size());
    const int step = request.Backwards ? -1 : 1;
    // Tests the text with the matcher of this request, not matcher_, which stays with the search
    // that made the list.
    auto holds = [&](int row) { return matcher->FirstIn(lines_->At(matches_[std::size_t(row)])).Found(); };
    for (int row = from; row >= 0 && row < rows; row += step)
        if (holds(row)) {
            Choose(row);
            return;
        }
    // As in the document's window: rows passed over at the other end are
    // offered before the text counts as not found.
    const int otherEnd = request.Backwards ? rows - 1 : 0;
    // True when rows lie on the far side of the start. Repeating forward from row 4 of ten gives
    // from = 5: rows 5 to 9 were tried, rows 0 to 4 were not.
    const bool passedOver = request.Backwards ? from < rows - 1 : from > 0;
    bool any = false;
    // Only looks, without moving the choice, so that the box can either ask to go on or report
    // that nothing was found. It stops at from, where the first loop began.
    for (int row = otherEnd; passedOver && row != from && row >= 0 && row < rows && !any; row += step) any = holds(row);
    if (!GoOnFromTheOtherEnd(request.Backwards, !any)) return;
    // Reached only when a match was seen at the other end and the user agreed, so the nearest one
    // from that end is chosen.
    for (int row = otherEnd; row >= 0 && row < rows; row += step)
        if (holds(row)) {
            Choose(row);
            return;
        }
}

void TMatchListViewer::GoToRow() {
    // Rows count from 1 in the dialog. Both 0 for an empty field and -1 for a cancel leave the
    // choice as it is; a number too large ends on the last row through Choose.
    const int row = RunGoToLineDialog(chosen_ + 1, int(matches_.size()), !complete_);
    if (row > 0) Choose(row - 1);
}

void TMatchListViewer::Open(int row) {
    // Covers Enter on an empty list and a double click below the last row, where Choose has
    // clamped the row but this call gets it as clicked.
    if (row < 0 || row >= int(matches_.size())) return;
    TTextViewer* viewer = DocumentViewer();
    if (!viewer) {
        MessageBox(DocumentClosedText(), mfInformation | mfOKButton);
        return;
    }
    // Brings the document's window forward first, so that the match is shown in the active window.
    if (viewer->Owner) viewer->Owner->Select();
    viewer->Search.ShowMatchOn(matches_[std::size_t(row)], request_);
}

void TMatchListViewer::HandleEvent(TEvent& event) {
    // The base class goes first; the tests below look at event.What again and so pass over an
    // event it has cleared.
    TScroller::HandleEvent(event);
    if (event.What == evMouseDown && MouseInView(event.Mouse.Where)) {
        const int row = Delta.Y + MakeLocal(event.Mouse.Where).Y;
        Choose(row);
        if (event.Mouse.Double) Open(row);
        ClearEvent(event);
        return;
    }
    if (event.What != evKeyDown) return;
    switch (event.KeyDown.KeyCode) {
    case kbUp: Choose(chosen_ - 1); break;
    case kbDown: Choose(chosen_ + 1); break;
    // One row less than the height: from the top row in sight, a page down goes to the bottom row
    // without scrolling.
    case kbPgUp: Choose(chosen_ - (Size.Y - 1)); break;
    case kbPgDn: Choose(chosen_ + (Size.Y - 1)); break;
    case kbCtrlHome:
    case kbCtrlPgUp: Choose(0); break;
    case kbCtrlEnd:
    case kbCtrlPgDn: Choose(int(matches_.size()) - 1); break;
    case kbEnter: Open(chosen_); break;
    default: {
        // The search keys as in every window that shows lines: among the
        // rows, and the list of all matches of the document's lines.
        const TSearchKeyActions actions{{},
                                        [this](const TFindRequest& request, bool again) { FindRow(request, again); },
                                        [this](const TFindRequest& request) { OpenMatchList(lines_, request); },
                                        [this] { GoToRow(); }};
        // A key that is no search key is left uncleared, so that others can still act on it.
        if (!HandleSearchKey(event.KeyDown.KeyCode, actions)) return;
    }
    }
    ClearEvent(event);
}

TMatchListWindow::TMatchListWindow(std::shared_ptr<const TTextLines> lines, const TFindRequest& request)
    : TNumberedWindow(MatchListTitle(request.Text, 0, false)), text_(request.Text) {
    list_ = new TMatchListViewer(PaneBounds(), HScrollBar, VScrollBar, std::move(lines), request);
    Insert(list_);
    list_->Changed = [this] { ShowCount(); };
    // The first slice ran inside the viewer's constructor, before Changed was set, so its count
    // has to be fetched here.
    ShowCount();
}

void TMatchListWindow::ShowCount() {
    const std::string title = MatchListTitle(text_, int(list_->Matches().size()), list_->Complete());
    // Called after every slice; the frame is redrawn only when the title really differs.
    if (title == Title) return;
    Title = title;
    if (Frame) Frame->DrawView();
}

// The window shares ownership of the lines, so its rows can still be drawn after the document's
// window is closed.
void OpenMatchList(std::shared_ptr<const TTextLines> lines, const TFindRequest& request) {
    if (!Desktop) return;
    Desktop->Insert(new TMatchListWindow(std::move(lines), request));
}
