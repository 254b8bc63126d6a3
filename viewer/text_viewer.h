// TTextViewer: the pane of a file window. It reads the whole file into its
// list of lines when it is built, owns that list, and draws the part of it
// that the scroll bars select; the window owns the pane and the bars.
#pragma once

#include <memory>
#include <string>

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
    // None: the text takes the third colour of the window's palette.
    TPalette GetPalette() const override;
    // Usable, whatever the command.
    bool Valid(TCommand command) override;

    std::unique_ptr<TTextLines> Lines;
    // False when the file could not be opened.
    bool Usable = true;
};
