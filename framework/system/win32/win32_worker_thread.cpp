#include "system/worker_thread.h"

// The console's events (Ctrl-C, closing the window) come on a thread the
// system makes for them, never on ours: nothing to block.
std::thread StartWorkerThread(std::function<void()> body) { return std::thread(std::move(body)); }

TProcessSignalsBlocked::TProcessSignalsBlocked() : saved_{} {}
TProcessSignalsBlocked::~TProcessSignalsBlocked() = default;
