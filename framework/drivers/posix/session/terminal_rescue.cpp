#include "drivers/posix/session/terminal_rescue.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "drivers/posix/session/terminal_sequences.h"

namespace {

constexpr std::size_t kMaxBytes = 512;

struct TRescue {
    int inFd = -1;
    int outFd = -1;
    int wakeFd = -1;
    termios cooked{};
    termios raw{};
    char handBack[kMaxBytes] = {};
    std::size_t handBackLen = 0;
    char takeOver[kMaxBytes] = {};
    std::size_t takeOverLen = 0;
    char leftovers[kMaxBytes] = {};  // resets what a child program left set
    std::size_t leftoversLen = 0;
    volatile sig_atomic_t armed = 0;
    volatile sig_atomic_t taken = 0;
    volatile sig_atomic_t stoppedWhileTaken = 0;
};
TRescue g;

// Every signal whose default action ends the process is caught: whatever
// ends the program, the terminal is handed back first.
constexpr int kSignals[] = {
    SIGWINCH,  SIGCONT, SIGTSTP, SIGTERM, SIGHUP,  SIGINT,  SIGQUIT, SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,
    SIGABRT,   SIGTRAP, SIGSYS,  SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ, SIGPROF, SIGVTALRM,
#ifdef SIGPWR  // Linux's
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
struct sigaction gPrevious[kSignalCount];
bool gInstalled = false;

void WriteRaw(int fd, const char* p, std::size_t n) {
    ::tcflow(fd, TCOON);  // output stopped (Ctrl-S) would block the handler for good
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w > 0) {
            p += w;
            n -= std::size_t(w);
        } else if (w < 0 && errno == EINTR) continue;
        else return;
    }
}

void Wake(char c) {
    if (g.wakeFd >= 0) {
        const ssize_t r = ::write(g.wakeFd, &c, 1);
        (void)r;
    }
}

void HandBack() {
    if (!g.armed || !g.taken) return;
    g.taken = 0;
    WriteRaw(g.outFd, g.handBack, g.handBackLen);
    ::tcsetattr(g.inFd, TCSANOW, &g.cooked);
}

// The end while a child program had the terminal, or its prompt waited: the
// terminal gets its start-up settings and loses what the program left set.
void RestoreConsole() {
    if (!g.armed || g.taken) return;
    WriteRaw(g.outFd, g.leftovers, g.leftoversLen);
    ::tcsetattr(g.inFd, TCSANOW, &g.cooked);
}

void TakeOver() {
    ::tcsetattr(g.inFd, TCSANOW, &g.raw);
    WriteRaw(g.outFd, g.takeOver, g.takeOverLen);
    g.taken = 1;
}

bool InForeground() { return ::tcgetpgrp(g.inFd) == ::getpgrp(); }

void EndBySignal(int sig) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(sig);
}

void OnSignal(int sig) {
    const int savedErrno = errno;
    switch (sig) {
    case SIGWINCH: Wake('W'); break;
    case SIGCONT:
        // Back in the foreground after a stop (our own or an outside
        // SIGSTOP): the desktop takes the terminal again and repaints.
        if (g.armed && (g.taken || g.stoppedWhileTaken) && InForeground()) {
            g.stoppedWhileTaken = 0;
            TakeOver();
            Wake('C');
        }
        break;
    case SIGTSTP: {
        if (g.taken) {
            HandBack();
            g.stoppedWhileTaken = 1;
        }
        struct sigaction ours {};
        ::sigaction(SIGTSTP, nullptr, &ours);
        EndBySignal(SIGTSTP);  // stops here; SIGCONT's handler runs before raise returns
        ::sigaction(SIGTSTP, &ours, nullptr);
        if (g.stoppedWhileTaken && InForeground()) {
            // The stop was discarded (an orphaned process group is never
            // stopped by SIGTSTP): take the terminal back at once.
            g.stoppedWhileTaken = 0;
            TakeOver();
            Wake('C');
        }
        break;
    }
    case SIGTERM:
    case SIGHUP:
        RestoreConsole();
        HandBack();
        ::_exit(0);
    case SIGINT:
    case SIGQUIT:
        if (!g.taken) break;  // a child program has the terminal: it is its key
        HandBack();
        EndBySignal(sig);
        break;
    case SIGSEGV:
    case SIGBUS:
    case SIGFPE:
    case SIGILL:
    case SIGABRT:
    case SIGTRAP:
    case SIGSYS:  // a crash: the default action ends the process once we return
        // While a tool runs, its relay has the terminal raw.
        RestoreConsole();
        HandBack();
        EndBySignal(sig);
        break;
    default:  // sent from outside (kill, a CPU or file-size limit, a timer)
        RestoreConsole();
        HandBack();
        EndBySignal(sig);
        break;
    }
    errno = savedErrno;
}

std::size_t CopyBytes(char* dest, std::string_view bytes) {
    const std::size_t n = bytes.size() < kMaxBytes ? bytes.size() : kMaxBytes;
    std::memcpy(dest, bytes.data(), n);
    return n;
}

// Keeps the handlers from seeing half-written state.
class TBlockSignals {
public:
    TBlockSignals() {
        sigset_t all;
        sigfillset(&all);
        ::sigprocmask(SIG_BLOCK, &all, &old_);
    }
    ~TBlockSignals() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }

private:
    sigset_t old_;
};

}  // namespace

void ArmTerminalRescue(int inFd, int outFd, const termios& cooked, const termios& raw, std::string_view handBack,
                       std::string_view takeOver, int wakeFd, bool installHandlers) {
    static bool atExitRegistered = false;
    if (!atExitRegistered) {
        atExitRegistered = true;
        std::atexit(TerminalEmergencyRestore);
    }
    TBlockSignals block;
    g.inFd = inFd;
    g.outFd = outFd;
    g.wakeFd = wakeFd;
    g.cooked = cooked;
    g.raw = raw;
    g.handBackLen = CopyBytes(g.handBack, handBack);
    g.takeOverLen = CopyBytes(g.takeOver, takeOver);
    g.leftoversLen =
        CopyBytes(g.leftovers, ModeResetSequence() + PlainTextSequence() + "\x1b[?1006l\x1b[?1002l\x1b[?1000l");
    g.taken = 1;
    g.stoppedWhileTaken = 0;
    g.armed = 1;
    if (installHandlers && !gInstalled) {
        for (int i = 0; i < kSignalCount; ++i) {
            struct sigaction sa {};
            sa.sa_handler = OnSignal;
            sigemptyset(&sa.sa_mask);
            sa.sa_flags = SA_RESTART;
            ::sigaction(kSignals[i], &sa, &gPrevious[i]);
        }
        gInstalled = true;
    }
}

void UpdateTerminalRescueBytes(std::string_view handBack, std::string_view takeOver) {
    TBlockSignals block;
    g.handBackLen = CopyBytes(g.handBack, handBack);
    g.takeOverLen = CopyBytes(g.takeOver, takeOver);
}

void SetTerminalTaken(bool taken) {
    TBlockSignals block;
    g.taken = taken ? 1 : 0;
    g.stoppedWhileTaken = 0;
}

void DisarmTerminalRescue() {
    TBlockSignals block;
    if (gInstalled) {
        for (int i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &gPrevious[i], nullptr);
        gInstalled = false;
    }
    g.armed = 0;
    g.taken = 0;
    g.wakeFd = -1;
}

void TerminalEmergencyRestore() { HandBack(); }

void EndForLostTerminal() {
    HandBack();  // what still reaches a terminal that is only going away
    ::_exit(0);
}
