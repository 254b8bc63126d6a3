/*
 * Runs a program on its own thread, in lockstep with the caller. Input goes through the driver's
 * queue, and each step then blocks until the driver is idle, so the screen can be read between
 * steps.
 */
#include "app/headless_session.h"

#include "app/screen.h"

THeadlessSession::THeadlessSession(TFactory factory, int width, int height, bool canSwitchLines)
    : driver_(width, height) {
    driver_.SetCanSwitchLines(canSwitchLines);
    std::string error;
    driver_.Start(error);
    driver_.SetBlocking(true);
    SetDriver(&driver_);
    thread_ = std::thread([this, factory = std::move(factory)] {
        try {
            std::unique_ptr<TProgram> app = factory();
            app->Run();
        } catch (const THeadlessDriver::THeadlessStop&) {
            // The test is over; the application was unwound where it waited.
        }
        finished_ = true;
        driver_.MarkFinished();
    });
    // Comes after the thread's start because a new thread inherits its creator's signal mask;
    // blocking earlier would block the signals there too.
    quiet_ = std::make_unique<TProcessSignalsBlocked>();
    driver_.WaitUntilIdle();
}

THeadlessSession::~THeadlessSession() {
    // Shutdown precedes the join, or a program still waiting for input would keep the thread from
    // ending.
    driver_.Shutdown();
    if (thread_.joinable()) thread_.join();
    quiet_.reset();
    SetDriver(nullptr);
}

void THeadlessSession::Send(const TEvent& event) {
    driver_.Push(event);
    driver_.WaitUntilIdle();
}

void THeadlessSession::SendAll(const std::vector<TEvent>& events) {
    for (const TEvent& e : events) driver_.Push(e);
    driver_.WaitUntilIdle();
}

void THeadlessSession::Press(TKeyCode key, std::uint16_t state) { Send(TEvent::Key(key, state)); }

void THeadlessSession::Click(TPoint where, std::uint8_t buttons) {
    TEvent down = TEvent::MouseAt(evMouseDown, where, buttons);
    TEvent up = TEvent::MouseAt(evMouseUp, where, 0);
    SendAll({down, up});
}

void THeadlessSession::Resize(int width, int height) {
    driver_.Resize(width, height);
    driver_.WaitUntilIdle();
}

std::string THeadlessSession::Text() const {
    TScreenBuffer s = driver_.Screen();
    // An 80 by 25 screen gives 25 * 81 = 2025 characters, as the last row gets a newline too.
    std::string text;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) text.push_back(char(s.At(x, y).Char));
        text.push_back('\n');
    }
    return text;
}
