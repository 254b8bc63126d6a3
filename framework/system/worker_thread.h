// Threads of the program's own besides the main one (the document reader's
// helpers). Signals sent to the process (a resize, a stop, a hang-up, Ctrl-C)
// must reach the main thread alone: its handlers look at the terminal's state,
// which only the main thread changes, and only it blocks them while it does.
#pragma once

#include <functional>
#include <thread>

// Starts body on a new thread that takes none of the signals sent to the
// process; a fault on the thread (a crash) still reaches its handler. Throws
// std::system_error, as std::thread does, when no thread can be had.
std::thread StartWorkerThread(std::function<void()> body);

// While it lives, the calling thread takes none of the signals sent to the
// process either, so that they reach the program's own thread: a test that
// runs the application on a thread of its own (app/headless_session.h) holds
// one on the thread that drives it.
class TProcessSignalsBlocked {
public:
    TProcessSignalsBlocked();
    ~TProcessSignalsBlocked();
    TProcessSignalsBlocked(const TProcessSignalsBlocked&) = delete;
    TProcessSignalsBlocked& operator=(const TProcessSignalsBlocked&) = delete;

private:
    alignas(16) unsigned char saved_[128];  // the thread's signal mask before
};
