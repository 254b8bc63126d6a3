// TTextViewer: the pane of a file window. It opens the file when it is built,
// reads its first slice at once and the rest a slice at a time in the idle
// pass, owns the list of lines and the reader, and draws the part of the
// lines that the scroll bars select; the window owns the pane and the bars.
// Limit and the bars follow the lines known so far. Its search commands
// (Ctrl-F, Ctrl-L, Ctrl-G) and their last match are Search's.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/background_work.h"
#include "viewer/document/document_reader.h"
#include "viewer/document/text_lines.h"
#include "viewer/document_search.h"
#include "windows/scroller.h"

class TTextViewer : public TScroller, private TBackgroundWork {
public:
    // Opens fileName. A file that cannot be opened gets the "cannot open"
    // box and leaves the pane empty and not valid; memory that runs low cuts
    // the reading at a line and gets the low-memory box once reading ends.
    TTextViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, const std::string& fileName);
    // Shows lines that are complete already (a document made in memory):
    // nothing is read.
    TTextViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, std::shared_ptr<TTextLines> lines);
    ~TTextViewer() override;

    void Draw() override;
    // Text, the match found and the other matches of the last search: the
    // third, the seventh and the eighth colour of the window's palette.
    TPalette GetPalette() const override;
    // Ctrl-Home and Ctrl-PgUp go to the first line, Ctrl-End and Ctrl-PgDn
    // to the last, each at its first column; while reading the last line is
    // the last one known, followed as more come until the user scrolls
    // elsewhere. The search keys go to Search.
    void HandleEvent(TEvent& event) override;
    // Usable, whatever the command.
    bool Valid(TCommand command) override;

    // True while the document is still being read.
    bool Reading() const { return !Reader.Complete(); }

    // Shared with the lists of matching lines made from it, which show its
    // text after the window is closed.
    std::shared_ptr<TTextLines> Lines;
    TDocumentReader Reader;
    // False when the file could not be opened.
    bool Usable = true;
    TDocumentSearch Search;
    // Told after every slice read, once reading ends, and as a search goes.
    std::function<void()> ProgressChanged;

private:
    bool RunSlice() override;
    // Takes the lines read so far into Limit (and the bars), and follows the
    // end where asked.
    void TakeLines();
    void GoToEnd(int x);

    bool followEnd_ = false;
    int followedY_ = 0;  // where following put the top line last
};
