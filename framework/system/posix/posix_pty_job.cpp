#include "system/posix/posix_pty_job.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "core/codepage437.h"
#include "system/posix/output_recorder.h"
#include "system/posix/posix_child_job.h"
#include "system/posix/posix_io.h"
#include "system/run_output_texts.h"

extern char** environ;

namespace posix_job {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
// Read from the tool and not yet taken by the user's terminal: while the
// terminal is behind, the relay goes on reading up to this much, so that the
// tool, the relay and the terminal all move at once.
constexpr std::size_t kMaxPending = 1024 * 1024;
constexpr std::size_t kMaxKeysWaiting = 64 * 1024;  // keys typed ahead of a tool that does not read
// After the tool's end: what a background process of the tool still
// prints is passed on until the output has been quiet this long.
constexpr int kQuietMs = 30;

// Signals that the program may ignore and that a tool gets with their
// default actions (as RunAndWait's).
constexpr int kToolDefaults[] = {SIGINT, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD, SIGTERM, SIGHUP};
// Caught while the tool runs; SIGINT and SIGQUIT are ignored (they can only
// come from outside: the keys reach the pseudo terminal).
constexpr int kCaught[] = {SIGTERM, SIGHUP, SIGCHLD, SIGWINCH, SIGCONT, SIGTSTP};

// What the handlers see: set before they are installed, cleared after.
volatile sig_atomic_t gMaster = -1;
volatile sig_atomic_t gReceived = 0;
int gWakeWrite = -1;

void WakeWith(char why) {
    if (gWakeWrite < 0) return;
    const ssize_t r = ::write(gWakeWrite, &why, 1);
    (void)r;
}

// The tool's job: the foreground process group of the pseudo terminal.
void SignalToolJob(int sig) {
    if (gMaster < 0) return;
    const pid_t group = ::tcgetpgrp(gMaster);
    if (group <= 0) return;
    ::kill(-group, sig);
    if (sig != SIGTSTP) ::kill(-group, SIGCONT);
}

void OnSignal(int sig) {
    const int saved = errno;
    switch (sig) {
    case SIGCHLD: WakeWith('c'); break;
    case SIGWINCH: WakeWith('w'); break;
    case SIGCONT:
        WakeWith('o');
        break;  // continued after a stop from outside
    // A stop sent to this program stops the tool's job, and the job's stop
    // stops this program, as for Ctrl-Z.
    case SIGTSTP: SignalToolJob(SIGTSTP); break;
    default:
        if (gReceived == 0) gReceived = sig;
        SignalToolJob(sig);
        WakeWith('t');
        break;
    }
    errno = saved;
}

class TRunSignals {
public:
    TRunSignals() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGINT, &ignore, &oldInt_);
        ::sigaction(SIGQUIT, &ignore, &oldQuit_);
        struct sigaction caught {};
        caught.sa_handler = OnSignal;
        sigfillset(&caught.sa_mask);
        caught.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < std::size(kCaught); ++i) ::sigaction(kCaught[i], &caught, &old_[i]);
    }
    ~TRunSignals() {
        for (std::size_t i = 0; i < std::size(kCaught); ++i) ::sigaction(kCaught[i], &old_[i], nullptr);
        ::sigaction(SIGINT, &oldInt_, nullptr);
        ::sigaction(SIGQUIT, &oldQuit_, nullptr);
    }
    TRunSignals(const TRunSignals&) = delete;
    TRunSignals& operator=(const TRunSignals&) = delete;

    // Stops this program as the keyboard's stop would, until continued.
    static void StopHere() {
        struct sigaction dfl {
        }, ours{};
        dfl.sa_handler = SIG_DFL;
        sigemptyset(&dfl.sa_mask);
        ::sigaction(SIGTSTP, &dfl, &ours);
        ::raise(SIGTSTP);  // an orphaned process group is not stopped: then it goes on at once
        ::sigaction(SIGTSTP, &ours, nullptr);
    }

private:
    struct sigaction oldInt_ {};
    struct sigaction oldQuit_ {};
    struct sigaction old_[std::size(kCaught)]{};
};

class TFd {
public:
    explicit TFd(int fd = -1) : fd_(fd) {}
    ~TFd() { Close(); }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return fd_; }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// The user's terminal as the relay needs it: bytes pass unchanged, no key
