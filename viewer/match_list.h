// The list of all the lines of a document that hold a text (or a pattern's
// match): a numbered
// window titled "Treffer: <text>" (and the count once it is known), one row a
// matching line: its number, right-aligned to the width of the largest, a
// blank and the line's text. The list is filled a slice at a time in the idle
// pass, on into lines still being read, and keeps only line numbers: the text
// is the document's, whose lines it shares. Enter or a double click on a row
// brings the document's window forward with that line shown and its match
// marked; a document whose window was closed meanwhile gets a box.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/background_work.h"
#include "viewer/document/line_matcher.h"
#include "viewer/find_dialog.h"
#include "viewer/numbered_window.h"
#include "windows/scroller.h"
#include "windows/window.h"

class TTextLines;
class TTextViewer;

class TMatchListViewer : public TScroller, private TBackgroundWork {
public:
    TMatchListViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                     std::shared_ptr<const TTextLines> lines, const TFindRequest& request);
    ~TMatchListViewer() override;

    void Draw() override;
    // Text, the row chosen and the matches on the rows: the third, the
    // seventh and the eighth colour of the window's palette, as in the
    // document's window.
    TPalette GetPalette() const override;
    // Up, Down, PgUp, PgDn, Ctrl-Home and Ctrl-End move the row chosen;
    // Enter and a double click open it. The search keys are every window's
    // (see search_keys.h): Ctrl-F finds a text among the rows' lines (from
    // the row chosen on, or back) or lists all the document's lines that
    // hold it, Ctrl-L finds it again from the next row, Ctrl-G chooses a row
    // by its number.
    void HandleEvent(TEvent& event) override;

    // The matching lines found so far, counted from 0, in order.
    const std::vector<int>& Matches() const { return matches_; }
    // Every line of the document has been looked at.
    bool Complete() const { return complete_; }
    int Chosen() const { return chosen_; }
    // The document's viewer, or nullptr once its window is closed.
    TTextViewer* DocumentViewer() const;
    // Told after each slice and once the list is complete.
    std::function<void()> Changed;

private:
    bool RunSlice() override;
    // Looks through about `bytes` more of the text; false once complete.
    bool Step(std::size_t bytes);
    void Choose(int row);
    // The row chosen from the row chosen on (or back; again: from the next
    // one) whose line holds request's text; past the last one the question
    // whether to go on from the other end, and the box when no row holds it.
    void FindRow(const TFindRequest& request, bool again);
    void GoToRow();
    void Open(int row);
    int NumberWidth() const;

    std::shared_ptr<const TTextLines> lines_;
    TFindRequest request_;
    std::unique_ptr<TLineMatcher> matcher_;
    std::vector<int> matches_;
    int next_ = 0;     // the first line not looked at yet
    int longest_ = 0;  // the longest line listed
    bool complete_ = false;
    int chosen_ = 0;
};

class TMatchListWindow : public TNumberedWindow {
public:
    TMatchListWindow(std::shared_ptr<const TTextLines> lines, const TFindRequest& request);

    TMatchListViewer* List() const { return list_; }

private:
    void ShowCount();

    TMatchListViewer* list_ = nullptr;
    std::string text_;
};

// Opens the list of the lines of lines that hold request's text on the
// desktop.
void OpenMatchList(std::shared_ptr<const TTextLines> lines, const TFindRequest& request);
