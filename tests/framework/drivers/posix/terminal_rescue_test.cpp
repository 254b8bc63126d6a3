// The rescue handlers: the terminal's settings and screen come back after
// every signal that ends or stops the process holding it, and the desktop
// takes the terminal over again when the process continues.
#include "drivers/posix/session/terminal_rescue.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "drivers/posix/session/terminal_driver.h"
#include "support/pty_fixture.h"

namespace {

using namespace std::chrono_literals;

bool Contains(const std::string& s, const std::string& what) { return s.find(what) != std::string::npos; }

// Alive and no zombie (an orphan's parent may take its time to reap it).
bool ProcessRuns(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const std::size_t end = line.rfind(')');
    return end != std::string::npos && end + 2 < line.size() && line[end + 2] != 'Z';
}

const std::string kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
const std::string kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// A child process that holds the terminal (as its controlling terminal) and
// waits for events until a signal ends it; or has handed it to a tool that
// ended and waits at the prompt for a key; or to a tool that runs, in a
// process group of its own in the terminal's foreground; or has given the
// foreground to a process group that is no child of its own (a job of the
// session's shell). Every wait is bounded, so that a fault fails the test
// instead of hanging it.
enum class TState { Desktop, Prompt, ToolRuns, StrangerHasTerminal };

class TerminalSignalTest : public testing::Test {
protected:
    void SetUp() override { StartChild(TState::Desktop); }

    void StartChild(TState state) {
        const bool atThePrompt = state == TState::Prompt;
        const bool toolRuns = state == TState::ToolRuns || state == TState::StrangerHasTerminal;
        ASSERT_TRUE(pty_.Ok());
        cooked_ = pty_.Modes();
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        child_ = ::fork();
        ASSERT_GE(child_, 0);
        if (child_ == 0) {
            ::close(ready[0]);
            ::setsid();
            const int tty = ::open(pty_.SlavePath().c_str(), O_RDWR);  // becomes the controlling terminal
            pid_t stranger = 0;
            if (state == TState::StrangerHasTerminal) {
                stranger = ::fork();
                if (stranger == 0) {
                    ::setpgid(0, 0);
                    for (int i = 0; i < 2000; ++i) ::usleep(10000);
                    ::_exit(0);
                }
                ::setpgid(stranger, stranger);
            }
            if (toolRuns) {
                // The program is no session leader here, so that its end
                // hangs nothing up by itself: the session's leader stays,
                // as a login shell does, and reports how the program ended.
                ::alarm(20);
                const pid_t program = ::fork();
                if (program > 0) {
                    int status = 0;
                    ::waitpid(program, &status, 0);
                    const char how = WIFSIGNALED(status) ? char(WTERMSIG(status)) : 0;
                    const ssize_t w = ::write(ready[1], &how, 1);
                    (void)w;
                    for (;;) ::pause();
                }
            }
            ::setenv("TERM", "xterm-256color", 1);
            TTerminalDriver driver({.InputFd = tty, .OutputFd = tty});
            std::string error;
            if (!driver.Start(error)) ::_exit(3);
            ::alarm(20);  // never outlive a broken test
            if (atThePrompt) {
                driver.Suspend();
                driver.ConsoleChildEnded();
                driver.ConsoleGotoRow(29);
                driver.ConsoleWrite(">> press a key");
            }
            if (toolRuns) {
                driver.Suspend();
                termios raw = cooked_;
                ::cfmakeraw(&raw);
                ::tcsetattr(tty, TCSANOW, &raw);  // as a tool sets it
                const pid_t tool = stranger ? stranger : ::fork();
                if (tool == 0) {
                    ::setpgid(0, 0);
                    for (int i = 0; i < 2000; ++i) ::usleep(10000);
                    ::_exit(0);
                }
                ::setpgid(tool, tool);
                ::tcsetpgrp(tty, tool);
                const pid_t ids[2] = {::getpid(), tool};
                const ssize_t t = ::write(ready[1], ids, sizeof ids);
                (void)t;
            }
            if (state == TState::Desktop) driver.Flush(TScreenBuffer());  // the take-over goes out
            const ssize_t w = ::write(ready[1], "R", 1);
            (void)w;
            for (;;) {
                if (atThePrompt) {
                    driver.ConsoleWaitKey();
                    continue;
                }
                if (toolRuns) {  // waits, as for the tool's end
                    ::pause();
                    continue;
                }
                TEvent e;
                if (driver.GetEvent(e, -1) && e.What == evKeyDown && e.KeyDown.CharCode() == 'q') {
                    // The end, with an outside SIGSTOP just after it began.
                    BeginFinalHandBack();
                    ::raise(SIGSTOP);
                    driver.Stop();
                    ::_exit(0);
                }
            }
        }
        ::close(ready[1]);
        char c = 0;
        pollfd p{ready[0], POLLIN, 0};
        ASSERT_EQ(::poll(&p, 1, 5000), 1);
        if (toolRuns) {
            pid_t ids[2];
            ASSERT_EQ(::read(ready[0], ids, sizeof ids), ssize_t(sizeof ids));
            program_ = ids[0];
            tool_ = ids[1];
        }
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        if (toolRuns) statusFd_ = ready[0];
        else ::close(ready[0]);
        pty_.Read();
        for (int i = 0; i < 200 && (pty_.Modes().c_lflag & ICANON); ++i) std::this_thread::sleep_for(10ms);
        ASSERT_FALSE(pty_.Modes().c_lflag & ICANON);
    }

