// TDocumentSearch: the search and go-to commands of one document pane.
// Ctrl-F asks for a text ("Suchen") and finds it, Ctrl-L finds the same text
// again, Ctrl-G brings a line to the top ("Gehe zu Zeile"). It owns the last
// match of its pane, which stays marked until the pane scrolls or the next
// search; the search text and whether case counts are one for the whole
// program, kept from one search to the next.
//
// A document that is still being read is searched as far as it is read.
#pragma once

#include "core/event.h"
#include "core/geometry.h"
#include "viewer/document/text_search.h"
#include "viewer/find_dialog.h"

class TScroller;
class TTextLines;

class TDocumentSearch {
public:
    // Acts on Ctrl-F, Ctrl-L and Ctrl-G for pane, whose text is lines, and
    // clears the event it acted on.
    void HandleEvent(TScroller& pane, const TTextLines& lines, TEvent& event);
    // The match to mark on a line of pane, or nullptr; a match is forgotten
    // once the pane has scrolled away from where it showed it.
    const TTextMatch* MarkOn(const TScroller& pane, int line);

    // The search text and option the next search starts with.
    static TFindRequest LastRequest;

private:
    bool MatchShown(const TScroller& pane) const;
    void Find(TScroller& pane, const TTextLines& lines);
    void FindAgain(TScroller& pane, const TTextLines& lines);
    void Search(TScroller& pane, const TTextLines& lines, int fromLine, std::size_t fromColumn);
    void Reveal(TScroller& pane, const TTextMatch& match);
    void GoToLine(TScroller& pane);

    TTextMatch match_;
    TPoint shownAt_;  // the pane's offset when the match was shown
};
