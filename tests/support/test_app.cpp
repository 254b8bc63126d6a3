/*
 * Runs a test's hooks around the framework's own handling and carries test actions into the event
 * loop. RunOnApp sends a command holding the action's address, which HandleEvent picks out before
 * the application sees it. An empty hook leaves the framework's behaviour as it is.
 */
#include "support/test_app.h"

#include <memory>
#include <utility>

namespace {

// Carries a pointer to the action in InfoPtr.
constexpr TCommand cmRunOnApp = 0xFF00;

}  // namespace

TTestApp::TTestApp(TTestAppHooks hooks) : hooks_(std::move(hooks)) {
    InitViews();
    if (hooks_.Started) hooks_.Started(*this);
}

void TTestApp::HandleEvent(TEvent& event) {
    if (event.What == evCommand && event.Message.Command == cmRunOnApp) {
        // A copy: the caller's may go before a box the action opens closes.
        const std::function<void()> action = *static_cast<const std::function<void()>*>(event.Message.InfoPtr);
        // Cleared before the call, since the action may open a modal box and stay in it.
        ClearEvent(event);
        action();
        return;
    }
    TApplication::HandleEvent(event);
    // An event the application has already cleared does not reach the hook.
    if (event.What != evNothing && hooks_.Handle && hooks_.Handle(event)) ClearEvent(event);
}

void TTestApp::Idle() {
    TApplication::Idle();
    if (hooks_.Idle) hooks_.Idle();
}

void TTestApp::ChangeBounds(const TRect& bounds) {
    if (hooks_.Fitted) hooks_.Fitted();
    TApplication::ChangeBounds(bounds);
}

void TTestApp::Draw() {
    if (hooks_.Drawn) hooks_.Drawn();
    TApplication::Draw();
}

void TTestApp::InitMenuBar() {
    if (!hooks_.MenuBar) return TApplication::InitMenuBar();
    TRect r = GetExtent();
    r.B.Y = r.A.Y + 1;
    MenuBar = hooks_.MenuBar(r);
}

void TTestApp::InitStatusLine() {
    if (!hooks_.StatusLine) return TApplication::InitStatusLine();
    TRect r = GetExtent();
    r.A.Y = r.B.Y - 1;
    StatusLine = hooks_.StatusLine(r);
}

THeadlessSession::TFactory TestApp(TTestAppHooks hooks) {
    return [hooks = std::move(hooks)] { return std::make_unique<TTestApp>(hooks); };
}

void RunOnApp(THeadlessSession& session, std::function<void()> action) {
    // The address is that of a parameter, good only until this function returns, so the handler
    // must have made its copy by then.
    session.Send(TEvent::Command(cmRunOnApp, &action));
}