    void TearDown() override {
        if (child_ > 0 && !reaped_) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
    }

    // The child's status once it ended (or stopped, with WUNTRACED); false
    // when that did not happen within five seconds.
    bool Wait(int& status, int options = 0) {
        for (int i = 0; i < 500; ++i) {
            const pid_t r = ::waitpid(child_, &status, options | WNOHANG);
            if (r == child_) {
                if (!WIFSTOPPED(status)) reaped_ = true;
                return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    TPty pty_;
    termios cooked_{};
    pid_t child_ = -1;
    pid_t program_ = -1;  // in TState::ToolRuns: the program; child_ leads its session
    pid_t tool_ = -1;
    int statusFd_ = -1;  // in TState::ToolRuns: the signal that ended the program
    bool reaped_ = false;
};

TEST_F(TerminalSignalTest, TermEndsQuietlyWithTheTerminalRestored) {
    ::kill(child_, SIGTERM);
    int status = 0;
    ASSERT_TRUE(Wait(status));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(SameModes(cooked_, pty_.Modes()));
    EXPECT_TRUE(Contains(pty_.Read(), "\x1b[?1049l"));
}

TEST_F(TerminalSignalTest, HangUpEndsQuietly) {
    ::kill(child_, SIGHUP);
    int status = 0;
    ASSERT_TRUE(Wait(status));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(SameModes(cooked_, pty_.Modes()));
}

TEST_F(TerminalSignalTest, CrashRestoresThenEndsByTheSignal) {
    ::kill(child_, SIGSEGV);
    int status = 0;
    ASSERT_TRUE(Wait(status));
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_TRUE(SameModes(cooked_, pty_.Modes()));
    EXPECT_TRUE(Contains(pty_.Read(), kMouseOff));
}

TEST_F(TerminalSignalTest, AbortRestoresThenEndsByTheSignal) {
    ::kill(child_, SIGABRT);
    int status = 0;
    ASSERT_TRUE(Wait(status));
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    EXPECT_TRUE(SameModes(cooked_, pty_.Modes()));
}

TEST_F(TerminalSignalTest, InterruptFromOutsideRestoresThenEnds) {
    ::kill(child_, SIGINT);
    int status = 0;
    ASSERT_TRUE(Wait(status));
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    EXPECT_TRUE(SameModes(cooked_, pty_.Modes()));
}

TEST_F(TerminalSignalTest, ContinueAfterAnOutsideStopTakesOverAgain) {
    ::kill(child_, SIGSTOP);
    int status = 0;
    ASSERT_TRUE(Wait(status, WUNTRACED));
    ASSERT_TRUE(WIFSTOPPED(status));
    // Meanwhile a shell put the terminal into its own modes.
    termios shell = cooked_;
    ::tcsetattr(pty_.Slave(), TCSANOW, &shell);

    ::kill(child_, SIGCONT);
    const std::string again = pty_.Read(1000);
    EXPECT_TRUE(Contains(again, "\x1b[?1049h"));
    EXPECT_TRUE(Contains(again, kMouseOn));
    EXPECT_FALSE(pty_.Modes().c_lflag & ICANON);

    ::kill(child_, SIGTERM);
    ASSERT_TRUE(Wait(status));
    EXPECT_TRUE(SameModes(cooked_, pty_.Modes()));
}

TEST_F(TerminalSignalTest, TerminalStopHandsBackAndTakesOverAgain) {
    // The child leads its own session, so the kernel discards the stop
    // itself (an orphaned process group); the terminal must come back all
    // the same, handed back first and then taken over.
    ::kill(child_, SIGTSTP);
    const std::string out = pty_.Read(1000);
    const auto back = out.find("\x1b[?1049l");
    const auto over = out.rfind("\x1b[?1049h");
    ASSERT_NE(back, std::string::npos);
    ASSERT_NE(over, std::string::npos);
    EXPECT_LT(back, over);
    EXPECT_FALSE(pty_.Modes().c_lflag & ICANON);
    int status = 0;
    EXPECT_EQ(::waitpid(child_, &status, WNOHANG), 0);  // still running
}

// An outside SIGSTOP once the end has begun, and the SIGCONT after it: the
// continue takes nothing over (had the end's hand-back been written already,
// the terminal would stay taken), and the end hands the terminal back.
TEST_F(TerminalSignalTest, AContinueDuringTheEndTakesNothingOver) {
    pty_.Type("q");
    int status = 0;
    ASSERT_TRUE(Wait(status, WUNTRACED));
    ASSERT_TRUE(WIFSTOPPED(status));
    pty_.Read();
    ::kill(child_, SIGCONT);
    ASSERT_TRUE(Wait(status));
    ASSERT_TRUE(WIFEXITED(status));
    const std::string end = pty_.Read();
    EXPECT_TRUE(Contains(end, "\x1b[?1049l"));
    EXPECT_FALSE(Contains(end, "\x1b[?1049h")) << "took the terminal again";
    EXPECT_TRUE(SameModes(cooked_, pty_.Modes()));
}

// Signals sent from outside whose default action ends the process (a
// timer, a CPU or file-size limit, kill -USR1, a pipe gone): each hands the
// terminal back before it ends the program.
class EndingSignalTest : public TerminalSignalTest, public testing::WithParamInterface<int> {};

TEST_P(EndingSignalTest, RestoresThenEndsByTheSignal) {
    ::kill(child_, GetParam());
    int status = 0;
    ASSERT_TRUE(Wait(status));
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), GetParam());
    EXPECT_TRUE(SameModes(cooked_, pty_.Modes()));
    const std::string out = pty_.Read();
    EXPECT_TRUE(Contains(out, "\x1b[?1049l"));
    EXPECT_TRUE(Contains(out, kMouseOff));
}

// Crashes (BUS, FPE, ILL, TRAP, SYS), what comes from outside, and the
// real-time signals and SIGIO, which no list written by hand had.
const std::vector<int> kEndingSignals = {
    SIGBUS,  SIGFPE,    SIGILL,  SIGTRAP, SIGSYS,   SIGPIPE,  SIGUSR1, SIGUSR2,      SIGALRM,      SIGXCPU,
    SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGRTMIN, SIGRTMAX, SIGPWR,  SIGRTMIN + 1, SIGRTMAX - 1, SIGSTKFLT,
};

std::string SignalName(const testing::TestParamInfo<int>& info) {
    if (info.param == SIGRTMIN) return "RTMIN";
    if (info.param == SIGRTMAX) return "RTMAX";
    if (info.param > SIGRTMIN && info.param < SIGRTMAX) return "RT" + std::to_string(info.param);
    const char* name = sigabbrev_np(info.param);
    return std::string(name ? name : "signal") + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(EveryEndingSignal, EndingSignalTest, testing::ValuesIn(kEndingSignals), SignalName);

// At the tool's prompt the terminal is in the desktop's raw mode while the
// screen is the plain console's: every ending signal puts the start-up
// settings back byte for byte (before, a crash signal left the keys raw,
// without echo and without the keys' signals).
class PromptSignalTest : public TerminalSignalTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override { StartChild(TState::Prompt); }
};

TEST_P(PromptSignalTest, PutsTheStartUpSettingsBack) {
    ::kill(child_, GetParam());
    int status = 0;
    ASSERT_TRUE(Wait(status));
    if (GetParam() == SIGTERM || GetParam() == SIGHUP) {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    } else {
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), GetParam());
    }
    EXPECT_TRUE(SameModes(cooked_, pty_.Modes()));
    EXPECT_TRUE(Contains(pty_.Read(), kMouseOff));  // what a tool may have left on
}