// makes a signal here.
termios RelayModes(termios modes) {
    ::cfmakeraw(&modes);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return modes;
}

void CopySize(int from, int to, TOutputRecorder* recorder) {
    winsize size{};
    if (::ioctl(from, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
    ::ioctl(to, TIOCSWINSZ, &size);  // the kernel signals the tool's job
    if (recorder) recorder->Resize(size.ws_row, size.ws_col);
}

// Everything the forked processes need, made before the fork: after it, in
// a copy of a process with other threads, only async-signal-safe calls.
struct TLaunch {
    std::string Program;
    std::vector<char*> Argv, ShellArgv;
    std::vector<std::string> ShellArgs;
    bool Script = false;
    bool ToPty[3] = {false, false, false};
    int Slave = -1;
    int ErrorWrite = -1;
};

[[noreturn]] void ExitWithError(int errorWrite, int error) {
    const ssize_t r = ::write(errorWrite, &error, sizeof error);
    (void)r;
    ::_exit(127);
}

// The tool, in a process group of its own that holds the pseudo
// terminal's foreground.
[[noreturn]] void RunTool(const TLaunch& launch) {
    ::setpgid(0, 0);
    ::tcsetpgrp(launch.Slave, ::getpid());  // SIGTTOU is blocked here
    for (int fd = 0; fd < 3; ++fd)
        if (launch.ToPty[fd]) ::dup2(launch.Slave, fd);
    if (launch.Slave > 2) ::close(launch.Slave);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(launch.Program.c_str(), launch.Argv.data(), environ);
    int error = errno;
    if (error == ENOEXEC && launch.Script) {
        ::execve("/bin/sh", launch.ShellArgv.data(), environ);
        error = errno;
    }
    ExitWithError(launch.ErrorWrite, error);
}

// The session leader: makes the pseudo terminal its controlling terminal,
// starts the tool and waits for it, stops when it stops, and ends as it
// ended. Signals stay blocked here but for SIGHUP: the pseudo terminal's
// hang-up (this program gone) reaches its session leader alone, and the
// leader's end passes it on to the tool's job.
[[noreturn]] void LeadSession(const TLaunch& launch) {
    ::setsid();
    sigset_t hangUp;
    sigemptyset(&hangUp);
    sigaddset(&hangUp, SIGHUP);
    ::ioctl(launch.Slave, TIOCSCTTY, 0);
    const pid_t tool = ::fork();
    if (tool < 0) ExitWithError(launch.ErrorWrite, errno);
    if (tool == 0) RunTool(launch);
    ::setpgid(tool, tool);
    ::tcsetpgrp(launch.Slave, tool);
    ::close(launch.ErrorWrite);
    ::sigprocmask(SIG_UNBLOCK, &hangUp, nullptr);
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(tool, &status, WUNTRACED);
        if (r < 0) {
            if (errno == EINTR) continue;
            ::_exit(127);
        }
        if (WIFSTOPPED(status)) {
            // Stopped from the keyboard: the program above stops with it
            // (it sees this process stop) and continues it when it goes on.
            if (WSTOPSIG(status) == SIGTSTP || WSTOPSIG(status) == SIGSTOP) ::raise(SIGSTOP);
            ::tcsetpgrp(launch.Slave, tool);
            ::kill(-tool, SIGCONT);
            continue;
        }
        if (WIFEXITED(status)) ::_exit(WEXITSTATUS(status));
        const int sig = WTERMSIG(status);
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);  // the tool's core file, if any, is written already
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        sigemptyset(&dfl.sa_mask);
        ::sigaction(sig, &dfl, nullptr);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, sig);
        ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
        ::raise(sig);
        ::_exit(128 + sig);
    }
}

// The forked session leader's start: every signal that this process
// catches gets its default action (the handlers are this process's), the
// listed ones too where they are ignored; all stay blocked until the exec.
[[noreturn]] void StartSession(const TLaunch& launch, int master, int errorRead) {
    ::close(master);
    ::close(errorRead);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig) {
        struct sigaction old {};
        if (sig == SIGKILL || sig == SIGSTOP || ::sigaction(sig, nullptr, &old) != 0) continue;
        if (old.sa_handler != SIG_IGN) ::sigaction(sig, &dfl, nullptr);
    }
    for (int sig : kToolDefaults) ::sigaction(sig, &dfl, nullptr);
    LeadSession(launch);
}

