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
