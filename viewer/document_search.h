// TDocumentSearch: the search and go-to commands of one document pane.
// Ctrl-F asks for a text or pattern ("Suchen") and finds it, forward or
// backward, Ctrl-L finds the same again in the direction last chosen, Ctrl-G
// brings a line to the top ("Gehe zu Zeile"). It keeps the last match found,
// where the next Ctrl-L goes on from, and every match of the last search on
// the rows shown is marked, the found one apart. The search text and its
// options are one for the whole program, kept from one search to the next.
// A search that runs to the end (the start, backwards) without a match
// offers to go on from the other end; the matches of the last search are
// counted meanwhile, for "Treffer n von m".
//
// A search runs a slice at a time in the idle pass, so that the desktop stays
// live; Esc stops it and leaves the view where it was. A search started while
// the document is still being read goes on into the lines read meanwhile,
// and so does a go-to line not read yet.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "app/background_work.h"
#include "core/event.h"
#include "core/geometry.h"
#include "viewer/document/line_matcher.h"
#include "viewer/find_dialog.h"
#include "viewer/match_count.h"
#include "viewer/match_marks.h"

class TScroller;
class TTextLines;

class TDocumentSearch : private TBackgroundWork {
public:
    // For pane, whose text is lines; reading tells whether more lines will
    // come.
    TDocumentSearch(TScroller& pane, const TTextLines& lines, std::function<bool()> reading);
    ~TDocumentSearch() override;

    // Acts on Ctrl-F, Ctrl-L and Ctrl-G, and on Esc while a search or a
    // go-to waits, and clears the event it acted on; notes the keys that move
    // the view.
    void HandleEvent(TEvent& event);
    // More lines were read: a go-to that waits for one of them goes there.
    void LinesGrew();
    // Ends a search or a go-to still under way, without a word.
    void Cancel();
    // Shows line with the first match of request's text in it marked, as if
    // a search had found it there (for the list of all matching lines).
    void ShowMatchOn(int line, const TFindRequest& request);

    // Marks each match of the last search on line (whose text is text) in
    // buffer, the match last found apart (see MarkMatches).
    void MarkLine(TDrawBuffer& buffer, int line, std::string_view text, TRowMarks marks) const;

    // A search or a go-to is under way.
    bool Busy() const { return Running() || goTo_ >= 0; }
    // A search is under way (a go-to waits for the reading).
    bool Searching() const { return Running(); }
    // How far a running search has come through the document, in percent.
    int PercentDone() const;
    // Where the match found stands among all: "Treffer 3 von 27" (or
    // "Treffer 3" while they are counted); empty without a match in sight.
    std::string PlaceText() const;
    // Told when a search or go-to starts, moves on and ends.
    std::function<void()> ProgressChanged;
    // Opens the list of all the lines that hold the text, when the dialog
    // asks for it.
    std::function<void(const TFindRequest&)> ListAll;

    // The search text and options the next search starts with: the one
    // request of every window's search keys (SharedFindRequest).
    static TFindRequest& LastRequest;
    // How much text one slice of a search goes over; tests make it small.
    static std::size_t SliceBytes;

private:
    bool RunSlice() override;
    bool MatchInSight() const;
    // Finds request's text from what is in sight, or again on from the last
    // match found.
    void Find(const TFindRequest& request);
    void FindAgain(const TFindRequest& request);
    void Begin(int line, std::size_t column);
    // Searches one stretch; true when the search is over.
    bool Step(std::size_t bytes);
    void End();
    void Reveal(const TTextMatch& match);
    void GoToLine();
    void Tell() const;

    TScroller& pane_;
    const TTextLines& lines_;
    std::function<bool()> reading_;

    // Takes request as the search from now on: a matcher and a count of
    // its own unless it is the one in use.
    void Use(const TFindRequest& request);
    // The search began at the top (the end, backwards).
    bool SearchedWhole() const;

    std::shared_ptr<const TLineMatcher> matcher_;  // the last search's
    TSearchOptions matched_;                       // what it looks for
    std::unique_ptr<TMatchCount> count_;           // of its matches
    TTextMatch found_;                             // the last match found
    TPoint shownAt_;                               // the pane's offset when it was shown
    bool moved_ = false;                           // the user moved the view since

    // The search under way: its direction and where it goes on.
    bool backwards_ = false;
    int line_ = 0;
    std::size_t column_ = 0;
    int startLine_ = 0;
    std::size_t startColumn_ = 0;
    bool wrapped_ = false;  // gone on from the other end: up to startLine_ at most
    // The line a go-to waits for, -1 when none.
    int goTo_ = -1;
};