bool OwnTerminal() {
    return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO) && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp();
}

int OpenPty(std::string& slavePath) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) return -1;
    char name[128];
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, name, sizeof name) != 0) {
        ::close(master);
        return -1;
    }
    slavePath = name;
    return master;
}

// The user's terminal for the relay's writes: a description of its own that
// does not wait, or -1 (then standard output, which waits).
int OwnOutput() {
    char name[128];
    if (::ttyname_r(STDOUT_FILENO, name, sizeof name) == 0) {
        const int fd = ::open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) return fd;
    }
    return -1;
}

// The relay between the user's terminal and the pseudo terminal, until the
// session leader has ended and the tool's output is all passed on.
class TRelay {
public:
    TRelay(int master, pid_t leader, const termios& userModes, TOutputRecorder& recorder, TWakePipe& wake)
        : master_(master), leader_(leader), userModes_(userModes), recorder_(recorder), wake_(wake) {}

    // The session leader's wait status, -1 when it was left running.
    int Run() {
        for (;;) {
            const std::int64_t now = posix_io::MonotonicMs();
            if (gReceived && giveUpMs_ < 0) giveUpMs_ = now + kGraceMs;
            if (leaderEnded_ && (outputEnded_ || now >= quietUntilMs_ || now >= endByMs_)) break;
            if (giveUpMs_ >= 0 && now >= giveUpMs_) break;  // the tool does not end: leave it
            int waitMs = -1;
            if (leaderEnded_) waitMs = int(std::min(quietUntilMs_, endByMs_) - now);
            if (giveUpMs_ >= 0) waitMs = waitMs < 0 ? int(giveUpMs_ - now) : std::min(waitMs, int(giveUpMs_ - now));
            pollfd fds[4] = {
                {wake_.ReadEnd(), POLLIN, 0},
                {outputEnded_ ? -1 : master_, short(POLLIN | (keys_.empty() ? 0 : POLLOUT)), 0},
                {userGone_ || keys_.size() >= kMaxKeysWaiting ? -1 : STDIN_FILENO, POLLIN, 0},
                {Pending() == 0 ? -1 : out_, POLLOUT, 0},
            };
            if (Pending() >= kMaxPending) fds[1].events &= short(~POLLIN);
            // What was gathered for the recording goes to it once the
            // output pauses for a millisecond.
            const bool gathered = recorder_.Gathered();
            int ready = ::poll(fds, 4, gathered ? (waitMs < 0 ? 1 : std::min(waitMs, 1)) : std::max(waitMs, -1));
            if (ready == 0 && gathered) {
                recorder_.Flush();
                continue;
            }
            if (ready < 0 && errno != EINTR) break;
            if (ready > 0 && fds[3].revents) WritePending();
            if (ready > 0 && fds[1].revents) PassOutput(fds[1].revents);
            if (ready > 0 && fds[2].revents) PassKeys(fds[2].revents);
            if (!keys_.empty()) WriteKeys();
            const std::string why = wake_.Drain();
            if (why.find('w') != std::string::npos) CopySize(STDOUT_FILENO, master_, &recorder_);
            if (why.find('o') != std::string::npos) TakeTerminal();
            if (!leaderEnded_) WaitLeader();
        }
        // The rest of the output, however slow the terminal.
        if (!userGone_ && !posix_io::WriteAll(out_, std::string_view(pending_).substr(sent_))) UserTerminalGone();
        pending_.clear();
        sent_ = 0;
        return status_;
    }

private:
    void PassOutput(short revents) {
        if (revents & POLLOUT) WriteKeys();
        if (!(revents & (POLLIN | POLLHUP | POLLERR))) return;
        // One read, passed on at once: gathering more reads first leaves
        // the terminal idle meanwhile. What it does not take at once waits
        // behind the next read.
        char buf[kReadChunk];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        const std::size_t got = n > 0 ? std::size_t(n) : 0;
        if (got > 0) {
            const std::string_view bytes(buf, got);
            if (userGone_) {
            } else if (Pending() > 0) {
                if (sent_ > pending_.size() / 2) {
                    pending_.erase(0, sent_);
                    sent_ = 0;
                }
                pending_.append(bytes);
                WritePending();
            } else {
                const std::size_t taken = WriteSome(bytes);
                if (taken < bytes.size() && !userGone_) pending_.assign(bytes.substr(taken));
            }
            recorder_.Add(bytes);
            quietUntilMs_ = posix_io::MonotonicMs() + kQuietMs;
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            outputEnded_ = true;  // every holder of the pseudo terminal has closed it
        }
    }

