// The terminal driver where terminals misbehave: a late answer to the
// start-up cursor question, sizes no screen has, modes a tool left set, and
// a terminal that goes away in each state the driver can be in.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <thread>

#include "core/keys.h"
#include "drivers/posix/session/terminal_driver.h"
#include "drivers/posix/session/terminal_sequences.h"
#include "drivers/screen_limits.h"
#include "support/pty_fixture.h"

namespace {

using namespace std::chrono_literals;

bool Contains(const std::string& s, const std::string& what) { return s.find(what) != std::string::npos; }

class TerminalStressTest : public testing::Test {
protected:
    TerminalStressTest() : driver_({.InputFd = pty_.Slave(), .OutputFd = pty_.Slave(), .EndWhenTerminalLost = false}) {}

    void StartDriver() {
        ASSERT_TRUE(pty_.Ok());
        std::string error;
        ASSERT_TRUE(driver_.Start(error)) << error;
        // The take-over goes out with the first output (a frame, as a rule;
        // one of the largest size would fill the pseudo terminal unread).
        driver_.ConsoleWrite("");
        takeOver_ = pty_.Read();
    }

    // The events the driver delivers within waitMs, as key codes (0 for
    // anything that is not a key).
    std::vector<int> Keys(int waitMs) {
        std::vector<int> keys;
        TEvent e;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        while (std::chrono::steady_clock::now() < end) {
            if (driver_.GetEvent(e, 20)) keys.push_back(e.What == evKeyDown ? e.KeyDown.KeyCode : 0);
        }
        return keys;
    }

    TPty pty_;
    TTermVariable term_{"xterm-256color"};
    TTerminalDriver driver_;
    std::string takeOver_;
};

TEST_F(TerminalStressTest, TheCursorQuestionIsAskedBeforeTheDesktopAndNeverWaitedFor) {
    const auto start = std::chrono::steady_clock::now();
    StartDriver();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 200ms);  // Read waits 20 ms of quiet itself
    const std::size_t question = takeOver_.find(CursorPositionQuestion());
    ASSERT_NE(question, std::string::npos);
    EXPECT_LT(question, takeOver_.find("\x1b[?1049h"));
}

// Nothing is written before the first output, which then carries the
// question and the take-over ahead of itself, in one write.
TEST_F(TerminalStressTest, TheTakeOverGoesOutWithTheFirstOutput) {
    ASSERT_TRUE(pty_.Ok());
    std::string error;
    ASSERT_TRUE(driver_.Start(error)) << error;
    EXPECT_EQ(pty_.Read(), "");
    driver_.ConsoleWrite("x");
    const std::string first = pty_.Read();
    EXPECT_EQ(first.find(CursorPositionQuestion()), 0u);
    EXPECT_LT(first.find("\x1b[?1049h"), first.rfind('x'));
    driver_.ConsoleWrite("y");
    const std::string second = pty_.Read();
    EXPECT_TRUE(Contains(second, "y"));
    EXPECT_FALSE(Contains(second, CursorPositionQuestion()));
    EXPECT_FALSE(Contains(second, "\x1b[?1049h"));
}