// An ending signal that reaches the rescue while a tool runs: the tool's group
// is hung up and the terminal restored, whoever has its foreground.
class ToolSignalTest : public TerminalSignalTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override { StartChild(TState::ToolRuns); }
    void TearDown() override {
        if (tool_ > 0) ::kill(tool_, SIGKILL);
        if (statusFd_ >= 0) ::close(statusFd_);
        TerminalSignalTest::TearDown();
    }
};

TEST_P(ToolSignalTest, HangsTheToolUpAndRestores) {
    ::kill(program_, GetParam());
    pollfd p{statusFd_, POLLIN, 0};
    char how = 0;
    ASSERT_EQ(::poll(&p, 1, 5000), 1);
    ASSERT_EQ(::read(statusFd_, &how, 1), 1);
    EXPECT_EQ(how, GetParam()) << "the signal that ended the program";
    EXPECT_TRUE(SameModes(cooked_, pty_.Modes()));
    bool gone = false;
    for (int i = 0; i < 200 && !gone; ++i) {
        gone = !ProcessRuns(tool_);
        if (!gone) std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(gone) << "the tool outlived the program";
}

// A foreground group that holds no child of the program is left alone: it is
// another job of the session's shell, not a tool of the program's.
class StrangerSignalTest : public ToolSignalTest {
protected:
    void SetUp() override { StartChild(TState::StrangerHasTerminal); }
};

TEST_F(StrangerSignalTest, AGroupThatIsNoToolOfTheProgramsIsLeftRunning) {
    ::kill(program_, SIGUSR1);
    pollfd p{statusFd_, POLLIN, 0};
    char how = 0;
    ASSERT_EQ(::poll(&p, 1, 5000), 1);
    ASSERT_EQ(::read(statusFd_, &how, 1), 1);
    EXPECT_EQ(how, SIGUSR1);
    EXPECT_TRUE(SameModes(cooked_, pty_.Modes()));
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(ProcessRuns(tool_)) << "a process that was no tool of the program's was hung up";
}

INSTANTIATE_TEST_SUITE_P(FromOutside, ToolSignalTest, testing::Values(SIGUSR1, SIGPIPE, SIGALRM, SIGSEGV, SIGRTMIN),
                         SignalName);

INSTANTIATE_TEST_SUITE_P(CrashesAndEnds, PromptSignalTest,
                         testing::Values(SIGSEGV, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSYS, SIGTERM, SIGHUP,
                                         SIGRTMIN),
                         SignalName);

}  // namespace

