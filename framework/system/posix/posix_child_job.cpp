#include "system/posix/posix_child_job.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "system/posix/posix_io.h"

extern char** environ;

namespace posix_job {
namespace {

// Signals that the shell (or its terminal driver) may ignore and that an
// exec would pass on ignored; a child program gets their default actions.
constexpr int kDefaultSignals[] = {SIGINT, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD};
// Passed on to the child's group while it runs.
constexpr int kPassedOn[] = {SIGTERM, SIGHUP};

// What the handlers of a running child see: written before they are
// installed, read after they are gone.
volatile sig_atomic_t gGroup = 0;  // the child's process group, or its pid (shared group)
volatile sig_atomic_t gOwnGroup = 0;
volatile sig_atomic_t gReceived = 0;  // the signal passed on, 0 for none
int gWakeWrite = -1;

void Wake() {
    if (gWakeWrite < 0) return;
    const char c = 0;
    const ssize_t r = ::write(gWakeWrite, &c, 1);
    (void)r;
}

void OnChildSignal(int sig) {
    const int saved = errno;
    if (sig == SIGCHLD) {
        Wake();
    } else {
        if (gReceived == 0) gReceived = sig;
        if (gGroup > 0) {
            const pid_t target = gOwnGroup ? -pid_t(gGroup) : pid_t(gGroup);
            ::kill(target, sig);
            ::kill(target, SIGCONT);
        }
        Wake();
    }
    errno = saved;
}

// Ignores SIGINT and SIGQUIT for its lifetime (a child in the shell's own
// process group gets the keyboard's signals too) and passes SIGTERM and
// SIGHUP on; puts the previous dispositions back afterwards.
class TChildSignals {
public:
    TChildSignals() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGINT, &ignore, &oldInt_);
        ::sigaction(SIGQUIT, &ignore, &oldQuit_);
        struct sigaction pass {};
        pass.sa_handler = OnChildSignal;
        sigfillset(&pass.sa_mask);
        pass.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < std::size(kPassedOn); ++i) ::sigaction(kPassedOn[i], &pass, &oldPassed_[i]);
        ::sigaction(SIGCHLD, &pass, &oldChld_);
    }
    ~TChildSignals() {
        ::sigaction(SIGCHLD, &oldChld_, nullptr);
        for (std::size_t i = 0; i < std::size(kPassedOn); ++i) ::sigaction(kPassedOn[i], &oldPassed_[i], nullptr);
        ::sigaction(SIGINT, &oldInt_, nullptr);
        ::sigaction(SIGQUIT, &oldQuit_, nullptr);
    }
    TChildSignals(const TChildSignals&) = delete;
    TChildSignals& operator=(const TChildSignals&) = delete;

private:
    struct sigaction oldInt_ {};
    struct sigaction oldQuit_ {};
    struct sigaction oldPassed_[std::size(kPassedOn)]{};
    struct sigaction oldChld_ {};
};

// Gives the terminal's foreground to a process group; SIGTTOU is held off
// while the shell does it from the background.
void GiveTerminal(int tty, pid_t group) {
    sigset_t ttou, old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    ::sigprocmask(SIG_BLOCK, &ttou, &old);
    ::tcsetpgrp(tty, group);
    ::sigprocmask(SIG_SETMASK, &old, nullptr);
}

// The terminal whose foreground the shell may hand to the child: standard
// input, where it is the shell's controlling terminal with the shell in its
// foreground; -1 otherwise (then the child stays in the shell's group).
int OwnTerminal() {
    if (!::isatty(STDIN_FILENO)) return -1;
    return ::tcgetpgrp(STDIN_FILENO) == ::getpgrp() ? STDIN_FILENO : -1;
}

int Spawn(const std::vector<std::string>& args, int tty, pid_t& pid) {
    std::string program = args[0];
    std::replace(program.begin(), program.end(), '\\', '/');
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawnattr_t attr;
    if (int rc = ::posix_spawnattr_init(&attr); rc != 0) return rc;
    sigset_t defaults, none;
    sigemptyset(&defaults);
    for (int sig : kDefaultSignals) sigaddset(&defaults, sig);
    for (int sig : kPassedOn) sigaddset(&defaults, sig);
    sigemptyset(&none);
    ::posix_spawnattr_setsigdefault(&attr, &defaults);
    ::posix_spawnattr_setsigmask(&attr, &none);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (tty >= 0) {
        flags |= POSIX_SPAWN_SETPGROUP;
        ::posix_spawnattr_setpgroup(&attr, 0);
    }
    ::posix_spawnattr_setflags(&attr, flags);
    const int rc = ::posix_spawn(&pid, program.c_str(), nullptr, &attr, argv.data(), environ);
    ::posix_spawnattr_destroy(&attr);
    // The terminal goes to the child from here, not from inside the child
    // before its exec: a Ctrl-Z typed at that moment would stop the child
    // there, and with it this process, which waits for the exec. A child
    // that reads the terminal before it has it is stopped and continued
    // (RunAndWait).
    if (tty >= 0 && rc == 0) GiveTerminal(tty, pid);
    return rc;
}