TEST_F(TerminalStressTest, ALateCursorAnswerIsNoKeyAndTheRealKeysStillWork) {
    const struct {
        const char* name;
        std::string answer;  // what the terminal sends, late
        int column;          // the column it tells
    } cases[] = {
        {"row 1, column 1 (reads as F3)", "\x1b[1;1R", 1},
        {"row 1, column 3 (reads as Alt-F3)", "\x1b[1;3R", 3},
        {"another row", "\x1b[24;17R", 17},
        {"in two pieces", "\x1b[1;|3R", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartDriver();
        EXPECT_EQ(Keys(150), std::vector<int>{});  // no answer yet: the first frame is not held up
        const std::string answer = c.answer;
        const std::size_t cut = answer.find('|');
        if (cut == std::string::npos) {
            pty_.Type(answer);
        } else {
            pty_.Type(answer.substr(0, cut));
            EXPECT_EQ(Keys(10), std::vector<int>{});
            pty_.Type(answer.substr(cut + 1));
        }
        EXPECT_EQ(Keys(100), std::vector<int>{});
        // After the answer the same bytes are keys again.
        pty_.Type("\x1bOR\x1b[1;3R");
        EXPECT_EQ(Keys(100), (std::vector<int>{kbF3, kbAltF3}));
        driver_.Stop();
        const std::string handBack = pty_.Read();
        EXPECT_EQ(handBack.size() >= 2 && handBack.substr(handBack.size() - 2) == "\r\n", c.column > 1)
            << "the line the program started in is ended at the hand-back when it was not at its start";
    }
}

TEST_F(TerminalStressTest, ATerminalThatAnswersOnlyTheFenceKeepsItsFunctionKeys) {
    StartDriver();
    pty_.Type("\x1b[?62;22c");  // device attributes, no cursor report before them
    EXPECT_EQ(Keys(60), std::vector<int>{});
    pty_.Type("\x1b[1;1R\x1b[1;3R");
    EXPECT_EQ(Keys(100), (std::vector<int>{kbF3, kbAltF3}));
}

TEST_F(TerminalStressTest, ScreenSizesAreBoundedAndZeroKeepsTheLastGoodSize) {
    const struct {
        int cols, rows;
        TPoint expected;
    } cases[] = {
        {65535, 65535, {kMaxScreenColumns, kMaxScreenRows}},
        {kMaxScreenColumns + 1, 40, {kMaxScreenColumns, 40}},
        {132, kMaxScreenRows + 1, {132, kMaxScreenRows}},
        {0, 0, {132, kMaxScreenRows}},  // the last good size
        {0, 50, {132, kMaxScreenRows}},
        {1, 1, {1, 1}},
    };
    pty_.SetSize(65535, 65535);
    StartDriver();
    EXPECT_EQ(driver_.Size(), (TPoint{kMaxScreenColumns, kMaxScreenRows}));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
        pty_.SetSize(c.cols, c.rows);
        ::raise(SIGWINCH);
        TEvent e;
        ASSERT_TRUE(driver_.GetEvent(e, 1000));
        EXPECT_EQ(e.Message.Command, cmScreenChanged);
        EXPECT_EQ(driver_.Size(), c.expected);
    }
    EXPECT_LE(driver_.ConsoleHeight(), kMaxScreenRows);
}

// What a tool may leave set is reset when the desktop takes the terminal
// (at start-up too), before the console's prompt, and when it is handed back.
TEST_F(TerminalStressTest, LeftoverModesAreResetAtEveryChangeOfHands) {
    const std::string reset = ModeResetSequence();
    for (const char* mode : {"\x1b[r", "\x1b[?6l", "\x1b[4l", "\x1b[?1l", "\x1b>", "\x1b[?1005l", "\x1b[?1015l",
                             "\x1b[?2004l", "\x1b(B", "\x0f", "\x1b[m"})
        EXPECT_TRUE(Contains(reset, mode)) << mode + 1;
    EXPECT_FALSE(Contains(reset, "\x1b[3J")) << "the history stays";
    EXPECT_FALSE(Contains(reset,
                          "\x1b"
                          "c"))
        << "no full reset";

    StartDriver();
    // An unfinished control string ends first; the modes are reset on the
    // desktop's screen.
    EXPECT_EQ(takeOver_.find(CursorPositionQuestion() + "\x18\x1b\\"), 0u);
    EXPECT_LT(takeOver_.find("\x1b[?1049h"), takeOver_.find(reset));

    driver_.Suspend();
    std::string handBack = pty_.Read();
    EXPECT_EQ(handBack.find("\x18\x1b\\"), 0u);
    EXPECT_LT(handBack.find(reset), handBack.find("\x1b[?1049l"));

    // The prompt after a tool: at its row whatever region the tool set, in
    // plain text and colours.
    pty_.Type("");
    driver_.ConsoleGotoRow(23);
    driver_.ConsoleWrite(">> prompt");
    const std::string console = pty_.Read();
    EXPECT_LT(console.find("\x1b[r"), console.find("\x1b[24H"));
    EXPECT_LT(console.find(PlainTextSequence()), console.find(">> prompt"));
    EXPECT_TRUE(Contains(PlainTextSequence(), "\x1b[m"));

    driver_.Resume();
    const std::string takeOver = pty_.Read();
    EXPECT_EQ(takeOver.find("\x18\x1b\\"), 0u);
    EXPECT_LT(takeOver.find("\x1b[?1049h"), takeOver.find(reset));
    driver_.Stop();
    handBack = pty_.Read();
    EXPECT_LT(handBack.find(reset), handBack.find("\x1b[?1049l"));
}

