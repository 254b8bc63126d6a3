// TTextViewer: the pane of a file window. It reads the whole file into its
// list of lines when it is built, owns that list, and draws the part of it
// that the scroll bars select; the window owns the pane and the bars. Its
// search commands (Ctrl-F, Ctrl-L, Ctrl-G) and their last match are Search's.
#pragma once

#include <memory>
#include <string>

#include "viewer/document_search.h"
#include "viewer/text_lines.h"
#include "windows/scroller.h"

class TTextViewer : public TScroller {
public:
    // Reads fileName. A file that cannot be opened gets the "cannot open"
    // box and leaves the pane empty and not valid; memory that runs low cuts
    // the reading at a line and gets the low-memory box once the file is
    // closed.
    TTextViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, const std::string& fileName);
    ~TTextViewer() override;

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    // Text, then a found match: the third and the seventh colour of the
    // window's palette.
    TPalette GetPalette() const override;
    // Usable, whatever the command.
    bool Valid(TCommand command) override;

    std::unique_ptr<TTextLines> Lines;
    // False when the file could not be opened.
    bool Usable = true;
    TDocumentSearch Search;
};