namespace {

// A job-control shell in miniature on the pseudo terminal: a session of its
// own whose job, the program, has a process group of its own in the
// terminal's foreground. When the job stops, the shell takes the terminal
// and tells the test ('S'); the test answers 'c' (continue it in the
// background, as kill -CONT does) or 'f' (give it the terminal and continue
// it, as fg does). 'X' and the exit status follow when the job ends.
class JobControlTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty_.Ok());
        cooked_ = pty_.Modes();
        int report[2], orders[2], quit[2];
        ASSERT_EQ(::pipe(report), 0);
        ASSERT_EQ(::pipe(orders), 0);
        ASSERT_EQ(::pipe(quit), 0);
        shell_ = ::fork();
        ASSERT_GE(shell_, 0);
        if (shell_ == 0) RunShell(report[1], orders[0], quit[0]);
        ::close(report[1]);
        ::close(orders[0]);
        ::close(quit[0]);
        report_ = report[0];
        orders_ = orders[1];
        quit_ = quit[1];
        ASSERT_EQ(Next(), 'R');
        pty_.Read();
    }

    void TearDown() override {
        if (shell_ > 0) {
            ::kill(shell_, SIGKILL);
            ::waitpid(shell_, nullptr, 0);
        }
        for (int fd : {report_, orders_, quit_}) ::close(fd);
    }

    // The next report of the shell or the program; 0 after five seconds.
    char Next() {
        pollfd p{report_, POLLIN, 0};
        char c = 0;
        if (::poll(&p, 1, 5000) != 1 || ::read(report_, &c, 1) != 1) return 0;
        return c;
    }
    void Order(char c) {
        const ssize_t w = ::write(orders_, &c, 1);
        (void)w;
    }
    void Quit() {
        const ssize_t w = ::write(quit_, "q", 1);
        (void)w;
    }

    TPty pty_;
    termios cooked_{};
    pid_t shell_ = -1;
    int report_ = -1, orders_ = -1, quit_ = -1;

