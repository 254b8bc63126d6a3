#include "viewer/text_window.h"

#include "app/program.h"
#include "viewer/text_viewer.h"
#include "views/desktop.h"
#include "windows/scroll_bar.h"

std::int32_t NextWindowNumber = 1;

namespace {

TRect DesktopExtent() { return Desktop ? Desktop->GetExtent() : TRect(0, 0, 80, 23); }

}  // namespace

TTextWindow::TTextWindow(const std::string& fileName) : TWindow(DesktopExtent(), fileName, NextWindowNumber) {
    Options |= ofTileable;
    ++NextWindowNumber;
    TRect inner = GetExtent();
    inner.Grow(-1, -1);
    TScrollBar* hScrollBar = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* vScrollBar = StandardScrollBar(sbVertical | sbHandleKeyboard);
    Insert(new TTextViewer(inner, hScrollBar, vScrollBar, fileName));
}
