#include "drivers/posix/session/ending_signals.h"

#include <signal.h>

#include <algorithm>
#include <iterator>

namespace {

// There is no call that tells a signal's default action; POSIX fixes it for
// these, and every other signal ends the process.
constexpr int kNotEnding[] = {
    SIGKILL,  // ends it, but no handler can run first
    SIGSTOP, SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT, SIGCHLD, SIGURG, SIGWINCH,
#ifdef SIGINFO  // the BSDs', ignored; there SIGIO is ignored as well
    SIGINFO, SIGIO,
#endif
};

int HighestSignal() {
#ifdef SIGRTMAX
    return SIGRTMAX;
#else
    return NSIG - 1;
#endif
}

}  // namespace

std::vector<int> EndingSignals() {
    std::vector<int> list;
    for (int sig = 1; sig <= HighestSignal(); ++sig) {
        if (std::find(std::begin(kNotEnding), std::end(kNotEnding), sig) != std::end(kNotEnding)) continue;
        struct sigaction current {};
        if (::sigaction(sig, nullptr, &current) != 0) continue;  // kept by the C library
        list.push_back(sig);
    }
    return list;
}
