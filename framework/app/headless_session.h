// THeadlessSession: runs an application on the headless driver, on a thread
// of its own, and lets a test drive it step by step: each step queues input
// and returns once the application waits for input again.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/program.h"
#include "drivers/headless/headless_driver.h"
#include "system/worker_thread.h"

class THeadlessSession {
public:
    using TFactory = std::function<std::unique_ptr<TProgram>()>;

    // Constructs the application with factory on the session's thread and
    // runs it; returns once it waits for input the first time.
    explicit THeadlessSession(TFactory factory, int width = 80, int height = 25, bool canSwitchLines = true);
    // Ends the application (unwinding it wherever it waits) and joins.
    ~THeadlessSession();

    THeadlessDriver& Driver() { return driver_; }

    void Press(TKeyCode key, std::uint16_t state = 0);
    void Send(const TEvent& event);
    // Sends several events, then waits once.
    void SendAll(const std::vector<TEvent>& events);
    // Mouse down and up at a screen position.
    void Click(TPoint where, std::uint8_t buttons = mbLeftButton);
    void Resize(int width, int height);
    void WaitUntilIdle() { driver_.WaitUntilIdle(); }

    std::string Row(int y) const { return driver_.Row(y); }
    // The whole screen, rows joined with '\n'.
    std::string Text() const;
    // True once Run has returned (the application quit).
    bool Finished() const { return finished_; }

private:
    THeadlessDriver driver_;
    std::thread thread_;
    std::atomic<bool> finished_{false};
    // Signals (SIGCHLD after a command shell, say) go to the application's
    // thread, as they would in the program, not to the test's.
    std::unique_ptr<TProcessSignalsBlocked> quiet_;
};
