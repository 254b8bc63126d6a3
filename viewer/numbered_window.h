// TNumberedWindow: what the viewer's windows share (a document's, a list of
// matches, a run's output): each covers the whole desktop when it opens,
// carries the next window number and can be tiled and cascaded. Its pane
// fills the frame's inside and scrolls by the window's two standard bars,
// which also take the cursor and page keys.
#pragma once

#include <cstdint>
#include <string>

#include "windows/window.h"

// The number the next window gets. It only ever goes up: a window whose
// document fails to open uses up its number too, and numbers are never
// reused.
extern std::int32_t NextWindowNumber;

class TNumberedWindow : public TWindow {
protected:
    explicit TNumberedWindow(const std::string& title);

    // The place for the pane: inside the frame.
    TRect PaneBounds() const;
    // The two standard bars, made and inserted by the constructor.
    TScrollBar* HScrollBar = nullptr;
    TScrollBar* VScrollBar = nullptr;
};
