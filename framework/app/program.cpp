#include "app/program.h"

#include <algorithm>
#include <cstdint>

#include "app/background_work.h"
#include "app/screen.h"
#include "menus/menu_bar.h"
#include "menus/status_line.h"
#include "system/os_services.h"
#include "views/desktop.h"

TProgram* Application = nullptr;
TDeskTop* Desktop = nullptr;
TMenuBar* MenuBar = nullptr;
TStatusLine* StatusLine = nullptr;
int TProgram::AppPalette = apColor;

namespace {
constexpr int kDoubleClickMs = 400;
constexpr int kAutoRepeatMs = 80;
constexpr int kEscPrefixMs = 1000;  // Esc, then the key that it makes an Alt key
}  // namespace

TProgram::TProgram() : TGroup(TRect()) { Application = this; }

TProgram::~TProgram() {
    DestroyViews();
    if (Application == this) Application = nullptr;
}

void TProgram::InitViews() {
    InitScreen();
    SetBounds(TRect(0, 0, ScreenWidth, ScreenHeight));
    State = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
    Options = 0;
    InitDesktop();
    InitStatusLine();
    InitMenuBar();
    if (Desktop) Insert(Desktop);
    if (StatusLine) Insert(StatusLine);
    if (MenuBar) Insert(MenuBar);
}

void TProgram::DestroyViews() {
    // Desktop (with its windows), menu bar and status line first, then the
    // rest; the globals never point at destroyed views.
    TView* views[] = {Desktop, MenuBar, StatusLine};
    Desktop = nullptr;
    MenuBar = nullptr;
    StatusLine = nullptr;
    for (TView* v : views) {
        if (!v) continue;
        if (v->Owner == this) Destroy(v);
        else delete v;
    }
    while (TView* first = First()) Destroy(first);
}

void TProgram::InitScreen() {
    if ((ScreenMode & 0xFF) == smMono) {
        ShadowSize = {0, 0};
        ShowMarkers = true;
        AppPalette = apMonochrome;
    } else {
        ShadowSize = {(ScreenMode & smFont8x8) ? 1 : 2, 1};
        ShowMarkers = (ScreenMode & 0xFF) == smBW80;
        AppPalette = ShowMarkers ? apBlackWhite : apColor;
    }
}

void TProgram::InitDesktop() {
    TRect r = GetExtent();
    r.A.Y += 1;
    r.B.Y -= 1;
    Desktop = new TDeskTop(r);
}

// The framework's own program has neither status line nor menu bar; an
// application builds its own.
void TProgram::InitStatusLine() {}
void TProgram::InitMenuBar() {}

TPalette TProgram::GetPalette() const {
    switch (AppPalette) {
    case apBlackWhite: return cpAppBlackWhite;
    case apMonochrome: return cpAppMonochrome;
    default: return cpAppColor;
    }
}

void TProgram::PutEvent(const TEvent& event) {
    pending_ = event;
    hasPending_ = true;
}

void TProgram::GetEvent(TEvent& event) {
    if (hasPending_) {
        event = pending_;
        hasPending_ = false;
    } else {
        WaitForEvent(event);
    }
    if (event.What == evKeyDown) ApplyEscPrefix(event);
    else if (event.What == evMouseDown) escPrefixMs_ = kNoEscPrefix;
    // The status line sees keys, and clicks on itself, before anyone else.
    if (StatusLine) {
        if (event.What == evKeyDown ||
            (event.What == evMouseDown && FirstThat([&](TView* p) { return p->ContainsMouse(event); }) == StatusLine))
            StatusLine->HandleEvent(event);
    }
}

void TProgram::WaitForEvent(TEvent& event) {
    TDriver& driver = CurrentDriver();
    for (;;) {
        if (driver.GetEvent(event, 0)) {
            if (Preprocess(event)) return;
            continue;
        }
        Idle();
        // A change of the command set is broadcast on the very next pass.
        if (TView::CommandSetChanged) continue;
        Flush();
        // Work that views left for the idle pass runs once the frame is out,
        // and events are looked at again right after its slices.
        if (BackgroundWorkPending()) {
            RunBackgroundWork();
            // A held button repeats as it does while the program waits.
            if (lastButtons_ && Os().MonotonicMs() - lastMouseMs_ >= kAutoRepeatMs) {
                lastMouseMs_ = Os().MonotonicMs();
                event = TEvent::MouseAt(evMouseAuto, lastWhere_, lastButtons_);
                return;
            }
            continue;
        }
        int timeout = std::max(1, 1000 - Os().LocalTime().Hundredths * 10);
        if (lastButtons_) timeout = std::min(timeout, kAutoRepeatMs);
        if (driver.GetEvent(event, timeout)) {
            if (Preprocess(event)) return;
        } else if (lastButtons_) {
            event = TEvent::MouseAt(evMouseAuto, lastWhere_, lastButtons_);
            return;
        }
    }
}