    // As much as the user's terminal takes now (all of it where the
    // terminal could not be opened without waiting).
    std::size_t WriteSome(std::string_view bytes) {
        if (!nonBlocking_) {
            if (!posix_io::WriteAll(out_, bytes)) UserTerminalGone();
            return bytes.size();
        }
        std::size_t taken = 0;
        while (taken < bytes.size()) {
            const ssize_t n = ::write(out_, bytes.data() + taken, bytes.size() - taken);
            if (n > 0) taken += std::size_t(n);
            else if (n < 0 && errno == EINTR) continue;
            else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            else {
                UserTerminalGone();
                return bytes.size();
            }
        }
        return taken;
    }

    std::size_t Pending() const { return pending_.size() - sent_; }

    void WritePending() {
        sent_ += userGone_ ? Pending() : WriteSome(std::string_view(pending_).substr(sent_));
        if (Pending() == 0) {
            pending_.clear();
            sent_ = 0;
        }
    }

    void PassKeys(short revents) {
        char buf[4096];
        const ssize_t n = (revents & POLLIN) ? ::read(STDIN_FILENO, buf, sizeof buf) : 0;
        if (n > 0) keys_.append(buf, std::size_t(n));
        else if (n == 0 || (errno != EAGAIN && errno != EINTR)) UserTerminalGone();
    }

    void WriteKeys() {
        const ssize_t n = ::write(master_, keys_.data(), keys_.size());
        if (n > 0) keys_.erase(0, std::size_t(n));
    }

    // The terminal went away: hang the tool up as a shell does, and end
    // the wait soon.
    void UserTerminalGone() {
        if (userGone_) return;
        userGone_ = true;
        SignalToolJob(SIGHUP);
        if (giveUpMs_ < 0) giveUpMs_ = posix_io::MonotonicMs() + kGraceMs;
    }

    void TakeTerminal() {
        const termios relay = RelayModes(userModes_);
        ::tcsetattr(STDIN_FILENO, TCSADRAIN, &relay);
        CopySize(STDOUT_FILENO, master_, &recorder_);
    }

    void WaitLeader() {
        int status = 0;
        pid_t r;
        while ((r = ::waitpid(leader_, &status, WNOHANG | WUNTRACED)) < 0 && errno == EINTR) {}
        if (r == leader_ && WIFSTOPPED(status)) {
            // The tool was stopped from the keyboard: this program stops
            // with it, the user's terminal in its modes, and both go on
            // together.
            ::tcsetattr(STDIN_FILENO, TCSADRAIN, &userModes_);
            TRunSignals::StopHere();
            TakeTerminal();
            ::kill(leader_, SIGCONT);
            return;
        }
        if (r == leader_ || r < 0) {  // ended (or reaped elsewhere)
            leaderEnded_ = true;
            if (r == leader_) status_ = status;
            const std::int64_t now = posix_io::MonotonicMs();
            quietUntilMs_ = now + kQuietMs;
            endByMs_ = now + kGraceMs;
        }
    }

    int master_;
    pid_t leader_;
    termios userModes_;
    TOutputRecorder& recorder_;
    TWakePipe& wake_;
    // The user's terminal, opened anew where it can be, so that its writes
    // can be made not to wait without changing the descriptor this program
    // shares with the shell that started it.
    TFd ownOutput_{OwnOutput()};
    int out_ = ownOutput_.Get() >= 0 ? ownOutput_.Get() : STDOUT_FILENO;
    bool nonBlocking_ = ownOutput_.Get() >= 0;
    std::string pending_;  // read, not yet written from sent_ on
    std::size_t sent_ = 0;
    std::string keys_;  // typed, not yet taken by the pseudo terminal
    bool leaderEnded_ = false, outputEnded_ = false, userGone_ = false;
    std::int64_t quietUntilMs_ = 0, endByMs_ = 0, giveUpMs_ = -1;
    int status_ = -1;
};

}  // namespace

