#include "viewer/match_list.h"

#include <algorithm>

#include "app/program.h"
#include "core/draw_buffer.h"
#include "core/keys.h"
#include "dialogs/message_box.h"
#include "viewer/document/text_lines.h"
#include "viewer/document_search.h"
#include "viewer/text_viewer.h"
#include "viewer/text_window.h"
#include "viewer/viewer_messages.h"
#include "views/desktop.h"
#include "windows/frame.h"
#include "windows/scroll_bar.h"

namespace {

int Digits(int n) { return int(std::to_string(n).size()); }

TRect DesktopExtent() { return Desktop ? Desktop->GetExtent() : TRect(0, 0, 80, 23); }

}  // namespace

TMatchListViewer::TMatchListViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                                   std::shared_ptr<const TTextLines> lines, const TFindRequest& request)
    : TScroller(bounds, hScrollBar, vScrollBar),
      lines_(std::move(lines)),
      request_(request),
      matcher_(request.Text, request.MatchCase) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    // A short document is listed before the window shows; a long one in the
    // idle pass.
    if (Step(TDocumentSearch::SliceBytes)) Start();
}

TMatchListViewer::~TMatchListViewer() { Stop(); }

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
    if (next_ < count) {
        // Up to the line in which the stretch of text ends.
        const std::size_t to = std::size_t(lines.StartOf(next_)) + bytes;
        const int toLine = to >= lines.StartOf(count - 1) ? count : lines.LineOf(to, next_, count) + 1;
        while (next_ < toLine) {
            const TTextMatch found = FindInLines(lines, matcher_, next_, 0, toLine);
            if (!found.Found()) break;
            matches_.push_back(found.Line);
            longest_ = std::max(longest_, int(lines.At(found.Line).size()));
            next_ = found.Line + 1;
        }
        next_ = toLine;
    }
    SetLimit(NumberWidth() + 1 + longest_, int(matches_.size()));
    if (next_ < count) return true;
    // At the end of what is read: more may come while the document's window
    // reads it.
    const TTextViewer* viewer = DocumentViewer();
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
            row.assign(std::size_t(numberWidth) - number.size(), ' ');
            row += number;
            row += ' ';
            row += text;
            if (row.size() > std::size_t(left))
                buffer.MoveStr(0, std::string_view(row).substr(std::size_t(left), std::size_t(width)), attr);
            // Every match on the row; on the row chosen the first one, which
            // Enter shows in the document, keeps the row's colour.
            const std::size_t n = matcher_.Length();
            const std::size_t first = matcher_.Find(text, 0);
            for (std::size_t at = first; at != std::string_view::npos; at = matcher_.Find(text, at + 1)) {
                if (chosen && at == first) continue;
                const int from = std::max(0, textAt + int(at));
                const int to = std::min(width, textAt + int(at + n));
                if (to > from) buffer.PutAttribute(from, matchColor, to - from);
            }
        }
        WriteLine(0, y, width, 1, buffer);
    }
}

TPalette TMatchListViewer::GetPalette() const { return "\x03\x07\x08"; }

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

void TMatchListViewer::FindRow(int from) {
    const TFindRequest& request = TDocumentSearch::LastRequest;
    if (request.Text.empty()) return;
    const TTextMatcher matcher(request.Text, request.MatchCase);
    const int rows = int(matches_.size());
    const int step = request.Backwards ? -1 : 1;
    for (int row = from; row >= 0 && row < rows; row += step)
        if (matcher.Find(lines_->At(matches_[std::size_t(row)])) != std::string_view::npos) {
            Choose(row);
            return;
        }
    MessageBox(SearchNotFoundText(), mfInformation | mfOKButton);
}

void TMatchListViewer::GoToRow() {
    const int row = RunGoToLineDialog(chosen_ + 1, int(matches_.size()), !complete_);
    if (row > 0) Choose(row - 1);
}

void TMatchListViewer::Open(int row) {
    if (row < 0 || row >= int(matches_.size())) return;
    TTextViewer* viewer = DocumentViewer();
    if (!viewer) {
        MessageBox(DocumentClosedText(), mfInformation | mfOKButton);
        return;
    }
    if (viewer->Owner) viewer->Owner->Select();
    viewer->Search.ShowMatchOn(matches_[std::size_t(row)], request_);
}

void TMatchListViewer::HandleEvent(TEvent& event) {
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
    case kbPgUp: Choose(chosen_ - (Size.Y - 1)); break;
    case kbPgDn: Choose(chosen_ + (Size.Y - 1)); break;
    case kbCtrlHome:
    case kbCtrlPgUp: Choose(0); break;
    case kbCtrlEnd:
    case kbCtrlPgDn: Choose(int(matches_.size()) - 1); break;
    case kbEnter: Open(chosen_); break;
    case kbCtrlF: {
        // The list of a list is not made: the option is left aside here.
        TFindRequest& request = TDocumentSearch::LastRequest;
        if (!RunFindDialog(request)) break;
        request.ListAll = false;
        FindRow(chosen_);
        break;
    }
    case kbCtrlL:
        if (TDocumentSearch::LastRequest.Text.empty()) break;
        FindRow(chosen_ + (TDocumentSearch::LastRequest.Backwards ? -1 : 1));
        break;
    case kbCtrlG: GoToRow(); break;
    default: return;
    }
    ClearEvent(event);
}

TMatchListWindow::TMatchListWindow(std::shared_ptr<const TTextLines> lines, const TFindRequest& request)
    : TWindow(DesktopExtent(), MatchListTitle(request.Text, 0, false), NextWindowNumber), text_(request.Text) {
    Options |= ofTileable;
    ++NextWindowNumber;
    TRect inner = GetExtent();
    inner.Grow(-1, -1);
    TScrollBar* hScrollBar = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* vScrollBar = StandardScrollBar(sbVertical | sbHandleKeyboard);
    list_ = new TMatchListViewer(inner, hScrollBar, vScrollBar, std::move(lines), request);
    Insert(list_);
    list_->Changed = [this] { ShowCount(); };
    ShowCount();
}

void TMatchListWindow::ShowCount() {
    const std::string title = MatchListTitle(text_, int(list_->Matches().size()), list_->Complete());
    if (title == Title) return;
    Title = title;
    if (Frame) Frame->DrawView();
}

void OpenMatchList(std::shared_ptr<const TTextLines> lines, const TFindRequest& request) {
    if (!Desktop) return;
    Desktop->Insert(new TMatchListWindow(std::move(lines), request));
}
