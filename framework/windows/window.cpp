/*
 * Carries out the window commands and passes input on to the window's members. HandleEvent lets
 * the group's members act first and handles only what they leave. Flags decides both which
 * commands SetState enables on selection and which ones HandleEvent obeys, so a command sent
 * anyway is still refused.
 */
#include "windows/window.h"

#include <cstdint>

#include "windows/frame.h"
#include "windows/scroll_bar.h"

TWindow::TWindow(const TRect& bounds, const std::string& title, int number)
    : TGroup(bounds), Number(number), Title(title.substr(0, kMaxWindowTitle)) {
    State |= sfShadow;
    Options |= ofSelectable | ofTopSelect;
    GrowMode = gfGrowAll | gfGrowRel;
    ZoomRect = GetBounds();
    Frame = new TFrame(GetExtent());
    // Inserted first, the frame lies behind the views added later.
    Insert(Frame);
}

void TWindow::Close() {
    if (!Valid(cmClose)) return;
    // The frame is destroyed along with the window, so the pointer is dropped beforehand.
    Frame = nullptr;
    if (Owner) Owner->Destroy(this);
    else delete this;
}

std::string TWindow::GetTitle(int maxSize) const {
    if (maxSize <= 0) return {};
    return Title.substr(0, std::size_t(maxSize));
}

bool TWindow::IsZoomed() {
    TPoint min, max;
    SizeLimits(min, max);
    return Owner && Size == max;
}

void TWindow::Zoom() {
    if (!Owner) return;
    TPoint min, max;
    SizeLimits(min, max);
    if (Size != max) {
        // Saved only on the way up, so the next call returns the window to exactly these bounds.
        ZoomRect = GetBounds();
        TRect r(0, 0, max.X, max.Y);
        Locate(r);
    } else {
        TRect r = ZoomRect;
        Locate(r);
    }
    if (Frame) Frame->DrawView();
}

TScrollBar* TWindow::StandardScrollBar(std::uint16_t options) {
    TRect r = GetExtent();
    // Both bars lie on the border and leave the corners free: in a 40 by 10 window the vertical
    // one covers column 39, rows 1 to 8, and the horizontal one row 9, columns 2 to 37.
    if (options & sbVertical) r = TRect(r.B.X - 1, r.A.Y + 1, r.B.X, r.B.Y - 1);
    else r = TRect(r.A.X + 2, r.B.Y - 1, r.B.X - 2, r.B.Y);
    auto* bar = new TScrollBar(r);
    Insert(bar);
    if (options & sbHandleKeyboard) bar->Options |= ofPostProcess;
    return bar;
}

TPalette TWindow::GetPalette() const {
    switch (Palette) {
    case wpCyanWindow: return cpCyanWindow;
    case wpGrayWindow: return cpGrayWindow;
    default: return cpBlueWindow;
    }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
    TGroup::SizeLimits(min, max);
    min = kMinWindowSize;
}

TCommandSet TWindow::WindowCommands() const {
    TCommandSet s{cmNext, cmPrev};
    if (Flags & (wfMove | wfGrow)) s.EnableCmd(cmResize);
    if (Flags & wfClose) s.EnableCmd(cmClose);
    if (Flags & wfZoom) s.EnableCmd(cmZoom);
    return s;
}

void TWindow::SetState(std::uint16_t state, bool enable) {
    TGroup::SetState(state, enable);
    if (state & sfSelected) {
        // Calls this method again with sfActive alone, so the selection branch is not entered a
        // second time.
        SetState(sfActive, enable);
        if (enable) EnableCommands(WindowCommands());
        else DisableCommands(WindowCommands());
    }
    if (state & (sfSelected | sfActive)) DrawView();
}

void TWindow::KeyboardDrag(TEvent& event) {
    if (!Owner || !(Flags & (wfMove | wfGrow))) return;
    TPoint min, max;
    SizeLimits(min, max);
    // wfMove and wfGrow are passed on as drag mode bits, so their values must match those DragView
    // expects.
    DragView(event, std::uint8_t(DragMode | (Flags & (wfMove | wfGrow))), Owner->GetExtent(), min, max);
}

void TWindow::ForwardWheel(TEvent& event) {
    const bool vertical = event.Mouse.Wheel == mwUp || event.Mouse.Wheel == mwDown;
    ForEach([&](TView* p) {
        auto* bar = dynamic_cast<TScrollBar*>(p);
        // A bar that uses the event clears it, so the test of What stops later bars from scrolling
        // too.
        if (event.What == evMouseWheel && bar && bar->IsVertical() == vertical) bar->HandleEvent(event);
    });
}

void TWindow::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    switch (event.What) {
    case evCommand: {
        void* target = event.Message.InfoPtr;
        // A command naming another target is left uncleared for that target; one without a target
        // applies to this window.
        if (target != nullptr && target != this) return;
        switch (event.Message.Command) {
        case cmResize:
            if (!(Flags & (wfMove | wfGrow))) return;
            KeyboardDrag(event);
            ClearEvent(event);
            break;
        case cmClose:
            if (!(Flags & wfClose)) return;
            ClearEvent(event);
            // A modal window is still being run by its caller, so it only ends the modal state
            // here and is not destroyed.
            if (GetState(sfModal)) EndModal(cmCancel);
            else Close();  // may destroy this window: nothing may follow
            return;
        case cmZoom:
            if (!(Flags & wfZoom)) return;
            ClearEvent(event);
            Zoom();
            break;
        default: break;
        }
        break;
    }
    case evKeyDown:
        if (event.KeyDown.KeyCode == kbTab || event.KeyDown.KeyCode == kbShiftTab) {
            // Members in the order they were inserted, which is back to front.
            FocusNext(event.KeyDown.KeyCode == kbShiftTab);
            ClearEvent(event);
        }
        break;
    case evBroadcast:
        // InfoPtr carries the number itself, not an address. Windows without a number are excluded
        // because their 0 would match a null InfoPtr.
        if (event.Message.Command == cmSelectWindowNum && Number != wnNoNumber &&
            reinterpret_cast<std::intptr_t>(event.Message.InfoPtr) == Number && (Options & ofSelectable)) {
            Select();
            ClearEvent(event);
        }
        break;
    case evMouseWheel: ForwardWheel(event); break;
    default: break;
    }
}
