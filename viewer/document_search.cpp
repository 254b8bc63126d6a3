#include "viewer/document_search.h"

#include <algorithm>

#include "dialogs/message_box.h"
#include "dialogs/message_text.h"
#include "viewer/document/text_lines.h"
#include "windows/scroller.h"

TFindRequest TDocumentSearch::LastRequest;

namespace {
// The text of the box after a search that found nothing.
std::string SearchNotFoundText() { return CentredLine("Der Suchtext wurde nicht gefunden."); }
}  // namespace

void TDocumentSearch::HandleEvent(TScroller& pane, const TTextLines& lines, TEvent& event) {
    if (event.What != evKeyDown) return;
    switch (event.KeyDown.KeyCode) {
    case kbCtrlF:
        pane.ClearEvent(event);
        Find(pane, lines);
        break;
    case kbCtrlL:
        pane.ClearEvent(event);
        FindAgain(pane, lines);
        break;
    case kbCtrlG:
        pane.ClearEvent(event);
        GoToLine(pane);
        break;
    default: break;
    }
}

bool TDocumentSearch::MatchShown(const TScroller& pane) const { return match_.Found() && pane.Delta == shownAt_; }

const TTextMatch* TDocumentSearch::MarkOn(const TScroller& pane, int line) {
    if (!match_.Found()) return nullptr;
    if (!MatchShown(pane)) {
        match_ = {};
        return nullptr;
    }
    return match_.Line == line ? &match_ : nullptr;
}

void TDocumentSearch::Find(TScroller& pane, const TTextLines& lines) {
    if (!RunFindDialog(LastRequest)) return;
    // From the line after the match shown, or from the top of the pane.
    if (MatchShown(pane)) Search(pane, lines, match_.Line + 1, 0);
    else Search(pane, lines, pane.Delta.Y, 0);
}

void TDocumentSearch::FindAgain(TScroller& pane, const TTextLines& lines) {
    if (LastRequest.Text.empty()) {
        Find(pane, lines);  // nothing to find again yet: ask for it
        return;
    }
    if (MatchShown(pane)) Search(pane, lines, match_.Line, std::size_t(match_.Column + match_.Length));
    else Search(pane, lines, pane.Delta.Y, 0);
}

void TDocumentSearch::Search(TScroller& pane, const TTextLines& lines, int fromLine, std::size_t fromColumn) {
    if (LastRequest.Text.empty()) return;
    const TTextMatcher matcher(LastRequest.Text, LastRequest.MatchCase);
    const TTextMatch found = FindInLines(lines, matcher, fromLine, fromColumn);
    if (!found.Found()) {
        MessageBox(SearchNotFoundText(), mfInformation | mfOKButton);
        return;
    }
    Reveal(pane, found);
}

void TDocumentSearch::Reveal(TScroller& pane, const TTextMatch& match) {
    int x = pane.Delta.X, y = pane.Delta.Y;
    if (match.Line < y || match.Line >= y + pane.Size.Y) y = match.Line;
    if (match.Column < x) x = match.Column;
    else if (match.Column + match.Length > x + pane.Size.X)
        x = std::min(match.Column, match.Column + match.Length - pane.Size.X);
    pane.ScrollTo(x, y);
    match_ = match;
    shownAt_ = pane.Delta;
    pane.DrawView();
}

void TDocumentSearch::GoToLine(TScroller& pane) {
    const int line = RunGoToLineDialog();
    if (line <= 0) return;
    // ScrollTo stops where the last line reaches the bottom row.
    pane.ScrollTo(pane.Delta.X, line - 1);
}
