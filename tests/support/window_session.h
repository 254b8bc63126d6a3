// Window tests in a session of the tests' application: a test inserts and
// inspects views on the application's thread, where the event loop owns
// them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/headless_session.h"
#include "core/codepage437.h"
#include "support/drawn_view.h"
#include "support/test_app.h"
#include "views/desktop.h"
#include "windows/frame.h"
#include "windows/scroll_bar.h"
#include "windows/scroller.h"
#include "windows/window.h"

namespace wintest {

// A pane that writes where it is scrolled to: row y shows "L<line> C<col>".
class TProbeScroller : public TScroller {
public:
    using TScroller::TScroller;
    void Draw() override {
        for (int y = 0; y < Size.Y; ++y) {
            TDrawBuffer b(Size.X);
            b.MoveChar(0, ' ', std::uint8_t(GetColor(1)), Size.X);
            b.MoveStr(0, "L" + std::to_string(Delta.Y + y) + " C" + std::to_string(Delta.X), 0);
            WriteLine(0, y, Size.X, 1, b);
        }
    }
};

// A window with both keyboard scroll bars and a probe pane over its interior.
struct TScrollWindow {
    TWindow* window;
    TScrollBar* h;
    TScrollBar* v;
    TProbeScroller* pane;
};

inline TScrollWindow MakeScrollWindow(const TRect& bounds, const std::string& title, int number, TPoint limit) {
    auto* w = new TWindow(bounds, title, number);
    TScrollBar* h = w->StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* v = w->StandardScrollBar(sbVertical | sbHandleKeyboard);
    TRect inner = w->GetExtent();
    inner.Grow(-1, -1);
    auto* pane = new TProbeScroller(inner, h, v);
    pane->GrowMode = gfGrowHiX | gfGrowHiY;
    pane->SetLimit(limit.X, limit.Y);
    w->Insert(pane);
    return {w, h, v, pane};
}

class WindowSession : public ::testing::Test {
protected:
    // Runs action on the application's thread and waits until it is idle.
    void Do(std::function<void()> action) { RunOnApp(session, std::move(action)); }
    TWindow* AddWindow(const TRect& bounds, const std::string& title, int number) {
        TWindow* w = nullptr;
        Do([&] {
            w = new TWindow(bounds, title, number);
            Desktop->Insert(w);
        });
        return w;
    }
    TScrollWindow AddScrollWindow(const TRect& bounds, const std::string& title, int number, TPoint limit) {
        TScrollWindow sw{};
        Do([&] {
            sw = MakeScrollWindow(bounds, title, number, limit);
            Desktop->Insert(sw.window);
        });
        return sw;
    }
    bool OnDesktop(const TView* v) const { return Desktop->IndexOf(v) >= 0; }

    // Screen helpers: desktop coordinates are one row below screen ones.
    std::string Row(int y) const { return session.Row(y); }
    std::string Cells(int x, int y, int n) const { return session.Row(y).substr(std::size_t(x), std::size_t(n)); }
    std::uint8_t Attr(int x, int y) { return session.Driver().AttrAt(x, y); }
    void Key(TKeyCode k, std::uint16_t state = 0) { session.Press(k, state); }
    void Down(TPoint p) { session.Send(TEvent::MouseAt(evMouseDown, p)); }
    // Two presses in quick succession: the program marks the second Double.
    void DoubleClick(TPoint p) {
        TEvent down = TEvent::MouseAt(evMouseDown, p), up = TEvent::MouseAt(evMouseUp, p, 0);
        session.SendAll({down, up, down, up});
    }
    void MoveTo(TPoint p) { session.Send(TEvent::MouseAt(evMouseMove, p)); }
    void Up(TPoint p) { session.Send(TEvent::MouseAt(evMouseUp, p, 0)); }
    void Auto(TPoint p) { session.Send(TEvent::MouseAt(evMouseAuto, p)); }
    void Wheel(TPoint p, std::uint8_t dir) {
        TEvent e = TEvent::MouseAt(evMouseWheel, p, 0);
        e.Mouse.Wheel = dir;
        session.Send(e);
    }

    THeadlessSession session{TestApp()};
};

// Readable expectations: UTF-8 text converted to code page 437.
inline std::string Oem(std::string_view utf8) { return Cp437FromUtf8(utf8); }

}  // namespace wintest