private:
    [[noreturn]] void RunShell(int report, int orders, int quit) {
        ::setsid();
        const int tty = ::open(pty_.SlavePath().c_str(), O_RDWR);
        ::signal(SIGTTOU, SIG_IGN);  // as a shell does, to hand the terminal around
        ::alarm(20);
        const pid_t job = ::fork();
        if (job == 0) RunProgram(tty, report, quit);
        ::setpgid(job, job);
        ::tcsetpgrp(tty, job);
        char c = 'S';
        for (;;) {
            int status = 0;
            if (::waitpid(job, &status, WUNTRACED) != job) ::_exit(2);
            if (!WIFSTOPPED(status)) {
                const char end[2] = {'X', char(WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status))};
                const ssize_t w = ::write(report, end, 2);
                (void)w;
                ::_exit(0);
            }
            ::tcsetpgrp(tty, ::getpgrp());
            termios own{};  // the shell's line editing: no echo, no line mode
            ::tcgetattr(tty, &own);
            own.c_lflag &= ~tcflag_t(ECHO | ICANON);
            ::tcsetattr(tty, TCSANOW, &own);
            c = 'S';
            if (::write(report, &c, 1) != 1 || ::read(orders, &c, 1) != 1) ::_exit(2);
            if (c == 'f') ::tcsetpgrp(tty, job);
            ::kill(job, SIGCONT);
        }
    }

    // Takes the terminal once it is in the foreground; on 'q' it quits as
    // the desktop does after Alt-X, with a SIGTSTP that comes first.
    [[noreturn]] static void RunProgram(int tty, int report, int quit) {
        ::signal(SIGTTOU, SIG_DFL);  // a job's, as a shell starts it
        ::setpgid(0, 0);
        for (int i = 0; i < 500 && ::tcgetpgrp(tty) != ::getpgrp(); ++i) ::usleep(10000);
        ::setenv("TERM", "xterm-256color", 1);
        TTerminalDriver driver({.InputFd = tty, .OutputFd = tty});
        std::string error;
        if (!driver.Start(error)) ::_exit(3);
        driver.Flush(TScreenBuffer());  // the take-over goes out with the first output
        const ssize_t w = ::write(report, "R", 1);
        (void)w;
        char c;
        if (::read(quit, &c, 1) != 1) ::_exit(4);
        ::kill(::getpid(), SIGTSTP);
        driver.Stop();
        ::_exit(0);
    }
};

// Stopped just before the end and continued in the background: the end
// neither stops the program again nor takes the terminal, and writes and
// sets nothing on the terminal the shell has taken. Before, the end's restore of the settings
// stopped the program (SIGTTOU), and the fg that followed took the terminal
// again (alternate screen, mouse, hidden cursor) and ended with status 0.
TEST_F(JobControlTest, AStopDuringTheEndLeavesTheTerminalHandedBack) {
    Quit();
    ASSERT_EQ(Next(), 'S');  // stopped, the terminal handed back
    const std::string handedBack = pty_.Read();
    EXPECT_TRUE(Contains(handedBack, "\x1b[?1049l"));
    const termios shells = pty_.Modes();
    EXPECT_FALSE(shells.c_lflag & ECHO);  // the shell's own settings now
    Order('c');
    int stops = 0;
    char c;
    while ((c = Next()) == 'S') {
        ++stops;
        Order('f');
    }
    ASSERT_EQ(c, 'X');
    EXPECT_EQ(Next(), 0) << "exit status";
    EXPECT_EQ(stops, 0) << "stopped again while it ended";
    EXPECT_EQ(pty_.Read(), "") << "wrote to the shell's terminal";
    EXPECT_TRUE(SameModes(shells, pty_.Modes())) << "changed the shell's settings";
}

}  // namespace
