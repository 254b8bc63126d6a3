// The rescue handlers: the terminal's settings and screen come back after
// every signal that ends or stops the process holding it, and the desktop
// takes the terminal over again when the process continues.
#include "drivers/posix/session/terminal_rescue.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>
#include <vector>

#include "drivers/posix/session/terminal_driver.h"
#include "framework/drivers/posix/pty_fixture.h"

namespace {

using namespace std::chrono_literals;

bool Contains(const std::string& s, const std::string& what) { return s.find(what) != std::string::npos; }

const std::string kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
const std::string kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// A child process that holds the terminal (as its controlling terminal) and
// waits for events until a signal ends it; or, atThePrompt, has handed it to
// a tool that ended and waits at the prompt for a key. Every wait is bounded,
// so that a fault fails the test instead of hanging it.
class TerminalSignalTest : public testing::Test {
protected:
    void SetUp() override { StartChild(false); }

    void StartChild(bool atThePrompt) {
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
            const ssize_t w = ::write(ready[1], "R", 1);
            (void)w;
            for (;;) {
                if (atThePrompt) {
                    driver.ConsoleWaitKey();
                    continue;
                }
                TEvent e;
                driver.GetEvent(e, -1);
            }
        }
        ::close(ready[1]);
        char c = 0;
        pollfd p{ready[0], POLLIN, 0};
        ASSERT_EQ(::poll(&p, 1, 5000), 1);
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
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
    void SetUp() override { StartChild(true); }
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

INSTANTIATE_TEST_SUITE_P(CrashesAndEnds, PromptSignalTest,
                         testing::Values(SIGSEGV, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSYS, SIGTERM, SIGHUP,
                                         SIGRTMIN),
                         SignalName);

}  // namespace