// Esc and then, within a second, a letter or digit on the bare desktop is
// Alt with that key: a way to the Alt shortcuts on every terminal, also where
// the program cannot tell Alt from a typed character (xterm's eighth bit
// inside tmux). Where a menu, box or dialog is open Esc closes it, and the
// prefix is never armed.
void TProgram::ApplyEscPrefix(TEvent& event) {
    const std::int64_t armed = escPrefixMs_;
    escPrefixMs_ = kNoEscPrefix;
    if (armed == kNoEscPrefix || Os().MonotonicMs() - armed > kEscPrefixMs) return;
    if (event.KeyDown.ControlKeyState & (kbCtrlDown | kbAltDown | kbPasted)) return;
    const TKeyCode alt = GetAltCode(char(event.KeyDown.CharCode()));
    if (alt == kbNoKey) return;
    event.KeyDown.KeyCode = alt;
    event.KeyDown.ControlKeyState |= kbAltDown;
}

bool TProgram::Preprocess(TEvent& event) {
    if ((event.What == evBroadcast && event.Message.Command == cmScreenChanged) ||
        (event.What == evKeyDown && event.KeyDown.KeyCode == kRepaintKey)) {
        HandleScreenChange();
        return false;
    }
    if (event.What & evMouse) {
        if (event.What == evMouseDown) {
            std::int64_t now = Os().MonotonicMs();
            event.Mouse.Double = event.Mouse.Where == lastDownWhere_ && event.Mouse.Buttons == lastDownButtons_ &&
                                 now - lastDownTime_ <= kDoubleClickMs;
            // A third click starts a new pair.
            lastDownTime_ = event.Mouse.Double ? -1000000 : now;
            lastDownWhere_ = event.Mouse.Where;
            lastDownButtons_ = event.Mouse.Buttons;
        }
        if (event.What != evMouseWheel) {
            lastMouseMs_ = Os().MonotonicMs();
            lastButtons_ = event.What == evMouseUp ? 0 : event.Mouse.Buttons;
            lastWhere_ = event.Mouse.Where;
        }
    }
    return true;
}

void TProgram::HandleScreenChange() {
    std::uint16_t oldMode = ScreenMode;
    ReadScreenSize();
    if (ScreenMode != oldMode) InitScreen();
    ChangeBounds(TRect(0, 0, ScreenWidth, ScreenHeight));
    CurrentDriver().Invalidate();
    DrawView();
}

void TProgram::Flush() {
    if (frame_.Width() != Size.X || frame_.Height() != Size.Y) {
        frame_.Resize(Size.X, Size.Y);
        TView::RedrawRequested = true;
    }
    if (TView::RedrawRequested) {
        TView::RedrawRequested = false;
        TScreenBuffer* saved = TView::DrawTarget;
        TView::DrawTarget = &frame_;
        Draw();
        TView::DrawTarget = saved;
    }
    CurrentDriver().Flush(frame_);
}

void TProgram::HandleEvent(TEvent& event) {
    // Only the desktop's own loop comes here: boxes and menus run theirs.
    if (event.What == evKeyDown && event.KeyDown.KeyCode == kbEsc &&
        !(event.KeyDown.ControlKeyState & (kbCtrlDown | kbAltDown)))
        escPrefixMs_ = Os().MonotonicMs();
    if (event.What == evKeyDown) {
        char c = GetAltChar(event.KeyDown.KeyCode);
        if (c >= '1' && c <= '9' && Desktop) {
            auto number = reinterpret_cast<void*>(std::intptr_t(c - '0'));
            if (Message(Desktop, evBroadcast, cmSelectWindowNum, number)) ClearEvent(event);
        }
    }
    TGroup::HandleEvent(event);
    if (event.What == evCommand && event.Message.Command == cmQuit) {
        EndModal(cmQuit);
        ClearEvent(event);
    }
}

void TProgram::EventError(TEvent&) {}

void TProgram::Idle() {
    if (StatusLine) StatusLine->Update();
    if (TView::CommandSetChanged) {
        TView::CommandSetChanged = false;
        Message(this, evBroadcast, cmCommandSetChanged, nullptr);
    }
}

void TProgram::OutOfMemory() {}

void TProgram::SetScreenMode(std::uint16_t mode) {
    CurrentDriver().SetHighLines((mode & smFont8x8) != 0);
    ReadScreenSize();
    InitScreen();
    ChangeBounds(TRect(0, 0, ScreenWidth, ScreenHeight));
    CurrentDriver().Invalidate();
    DrawView();
}

void TProgram::Run() { Execute(); }
