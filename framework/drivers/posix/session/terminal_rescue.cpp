#include "drivers/posix/session/terminal_rescue.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "drivers/posix/session/ending_signals.h"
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
    volatile sig_atomic_t ending = 0;  // the hand-back at the end has begun
};
TRescue g;

// The signals caught besides the ending ones (ending_signals.h).
constexpr int kStopAndResize[] = {SIGWINCH, SIGCONT, SIGTSTP};
struct sigaction gPrevious[NSIG];
bool gCaught[NSIG] = {};
bool gInstalled = false;
sigset_t gBeforeTheEnd;  // the signal mask BeginFinalHandBack changed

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

// The tool that runs as a job of the program's own: the terminal's
// foreground group when that is another group than the program's and holds
// a child of the program (asked without reaping it); 0 otherwise, e.g. for a
// tool on the program's own pseudo terminal, which goes with it anyway.
pid_t ToolGroupInForeground() {
    const pid_t group = ::tcgetpgrp(g.inFd);
    if (group <= 0 || group == ::getpgrp()) return 0;
    siginfo_t info{};
    const int flags = WEXITED | WSTOPPED | WCONTINUED | WNOHANG | WNOWAIT;
    return ::waitid(P_PGID, id_t(group), &info, flags) == 0 ? group : 0;
}

// The end while a tool runs: its whole group is hung up, as the kernel does
// when a terminal goes away, and the terminal's foreground is ours again.
void HangUpTool() {
    const pid_t group = ToolGroupInForeground();
    if (group <= 0) return;
    ::kill(-group, SIGHUP);
    ::kill(-group, SIGCONT);  // a stopped tool gets the hang-up too
    ::tcsetpgrp(g.inFd, ::getpgrp());
}

// The end while a child program had the terminal, or its prompt waited: the
// terminal gets its start-up settings and loses what the program left set.
void RestoreConsole() {
    if (!g.armed || g.taken) return;
    HangUpTool();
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
        if (g.armed && !g.ending && (g.taken || g.stoppedWhileTaken) && InForeground()) {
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
    default:  // a crash, or sent from outside (kill, a CPU or file-size limit, a timer)
        RestoreConsole();
        HandBack();
        EndBySignal(sig);  // a fault raised by an instruction ends the process once we return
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
    g.ending = 0;
    g.armed = 1;
    if (installHandlers && !gInstalled) {
        struct sigaction sa {};
        sa.sa_handler = OnSignal;
        sigemptyset(&sa.sa_mask);
        // A handler that hands the terminal back while another process group
        // has it (a tool's) is not stopped for writing to it.
        sigaddset(&sa.sa_mask, SIGTTOU);
        sa.sa_flags = SA_RESTART;
        auto catchSignal = [&](int sig) {
            if (!gCaught[sig]) gCaught[sig] = ::sigaction(sig, &sa, &gPrevious[sig]) == 0;
        };
        for (int sig : kStopAndResize) catchSignal(sig);
        for (int sig : EndingSignals()) catchSignal(sig);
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

bool BeginFinalHandBack() {
    if (!g.armed) return false;
    if (g.ending) return g.taken;
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTSTP);
    sigaddset(&stops, SIGTTIN);
    sigaddset(&stops, SIGTTOU);
    ::sigprocmask(SIG_BLOCK, &stops, &gBeforeTheEnd);
    g.ending = 1;  // and a continue after an outside SIGSTOP takes nothing over
    return g.taken;
}

void DisarmTerminalRescue() {
    const bool ended = g.ending;
    {
        TBlockSignals block;
        if (gInstalled) {
            for (int sig = 1; sig < NSIG; ++sig) {
                if (gCaught[sig]) ::sigaction(sig, &gPrevious[sig], nullptr);
                gCaught[sig] = false;
            }
            gInstalled = false;
        }
        g.armed = 0;
        g.taken = 0;
        g.ending = 0;
        g.wakeFd = -1;
    }
    // A stop that came meanwhile takes effect now, by the disposition the
    // program had before.
    if (ended) ::sigprocmask(SIG_SETMASK, &gBeforeTheEnd, nullptr);
}

void TerminalEmergencyRestore() { HandBack(); }

void EndForLostTerminal() {
    HandBack();  // what still reaches a terminal that is only going away
    ::_exit(0);
}