// Spawn, and a script without "#!" line run by /bin/sh where the system
// would not run it.
int SpawnProgram(const std::vector<std::string>& args, int tty, pid_t& pid) {
    int rc = Spawn(args, tty, pid);
    if (rc != ENOEXEC) return rc;
    std::string program = args[0];
    std::replace(program.begin(), program.end(), '\\', '/');
    const std::string start = FileStart(program);
    if (!LooksLikeShellScript(start.data(), start.size())) return rc;
    std::vector<std::string> shell{"/bin/sh", program};
    shell.insert(shell.end(), args.begin() + 1, args.end());
    return Spawn(shell, tty, pid);
}

}  // namespace

TWakePipe::TWakePipe() {
    if (::pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
    for (int fd : fds_) {
        if (fd < 0) continue;
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

TWakePipe::~TWakePipe() {
    for (int fd : fds_)
        if (fd >= 0) ::close(fd);
}

std::string TWakePipe::Drain() const {
    std::string why;
    char buf[64];
    ssize_t n;
    while (fds_[0] >= 0 && (n = ::read(fds_[0], buf, sizeof buf)) > 0) why.append(buf, std::size_t(n));
    return why;
}

std::string FileStart(const std::string& path) {
    std::string start;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return start;
    char buf[256];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) start.assign(buf, std::size_t(n));
    ::close(fd);
    return start;
}

bool LooksLikeShellScript(const char* start, std::size_t size) {
    for (std::size_t i = 0; i < size && start[i] != '\n'; ++i)
        if (start[i] == 0) return false;
    return true;
}

int RunAndWait(const std::vector<std::string>& argv, int& waitStatus) {
    waitStatus = -1;
    if (argv.empty() || argv[0].empty()) return ENOENT;
    const int tty = OwnTerminal();
    TWakePipe wake;
    gReceived = 0;
    gGroup = 0;
    gOwnGroup = tty >= 0;
    gWakeWrite = wake.WriteEnd();
    int received = 0;
    int rc = 0;
    {
        // Installed from before the start, so that an early Ctrl-C or
        // SIGTERM cannot end the shell and leave the child.
        TChildSignals signals;
        pid_t pid = 0;
        rc = SpawnProgram(argv, tty, pid);
        if (rc == 0) {
            gGroup = pid;
            if (gReceived) {  // arrived before the child's group was known
                ::kill(gOwnGroup ? -pid : pid, gReceived);
                ::kill(gOwnGroup ? -pid : pid, SIGCONT);
            }
            std::int64_t giveUpMs = -1;  // set once a signal or hang-up was passed on
            bool hungUp = false;
            for (;;) {
                int status = 0;
                const pid_t r = ::waitpid(pid, &status, WNOHANG | WUNTRACED);
                if (r < 0 && errno == EINTR) continue;
                // Any other failure of waitpid (ECHILD where SIGCHLD is
                // ignored and the child was reaped for us) means it ended.
                if (r < 0) break;
                if (r == pid && !WIFSTOPPED(status)) {
                    waitStatus = status;
                    break;
                }
                if (r == pid) {
                    // Stopped by a key (or by reading before it owned the
                    // terminal): the shell stops with it, as a job would,
                    // and both go on together.
                    if (tty >= 0) GiveTerminal(tty, ::getpgrp());
                    if (WSTOPSIG(status) == SIGTSTP || WSTOPSIG(status) == SIGSTOP) ::raise(SIGTSTP);
                    if (tty >= 0) GiveTerminal(tty, pid);
                    ::kill(gOwnGroup ? -pid : pid, SIGCONT);
                    continue;
                }
                if (gReceived && giveUpMs < 0) giveUpMs = posix_io::MonotonicMs() + kGraceMs;
                int waitMs = -1;
                if (giveUpMs >= 0) {
                    waitMs = int(std::max<std::int64_t>(0, giveUpMs - posix_io::MonotonicMs()));
                    if (waitMs == 0) break;  // the tool does not end: leave it
                }
                pollfd fds[2] = {{wake.ReadEnd(), POLLIN, 0}, {hungUp ? -1 : STDIN_FILENO, 0, 0}};
                if (!::isatty(STDIN_FILENO)) fds[1].fd = -1;
                const int ready = ::poll(fds, 2, waitMs);
                if (ready > 0 && (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL))) {
                    // The terminal went away: hang the tool up as a shell
                    // does, and end the wait soon.
                    hungUp = true;
                    ::kill(gOwnGroup ? -pid : pid, SIGHUP);
                    ::kill(gOwnGroup ? -pid : pid, SIGCONT);
                    if (giveUpMs < 0) giveUpMs = posix_io::MonotonicMs() + kGraceMs;
                }
                wake.Drain();
            }
            gGroup = 0;
            if (tty >= 0) GiveTerminal(tty, ::getpgrp());
        }
        received = gReceived;
        gWakeWrite = -1;
    }
    // Ended as the signal says now that the terminal is the shell's again
    // (the terminal driver's handlers restore it on the way out).
    if (received) ::raise(received);
    return rc;
}

}  // namespace posix_job
