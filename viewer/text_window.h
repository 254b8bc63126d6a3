// TTextWindow: a file window. It covers the whole desktop, carries the file's
// name as its title and the next window number, and owns the text pane and
// its two scroll bars, which also take the cursor and page keys. While the
// document is being read or searched, the frame's bottom line tells how far,
// the horizontal bar making room for it.
#pragma once

#include <memory>
#include <string>

#include "viewer/numbered_window.h"

class TTextLines;
class TTextViewer;

class TTextWindow : public TNumberedWindow {
public:
    explicit TTextWindow(const std::string& fileName);
    // A window for a document made in memory, with its own title.
    TTextWindow(const std::string& title, std::shared_ptr<TTextLines> lines);

    TTextViewer* Viewer() const { return viewer_; }

    // A file's path that does not fit the frame keeps its end, where the
    // file's name is, behind "...": "...\DOKU\SELTAMOR.DOC".
    std::string GetTitle(int maxSize) const override;

private:
    void Attach(TTextViewer* viewer);
    // Shows how far a search or the reading has come, or nothing once the
    // document is complete and no search runs.
    void ShowProgress();

    TTextViewer* viewer_ = nullptr;
    // The file's whole path as shown; empty for a document made in memory,
    // whose title is cut at its end.
    std::string path_;
};