// Keyboard flags a tool pushed (the progressive keyboard protocol, CSI > 1 u)
// live on the normal screen's stack: they are popped there after the run, at
// the prompt and as the desktop takes the terminal back, and at the end, so
// that the user's shell does not get keys it cannot read.
TEST_F(TerminalStressTest, KeyboardFlagsAToolPushedArePoppedOnTheNormalScreen) {
    const std::string pop = "\x1b[<u";
    // Where it is found after the position of `after`; npos when it is not.
    const auto popAfter = [&](const std::string& out, std::size_t after) {
        return after == std::string::npos ? std::string::npos : out.find(pop, after);
    };
    StartDriver();
    driver_.Suspend();
    pty_.Read();
    pty_.Type("");  // the tool pushed its flags and ended
    driver_.ConsoleGotoRow(23);
    EXPECT_TRUE(Contains(pty_.Read(), pop)) << "at the prompt";
    driver_.Resume();
    const std::string takeOver = pty_.Read();
    EXPECT_LT(takeOver.find(pop), takeOver.find("\x1b[?1049h")) << "before the alternate screen";
    driver_.Stop();
    const std::string handBack = pty_.Read();
    EXPECT_NE(popAfter(handBack, handBack.find("\x1b[?1049l")), std::string::npos) << "after the normal screen";
}

// A tool runs as a job of its own: resizes meanwhile signal it, not the
// program, which must learn the size as it takes the terminal back. A resize
// while the prompt waits comes with the same one report; the keys typed after
// the return come after it.
TEST_F(TerminalStressTest, AResizeDuringAToolIsReportedOnResume) {
    for (bool atThePrompt : {false, true}) {
        SCOPED_TRACE(atThePrompt ? "and at the prompt" : "while the tool ran");
        StartDriver();
        driver_.Suspend();
        pty_.SetSize(120, 40);  // no SIGWINCH reaches the driver
        if (atThePrompt) {
            std::thread user([&] {
                std::this_thread::sleep_for(20ms);
                pty_.SetSize(100, 30);
                ::raise(SIGWINCH);
                std::this_thread::sleep_for(20ms);
                pty_.Type("q");
            });
            driver_.ConsoleWaitKey();
            user.join();
        }
        driver_.Resume();
        pty_.Type("x");
        TEvent e;
        ASSERT_TRUE(driver_.GetEvent(e, 100));
        EXPECT_EQ(e.What, evBroadcast);
        EXPECT_EQ(e.Message.Command, cmScreenChanged);
        EXPECT_EQ(driver_.Size(), atThePrompt ? (TPoint{100, 30}) : (TPoint{120, 40}));
        ASSERT_TRUE(driver_.GetEvent(e, 1000));
        EXPECT_EQ(e.What, evKeyDown);
        EXPECT_EQ(e.KeyDown.CharCode(), 'x');
        EXPECT_FALSE(driver_.GetEvent(e, 50));
        driver_.Stop();
    }
}

// A tool that stops the terminal's output (or a Ctrl-S typed while it ran)
// must not hold the prompt and the desktop back.
TEST_F(TerminalStressTest, OutputStoppedDuringAToolIsRestarted) {
    StartDriver();
    driver_.Suspend();
    pty_.Read();
    ASSERT_EQ(::tcflow(pty_.Slave(), TCOOFF), 0);
    driver_.ConsoleGotoRow(23);
    EXPECT_TRUE(Contains(pty_.Read(), "\x1b[24H"));
    ASSERT_EQ(::tcflow(pty_.Slave(), TCOOFF), 0);
    driver_.Resume();
    EXPECT_TRUE(Contains(pty_.Read(), "\x1b[?1049h"));
}

// Runs the driver in a child process on a pseudo terminal of its own, takes
// it to a state with act, then closes the terminal's master side (the
// window closed) and returns how the child ended and how long it took.
struct TLoss {
    int status = -1;
    std::chrono::milliseconds took{-1};
};

