/*
 * Keeps Delta, the cursor and the scroll bars in agreement. Where a bar exists its value leads:
 * ScrollTo and SetLimit change the bar, and ScrollDraw copies the value into Delta, called
 * directly or through the bar's broadcast in HandleEvent. Without a bar, Delta is changed
 * directly.
 */
#include "windows/scroller.h"

#include <algorithm>

#include "windows/scroll_bar.h"

using namespace std::string_view_literals;

TScroller::TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar) {
    Options |= ofSelectable;
    EventMask |= evBroadcast;
}

TPalette TScroller::GetPalette() const { return "\x06\x07"sv; }

// Contents 100 wide in a pane of 30 give 70; contents smaller than the pane give 0.
TPoint TScroller::MaxDelta() const { return {std::max(0, Limit.X - Size.X), std::max(0, Limit.Y - Size.Y)}; }

void TScroller::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    // The limit is unchanged, but the ranges and page steps depend on Size, so this must follow
    // SetBounds.
    SetLimit(Limit.X, Limit.Y);
    DrawView();
}

void TScroller::ScrollDraw() {
    TPoint d{HScrollBar ? HScrollBar->Value : Delta.X, VScrollBar ? VScrollBar->Value : Delta.Y};
    if (d == Delta) return;
    // The cursor stays on the same spot of the contents.
    SetCursor(Cursor.X + Delta.X - d.X, Cursor.Y + Delta.Y - d.Y);
    Delta = d;
    DrawView();
}

void TScroller::ScrollTo(int x, int y) {
    TPoint max = MaxDelta();
    if (HScrollBar) HScrollBar->SetValue(x);
    else Delta.X = std::clamp(x, 0, max.X);
    if (VScrollBar) VScrollBar->SetValue(y);
    else Delta.Y = std::clamp(y, 0, max.Y);
    ScrollDraw();
    // Where a bar is missing, Delta was already set above and ScrollDraw sees no difference, so
    // the redraw is requested here.
    DrawView();
}

void TScroller::SetLimit(int x, int y) {
    Limit = {std::max(0, x), std::max(0, y)};
    TPoint max = MaxDelta();
    // A page is one cell less than the pane, so a pane 20 wide moves by 19 and keeps one column in
    // view.
    if (HScrollBar) HScrollBar->SetParams(HScrollBar->Value, 0, max.X, std::max(1, Size.X - 1), HScrollBar->ArStep);
    else Delta.X = std::min(Delta.X, max.X);
    if (VScrollBar) VScrollBar->SetParams(VScrollBar->Value, 0, max.Y, std::max(1, Size.Y - 1), VScrollBar->ArStep);
    else Delta.Y = std::min(Delta.Y, max.Y);
    // The bars tell their owner; this also covers a pane not inserted yet.
    ScrollDraw();
}

void TScroller::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What != evBroadcast) return;
    void* from = event.Message.InfoPtr;
    // A missing bar is null as well, so a broadcast without a sender must be ruled out before
    // comparing.
    if (from == nullptr || (from != HScrollBar && from != VScrollBar)) return;
    if (event.Message.Command == cmScrollBarClicked) Select();
    else if (event.Message.Command == cmScrollBarChanged) ScrollDraw();
}

void TScroller::ShowBar(TScrollBar* bar) {
    if (!bar) return;
    if (GetState(sfActive | sfSelected)) bar->Show();
    else bar->Hide();
}

void TScroller::SetState(std::uint16_t state, bool enable) {
    TView::SetState(state, enable);
    if (state & (sfActive | sfSelected)) {
        ShowBar(HScrollBar);
        ShowBar(VScrollBar);
    }
}
