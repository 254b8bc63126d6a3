#include "viewer/numbered_window.h"

#include "app/program.h"
#include "views/desktop.h"
#include "windows/scroll_bar.h"

std::int32_t NextWindowNumber = 1;

namespace {

// Without a desktop (a window built on its own) the standard one's size.
TRect DesktopExtent() { return Desktop ? Desktop->GetExtent() : TRect(0, 0, 80, 23); }

}  // namespace

TNumberedWindow::TNumberedWindow(const std::string& title) : TWindow(DesktopExtent(), title, NextWindowNumber) {
    Options |= ofTileable;
    ++NextWindowNumber;
    HScrollBar = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    VScrollBar = StandardScrollBar(sbVertical | sbHandleKeyboard);
}

TRect TNumberedWindow::PaneBounds() const {
    TRect inner = GetExtent();
    inner.Grow(-1, -1);
    return inner;
}