TLoss LoseTerminalWhile(const std::function<void(TTerminalDriver&)>& act) {
    TLoss loss;
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return loss;
    const std::string slaveName = ::ptsname(master);
    int ready[2];
    if (::pipe(ready) != 0) return loss;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(master);
        ::close(ready[0]);
        const int slave = ::open(slaveName.c_str(), O_RDWR | O_NOCTTY);
        ::setenv("TERM", "xterm-256color", 1);
        TTerminalDriver driver({.InputFd = slave, .OutputFd = slave, .InstallSignalHandlers = false});
        std::string error;
        if (!driver.Start(error)) ::_exit(2);
        (void)!::write(ready[1], "r", 1);
        act(driver);
        ::_exit(3);  // act came back although the terminal was gone
    }
    ::close(ready[1]);
    char c = 0;
    (void)!::read(ready[0], &c, 1);
    ::close(ready[0]);
    // Let the child reach its state, reading what it sends meanwhile.
    const auto settle = std::chrono::steady_clock::now() + 100ms;
    while (std::chrono::steady_clock::now() < settle) {
        pollfd p{master, POLLIN, 0};
        char buf[4096];
        if (::poll(&p, 1, 10) > 0 && ::read(master, buf, sizeof buf) <= 0) break;
    }
    const auto closed = std::chrono::steady_clock::now();
    ::close(master);
    for (;;) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            loss.status = status;
            loss.took =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - closed);
            break;
        }
        if (std::chrono::steady_clock::now() - closed > 5s) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(5ms);
    }
    return loss;
}

TEST(TerminalLossTest, TheProgramEndsSoonInEveryState) {
    const struct {
        const char* state;
        std::function<void(TTerminalDriver&)> act;
    } cases[] = {
        {"waiting for input",
         [](TTerminalDriver& d) {
             TEvent e;
             for (int i = 0; i < 50; ++i) d.GetEvent(e, 100);
         }},
        {"drawing frames",
         [](TTerminalDriver& d) {
             TScreenBuffer f;
             for (int i = 0; i < 5000; ++i) {
                 f.Resize(d.Size().X, d.Size().Y);
                 f.At(i % 80, 0).Char = std::uint8_t('a' + i % 26);
                 d.Flush(f);
                 std::this_thread::sleep_for(1ms);
             }
         }},
        {"the prompt after a tool",
         [](TTerminalDriver& d) {
             d.Suspend();
             d.ConsoleWrite(">> press a key");
             d.ConsoleWaitKey();
             d.ConsoleClear();
             d.Resume();
             TEvent e;
             for (int i = 0; i < 50; ++i) d.GetEvent(e, 100);
         }},
        {"suspended, then resumed",
         [](TTerminalDriver& d) {
             d.Suspend();
             std::this_thread::sleep_for(300ms);  // the terminal goes meanwhile
             d.Resume();
             TEvent e;
             for (int i = 0; i < 50; ++i) d.GetEvent(e, 100);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        const TLoss loss = LoseTerminalWhile(c.act);
        ASSERT_TRUE(WIFEXITED(loss.status)) << "still running 5 s after the terminal went";
        EXPECT_EQ(WEXITSTATUS(loss.status), 0);
        EXPECT_LT(loss.took, 1000ms);
    }
}

// SIGTERM while the terminal's output is stopped: the handler restarts it
// instead of blocking on its first write.
TEST(StoppedOutputTest, SigtermEndsTheProgram) {
    TPty pty;
    ASSERT_TRUE(pty.Ok());
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        ::setenv("TERM", "xterm-256color", 1);
        TTerminalDriver driver({.InputFd = pty.Slave(), .OutputFd = pty.Slave()});
        std::string error;
        if (!driver.Start(error)) ::_exit(2);
        ::tcflow(pty.Slave(), TCOOFF);
        (void)!::write(ready[1], "r", 1);
        TEvent e;
        for (int i = 0; i < 50; ++i) driver.GetEvent(e, 100);
        ::_exit(3);
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    pty.Read(50);
    ::kill(pid, SIGTERM);
    int status = -1;
    for (int i = 0; i < 200 && ::waitpid(pid, &status, WNOHANG) == 0; ++i) std::this_thread::sleep_for(5ms);
    if (!WIFEXITED(status)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        FAIL() << "still running 1 s after SIGTERM";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(Contains(pty.Read(), "\x1b[?1049l"));
}

}  // namespace
