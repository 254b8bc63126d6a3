// The one application that the tests run in a headless session, where a test
// needs the event loop: keys and clicks going through the program, modal
// boxes, idle passes, the screen's size changing. A view whose look needs no
// event is drawn straight into a frame instead (support/drawn_view.h).
//
//     THeadlessSession session(TestApp());
//     RunOnApp(session, [&] { ViewFile(path); });
//     session.Press(kbCtrlF);
//
// What a test needs beyond the framework's own application it hands over as
// hooks; each runs on the application's thread.
#pragma once

#include <functional>

#include "app/application.h"
#include "app/headless_session.h"

class TMenuBar;
class TStatusLine;

struct TTestAppHooks {
    // The menu bar and the status line instead of the framework's, for the
    // row each takes.
    std::function<TMenuBar*(const TRect&)> MenuBar;
    std::function<TStatusLine*(const TRect&)> StatusLine;
    // Once the views are in.
    std::function<void(TApplication&)> Started;
    // Sees each event after the application; true when it took the event,
    // which is then cleared.
    std::function<bool(TEvent&)> Handle;
    // After each idle pass.
    std::function<void()> Idle;
    // Each time the application is fitted to the screen, and drawn.
    std::function<void()> Fitted;
    std::function<void()> Drawn;
};

class TTestApp : public TApplication {
public:
    explicit TTestApp(TTestAppHooks hooks = {});

    void HandleEvent(TEvent& event) override;
    void Idle() override;
    void ChangeBounds(const TRect& bounds) override;
    void Draw() override;
    void InitMenuBar() override;
    void InitStatusLine() override;

private:
    TTestAppHooks hooks_;
};

// The factory of a session that runs a TTestApp with these hooks.
THeadlessSession::TFactory TestApp(TTestAppHooks hooks = {});

// Runs action on the application's thread, from its event loop as a command
// handler would, and returns once the application waits for input again:
// after the action, or inside the modal box it opened.
void RunOnApp(THeadlessSession& session, std::function<void()> action);
