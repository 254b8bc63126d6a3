#include "drivers/posix/session/prompt_wait.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iterator>

#include "drivers/posix/input/terminal_answers.h"
#include "drivers/posix/session/tty.h"

namespace {

// How long the rest of an OSC or DCS answer may take.
constexpr int kStringWaitMs = 500;

constexpr int kKept[] = {SIGINT, SIGQUIT};

volatile sig_atomic_t gSignal = 0;
volatile sig_atomic_t gWakeFd = -1;

void OnKeptSignal(int sig) {
    const int saved = errno;
    if (gSignal == 0) gSignal = sig;
    if (gWakeFd >= 0) {
        const char c = 'S';
        const ssize_t r = ::write(gWakeFd, &c, 1);
        (void)r;
    }
    errno = saved;
}

// Catches SIGINT and SIGQUIT for its lifetime instead of whatever handles
// them otherwise (the terminal driver drops them while it has handed the
// terminal over), and puts the previous handlers back.
class TKeptSignals {
public:
    explicit TKeptSignals(int wakeFd) {
        gSignal = 0;
        gWakeFd = wakeFd;
        struct sigaction sa {};
        sa.sa_handler = OnKeptSignal;
        sigfillset(&sa.sa_mask);
        for (std::size_t i = 0; i < std::size(kKept); ++i) ::sigaction(kKept[i], &sa, &old_[i]);
    }
    ~TKeptSignals() {
        for (std::size_t i = 0; i < std::size(kKept); ++i) ::sigaction(kKept[i], &old_[i], nullptr);
        gWakeFd = -1;
    }
    TKeptSignals(const TKeptSignals&) = delete;
    TKeptSignals& operator=(const TKeptSignals&) = delete;
    int Received() const { return gSignal; }

private:
    struct sigaction old_[std::size(kKept)]{};
};

// Reads what the wake pipe holds into the result.
void ReadWake(int fd, TKeyWait& result) {
    char buf[64];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] == 'W') result.Resized = true;
            if (buf[i] == 'C') result.Continued = true;
        }
    }
}

}  // namespace

TKeyWait WaitForKeyPress(int inFd, int wakeRead, int wakeWrite, int escDelayMs, int fenceMs) {
    TKeyWait result;
    TKeptSignals signals(wakeWrite);
    TAnswerFilter input;
    std::int64_t fenceDue = -1;  // set once the key came while the answer is due
    // True when the wait is over: no fence, or its answer came, or too late.
    const auto keyEnds = [&] {
        if (fenceMs <= 0 || input.AttributesSeen()) return true;
        if (fenceDue < 0) fenceDue = tty::MonotonicMs() + fenceMs;
        return tty::MonotonicMs() >= fenceDue;
    };
    for (;;) {
        if (signals.Received()) break;
        int waitMs = !input.HasPartial() ? -1 : input.PartialIsString() ? kStringWaitMs : escDelayMs;
        // After the key, what is begun is finished by the answer due.
        if (fenceDue >= 0) waitMs = int(std::max<std::int64_t>(0, fenceDue - tty::MonotonicMs()));
        pollfd fds[2] = {{inFd, POLLIN, 0}, {wakeRead, POLLIN, 0}};
        const int r = ::poll(fds, wakeRead >= 0 ? 2 : 1, waitMs);
        if (r < 0) {
            if (errno == EINTR) continue;
            result.Lost = true;
            break;
        }
        if (r == 0) {
            if (fenceDue >= 0 && tty::MonotonicMs() >= fenceDue) break;  // no answer: go on
            // The rest of a sequence did not come: that was the key.
            if (input.TimeOut() && keyEnds()) break;
            continue;
        }
        if (wakeRead >= 0 && (fds[1].revents & POLLIN)) {
            ReadWake(wakeRead, result);
            if (result.Continued) break;
        }
        if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buf[256];
        const ssize_t n = ::read(inFd, buf, sizeof buf);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
            result.Lost = true;
            break;
        }
        // A key ends the wait, even with the start of something after it
        // (once the fence's answer came).
        if (input.Feed(std::string_view(buf, std::size_t(n))) && keyEnds()) break;
    }
    result.Signal = signals.Received();
    return result;
}