TPtyRun RunOnPty(const std::vector<std::string>& args) {
    TPtyRun run;
    if (args.empty() || args[0].empty()) {
        run.Started = true;
        run.Error = ENOENT;
        return run;
    }
    termios userModes{};
    winsize size{};
    if (!OwnTerminal() || ::tcgetattr(STDIN_FILENO, &userModes) != 0 ||
        ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
        run.Failure = NotRecordedNoTerminal();
        return run;
    }
    std::string slavePath;
    TFd master(OpenPty(slavePath));
    TFd slave(master.Get() < 0 ? -1 : ::open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (slave.Get() < 0) {
        run.Failure = NotRecordedNoPseudoTerminal();
        return run;
    }
    ::tcsetattr(slave.Get(), TCSANOW, &userModes);
    if (size.ws_row == 0 || size.ws_col == 0) size = {25, 80, 0, 0};
    ::ioctl(slave.Get(), TIOCSWINSZ, &size);

    TOutputRecorder recorder(size.ws_row, size.ws_col, LocaleTextCharset());
    if (!recorder.Start(run.Failure)) return run;
    run.Started = true;

    TLaunch launch;
    launch.Program = args[0];
    std::replace(launch.Program.begin(), launch.Program.end(), '\\', '/');
    std::vector<std::string> argv = args;
    for (auto& a : argv) launch.Argv.push_back(a.data());
    launch.Argv.push_back(nullptr);
    const std::string start = FileStart(launch.Program);
    launch.Script = LooksLikeShellScript(start.data(), start.size());
    launch.ShellArgs = {"/bin/sh", launch.Program};
    launch.ShellArgs.insert(launch.ShellArgs.end(), args.begin() + 1, args.end());
    for (auto& a : launch.ShellArgs) launch.ShellArgv.push_back(a.data());
    launch.ShellArgv.push_back(nullptr);
    for (int fd = 0; fd < 3; ++fd) launch.ToPty[fd] = ::isatty(fd);
    launch.Slave = slave.Get();
    int errorPipe[2];
    if (::pipe2(errorPipe, O_CLOEXEC) != 0) {
        run.Error = errno;
        run.Output = recorder.Finish();
        return run;
    }
    TFd errorRead(errorPipe[0]), errorWrite(errorPipe[1]);
    ::fcntl(errorRead.Get(), F_SETFL, O_NONBLOCK);
    launch.ErrorWrite = errorWrite.Get();

    TWakePipe wake;
    gReceived = 0;
    gWakeWrite = wake.WriteEnd();
    {
        // Installed before the start, so that an early SIGTERM cannot end
        // this program and leave the tool.
        TRunSignals signals;
        const termios relay = RelayModes(userModes);
        ::tcsetattr(STDIN_FILENO, TCSADRAIN, &relay);
        sigset_t all, old;
        sigfillset(&all);
        ::sigprocmask(SIG_BLOCK, &all, &old);
        const pid_t leader = ::fork();
        if (leader == 0) StartSession(launch, master.Get(), errorRead.Get());
        const int forkError = errno;
        ::sigprocmask(SIG_SETMASK, &old, nullptr);
        slave.Close();
        errorWrite.Close();
        if (leader < 0) {
            run.Error = forkError;
        } else {
            ::fcntl(master.Get(), F_SETFL, ::fcntl(master.Get(), F_GETFL) | O_NONBLOCK);
            gMaster = master.Get();
            CopySize(STDOUT_FILENO, master.Get(), nullptr);  // resized while it started
            TRelay relayLoop(master.Get(), leader, userModes, recorder, wake);
            run.WaitStatus = relayLoop.Run();
            gMaster = -1;
            int error = 0;
            if (::read(errorRead.Get(), &error, sizeof error) == ssize_t(sizeof error)) {
                run.Error = error;
                run.WaitStatus = -1;
            }
        }
        ::tcsetattr(STDIN_FILENO, TCSADRAIN, &userModes);
        gWakeWrite = -1;
    }
    // Closing the pseudo terminal hangs up whatever of the tool is left.
    master.Close();
    run.Output = recorder.Finish();
    if (const int received = gReceived) ::raise(received);
    return run;
}

}  // namespace posix_job
