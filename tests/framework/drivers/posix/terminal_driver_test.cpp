// The terminal driver on a pseudo terminal: what it sends when it takes the
// terminal and hands it back, its events, and the terminal's settings after
// every way out, signals included.
#include "drivers/posix/session/terminal_driver.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "core/codepage437.h"
#include "drivers/posix/session/terminal_rescue.h"
#include "support/kit/temp_folder.h"
#include "support/pty_fixture.h"

namespace {

using namespace std::chrono_literals;

bool Contains(const std::string& s, const std::string& what) { return s.find(what) != std::string::npos; }

const std::string kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
const std::string kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

class TerminalDriverTest : public testing::Test {
protected:
    TerminalDriverTest() : driver_({.InputFd = pty_.Slave(), .OutputFd = pty_.Slave()}) {}

    void SetUp() override {
        ASSERT_TRUE(pty_.Ok());
        cooked_ = pty_.Modes();
    }

    void StartDriver() {
        std::string error;
        ASSERT_TRUE(driver_.Start(error)) << error;
        driver_.ConsoleWrite("");  // the take-over goes out with the first output
        takeOver_ = pty_.Read();
    }

    TScreenBuffer Frame(std::string_view firstRow) {
        TScreenBuffer f;
        f.Resize(driver_.Size().X, driver_.Size().Y);
        for (std::size_t i = 0; i < firstRow.size(); ++i) f.At(int(i), 0).Char = std::uint8_t(firstRow[i]);
        return f;
    }

    // The prompt's wait while the terminal sends what `first` types: it must
    // last until the key typed 150 ms after that.
    void ExpectPromptWaitsForTheKey(const std::function<void()>& first) {
        std::atomic<bool> done{false};
        std::thread terminal([&] {
            first();
            std::this_thread::sleep_for(150ms);
            EXPECT_FALSE(done) << "an answer ended the wait";
            pty_.Type("k");
        });
        driver_.ConsoleWaitKey();
        done = true;
        terminal.join();
    }

    TPty pty_;
    TTermVariable term_{"xterm-256color"};
    TTerminalDriver driver_;
    termios cooked_{};
    std::string takeOver_;
};

TEST(TerminalDriverStartTest, RefusesWhatIsNotATerminal) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    TTerminalDriver driver({.InputFd = fds[0], .OutputFd = fds[1]});
    std::string error;
    EXPECT_FALSE(driver.Start(error));
    EXPECT_NE(error.find("kein Terminal"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST(TerminalDriverStartTest, RefusesTerminalsItCannotDriveAndChangesNothing) {
    struct Case {
        const char* term;
        const char* reason;
    };
    const Case cases[] = {
        {nullptr, "TERM ist nicht gesetzt"},
        {"", "TERM ist nicht gesetzt"},
        {"dumb", "dumb"},
        {"no-such-terminal-here", "Terminaltyp 'no-such-terminal-here' ist unbekannt"},
        {"xtermish-nowhere", "Terminaltyp 'xtermish-nowhere' ist unbekannt"},
        // A name with control sequences is shown harmless.
        {"x\x1b]2;PWNED\a", "Terminaltyp 'x\\x1b]2;PWNED\\x07' ist unbekannt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term ? c.term : "(unset)");
        TPty pty;
        ASSERT_TRUE(pty.Ok());
        const termios before = pty.Modes();
        TTermVariable term(c.term);
        TTerminalDriver driver({.InputFd = pty.Slave(), .OutputFd = pty.Slave()});
        std::string error;
        EXPECT_FALSE(driver.Start(error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(SameModes(before, pty.Modes()));
        EXPECT_EQ(pty.Read(50), "");
    }
}

// A terminal of the xterm family whose entry this host lacks (the usual case
// after ssh from kitty, foot, alacritty ...) starts with the built-in
// description, and the user is told so once the terminal is handed back.
TEST(TerminalDriverStartTest, MissingXtermFamilyTypeStartsWithTheBuiltInDescription) {
    for (const char* name : {"xterm-nowhere", "kitty-nowhere", "foot-nowhere", "wezterm-nowhere"}) {
        SCOPED_TRACE(name);
        TPty pty;
        ASSERT_TRUE(pty.Ok());
        const termios before = pty.Modes();
        TTermVariable term(name);
        TTerminalDriver driver({.InputFd = pty.Slave(), .OutputFd = pty.Slave()});
        std::string error;
        ASSERT_TRUE(driver.Start(error)) << error;
        driver.ConsoleWrite("");
        const std::string takeOver = pty.Read();
        EXPECT_TRUE(Contains(takeOver, "\x1b[?1049h"));
        EXPECT_TRUE(Contains(takeOver, kMouseOn));
        pty.Type("\x1bOP\x1b[1;5D");  // F1, Ctrl-Left as xterm sends them
        TEvent e;
        ASSERT_TRUE(driver.GetEvent(e, 1000));
        EXPECT_EQ(e.KeyDown.KeyCode, kbF1);
        ASSERT_TRUE(driver.GetEvent(e, 1000));
        EXPECT_EQ(e.KeyDown.KeyCode, kbCtrlLeft);
        driver.Stop();
        EXPECT_TRUE(SameModes(before, pty.Modes()));
        EXPECT_TRUE(Contains(pty.Read(), "\x1b[?1049l"));
        const std::string note = driver.EndNote();
        EXPECT_EQ(note, std::string("Terminaltyp '") + name + "' ist hier unbekannt, dargestellt als xterm-256color");
    }
}

TEST_F(TerminalDriverTest, AKnownTypeLeavesNoNote) {
    StartDriver();
    driver_.Stop();
    EXPECT_EQ(driver_.EndNote(), "");
}

TEST_F(TerminalDriverTest, TakesTheTerminalAndHandsItBackExactly) {
    StartDriver();
    const termios raw = pty_.Modes();
    EXPECT_FALSE(raw.c_lflag & (ICANON | ECHO | ISIG));
    EXPECT_FALSE(raw.c_iflag & (IXON | ICRNL));
    EXPECT_TRUE(Contains(takeOver_, "\x1b[?1049h"));
    EXPECT_TRUE(Contains(takeOver_, kMouseOn));
    EXPECT_TRUE(Contains(takeOver_, "\x1b[?7l"));
    EXPECT_TRUE(Contains(takeOver_, "\x1b[?25l"));
    EXPECT_EQ(driver_.Size(), (TPoint{100, 30}));
    EXPECT_EQ(driver_.ConsoleHeight(), 30);
    EXPECT_FALSE(driver_.CanSwitchLines() && ::getenv("TMUX"));

    driver_.Stop();
    EXPECT_TRUE(SameModes(cooked_, pty_.Modes()));
    const std::string handBack = pty_.Read();
    for (const char* s : {"\x1b[?1006l\x1b[?1002l\x1b[?1000l", "\x1b[?7h", "\x1b[?25h", "\x1b[?1049l"})
        EXPECT_TRUE(Contains(handBack, s)) << s;
    EXPECT_LT(handBack.find(kMouseOff), handBack.find("\x1b[?1049l"));

    driver_.Stop();  // a second Stop does nothing
    EXPECT_EQ(pty_.Read(50), "");
    EXPECT_TRUE(SameModes(cooked_, pty_.Modes()));
}

TEST_F(TerminalDriverTest, DeliversOneEventPerCall) {
    StartDriver();
    pty_.Type("a\x1b[1;2C\x1b[<0;3;4M");
    TEvent e;
    ASSERT_TRUE(driver_.GetEvent(e, 1000));
    EXPECT_EQ(e.KeyDown.KeyCode, 0x1E61);
    ASSERT_TRUE(driver_.GetEvent(e, 0));
    EXPECT_EQ(e.KeyDown.KeyCode, kbRight);
    EXPECT_EQ(e.KeyDown.ControlKeyState, kbShiftDown);
    ASSERT_TRUE(driver_.GetEvent(e, 0));
    EXPECT_EQ(e.What, evMouseDown);
    EXPECT_EQ(e.Mouse.Where, (TPoint{2, 3}));
    EXPECT_FALSE(driver_.GetEvent(e, 0));
}

TEST_F(TerminalDriverTest, LoneEscArrivesAfterTheDelayAndTimeOutsHold) {
    StartDriver();
    TEvent e;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(driver_.GetEvent(e, 0));
    EXPECT_FALSE(driver_.GetEvent(e, 60));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 55ms);

    pty_.Type("\x1b");
    start = std::chrono::steady_clock::now();
    ASSERT_TRUE(driver_.GetEvent(e, 2000));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(e.KeyDown.KeyCode, kbEsc);
    EXPECT_GE(waited, 30ms);
    EXPECT_LT(waited, 1500ms);

    // With a short time-out the pending Esc is kept for the next call.
    pty_.Type("\x1b");
    std::this_thread::sleep_for(5ms);
    EXPECT_FALSE(driver_.GetEvent(e, 0));
    ASSERT_TRUE(driver_.GetEvent(e, 500));
    EXPECT_EQ(e.KeyDown.KeyCode, kbEsc);
}

TEST_F(TerminalDriverTest, ResizeIsReportedAndRepaintsEverything) {
    StartDriver();
    TScreenBuffer f = Frame("desktop");
    driver_.Flush(f);
    pty_.Read();

    pty_.SetSize(120, 40);
    ::raise(SIGWINCH);  // the kernel signals only the terminal's own process group
    TEvent e;
    ASSERT_TRUE(driver_.GetEvent(e, 1000));
    EXPECT_EQ(e.What, evBroadcast);
    EXPECT_EQ(e.Message.Command, cmScreenChanged);
    EXPECT_EQ(driver_.Size(), (TPoint{120, 40}));

    driver_.Flush(Frame("desktop"));
    EXPECT_TRUE(Contains(pty_.Read(), "desktop"));
}

TEST_F(TerminalDriverTest, FlushSendsGlyphsAndNothingForAnUnchangedFrame) {
    StartDriver();
    const TScreenBuffer f = Frame(
        "Gr\x81\xe1"
        "e \xc9\xcd\xbb \x01");
    driver_.Flush(f);
    const std::string out = pty_.Read();
    EXPECT_TRUE(Contains(out, "Grüße ╔═╗ ☺")) << out;
    driver_.Flush(f);
    EXPECT_EQ(pty_.Read(50), "");
}

TEST_F(TerminalDriverTest, SuspendHandsBackACleanConsoleAndResumeRepaints) {
    StartDriver();
    const TScreenBuffer f = Frame("desktop");
    driver_.Flush(f);
    pty_.Read();

    driver_.Suspend();
    EXPECT_TRUE(SameModes(cooked_, pty_.Modes()));
    const std::string handBack = pty_.Read();
    EXPECT_TRUE(Contains(handBack, kMouseOff));
    EXPECT_TRUE(Contains(handBack, "\x1b[?25h"));
    EXPECT_LT(handBack.find("\x1b[?1049l"), handBack.rfind("\x1b[H\x1b[2J"));

    TEvent e;
    EXPECT_FALSE(driver_.GetEvent(e, 0));
    driver_.Flush(Frame("other"));
    EXPECT_EQ(pty_.Read(50), "");

    driver_.ConsoleWrite("Programm: \x81\x94\x84\r\n");
    driver_.ConsoleGotoRow(29);
    driver_.ConsoleClear();
    const std::string console = pty_.Read();
    EXPECT_TRUE(Contains(console, "Programm: üöä\r")) << console;
    EXPECT_TRUE(Contains(console, "\x1b[30H"));
    EXPECT_TRUE(Contains(console, "\x1b[H\x1b[2J"));

    driver_.Resume();
    EXPECT_FALSE(pty_.Modes().c_lflag & ICANON);
    const std::string takeOver = pty_.Read();
    EXPECT_TRUE(Contains(takeOver, "\x1b[?1049h"));
    EXPECT_TRUE(Contains(takeOver, kMouseOn));
    driver_.Flush(f);  // the same frame as before, sent whole
    EXPECT_TRUE(Contains(pty_.Read(), "desktop"));
}

TEST_F(TerminalDriverTest, SuspendDropsReportsThatArriveLate) {
    StartDriver();
    std::thread late([&] {
        std::this_thread::sleep_for(5ms);
        pty_.Type("\x1b[<0;5;5M\x1b[<0;5;5m");
    });
    driver_.Suspend();
    late.join();
    pollfd p{pty_.Slave(), POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 0), 0);
    driver_.Resume();
}

TEST_F(TerminalDriverTest, ConsoleWaitKeyTakesOneKeyAndWhatIsAlreadyWaiting) {
    StartDriver();
    driver_.Suspend();
    pty_.Read();
    for (const char* keys : {"\x1b[15~xyz", "q", "\x1b"}) {
        SCOPED_TRACE(keys);
        std::thread typist([&] {
            std::this_thread::sleep_for(20ms);
            pty_.Type(keys);
        });
        driver_.ConsoleWaitKey();
        typist.join();
        pollfd p{pty_.Slave(), POLLIN, 0};
        EXPECT_EQ(::poll(&p, 1, 0), 0);
        EXPECT_TRUE(SameModes(cooked_, pty_.Modes()));
    }
    EXPECT_EQ(pty_.Read(50), "");  // nothing echoed

    // Keys typed while the child program ran are waiting already and end the
    // wait at once.
    pty_.Type("\x1b[1;5Dab");
    std::this_thread::sleep_for(10ms);
    pty_.Read(20);
    driver_.ConsoleWaitKey();
    pollfd p{pty_.Slave(), POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 0), 0);
    driver_.Resume();
}

// What a tool asks the terminal just before it ends is answered after its
// end: the answers are no key.
TEST_F(TerminalDriverTest, ConsoleWaitKeyDropsTheTerminalsAnswers) {
    StartDriver();
    driver_.Suspend();
    pty_.Read();
    const char* answers[] = {
        "\x1b[?62;22c",                    // device attributes
        "\x1b[>41;354;0c",                 // secondary device attributes
        "\x1b[12;1R",                      // cursor position
        "\x1b[0n",                         // status
        "\x1b[8;25;80t",                   // window size
        "\x1b]11;rgb:0000/0000/0000\x07",  // a colour, ended by BEL
        "\x1bP1$r0m\x1b\\",                // a setting, ended by ST
        "\x1b[?1;2$y",                     // a mode report
        "\x1b[I",                          // focus
    };
    ExpectPromptWaitsForTheKey([&] {
        std::this_thread::sleep_for(20ms);
        for (const char* answer : answers) {
            // Some split where the pieces come apart.
            const std::string a = answer;
            pty_.Type(a.substr(0, 3));
            std::this_thread::sleep_for(5ms);
            pty_.Type(a.substr(3));
            std::this_thread::sleep_for(5ms);
        }
        pty_.Type("\x1b[?64;1;2c\x1b[3;7R");  // two at once
    });
    pollfd p{pty_.Slave(), POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 0), 0);

    // A key typed ahead, with an answer before it, ends the wait at once.
    pty_.Type("\x1b[5;1Ra");
    std::this_thread::sleep_for(10ms);
    const auto start = std::chrono::steady_clock::now();
    driver_.ConsoleWaitKey();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms);
    driver_.Resume();
}

// A tool asks the terminal something as its last act and ends: the answer
// arrives while the prompt is being written, before the prompt reads. It is
// not echoed into the prompt's row, and it is no key; even where the tool
// left the terminal without output processing, lines end as at start-up.
TEST_F(TerminalDriverTest, AnswersAfterTheChildEndedAreNotEchoedOverThePrompt) {
    StartDriver();
    driver_.Suspend();
    pty_.Read();
    termios leftRaw = pty_.Modes();  // as a tool may leave it
    leftRaw.c_oflag &= ~tcflag_t(OPOST);
    ::tcsetattr(pty_.Slave(), TCSANOW, &leftRaw);
    driver_.ConsoleChildEnded();
    pty_.Type("[?62;22c[3;1R");
    driver_.ConsoleWrite("Das Programm endete mit dem Code 1.\r\n>> prompt");
    const std::string shown = pty_.Read();
    EXPECT_EQ(shown.find("[?62;22c"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("[3;1R"), std::string::npos) << shown;
    EXPECT_NE(pty_.Modes().c_oflag & OPOST, 0u);
    ExpectPromptWaitsForTheKey([] {});
    driver_.Resume();
}

// A tool's last act is a cursor question, and the terminal answers it only
// after the user pressed the prompt's key (or, without a prompt, after the
// desktop is back): the answer reads like Alt-F3 and must not reach the
// desktop. The driver asks for the device attributes when the tool ends and
// drops what comes before their answer; keys typed after it are keys again.
TEST_F(TerminalDriverTest, ALateAnswerToTheToolsQuestionIsNoKeyOnTheDesktop) {
    const struct {
        const char* Name;
        bool Prompt;
        // What the terminal sends late: 100 ms after the key, in pieces a
        // moment apart; the driver's own answer comes after them.
        std::vector<std::string> Late;
    } cases[] = {
        {"answered after the prompt's key", true, {"\x1b[1;3R"}},
        {"answered after the desktop came back", false, {"\x1b[1;3R"}},
        // A tool that asked the device attributes itself, then the cursor:
        // the first answer of that shape is the tool's. Both in one write,
        // so that a busy machine cannot part them by more than the drain.
        {"the tool's own attributes question first", true, {"\x1b[?62;22c\x1b[1;1R"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        StartDriver();
        pty_.Type("\x1b[5;1R\x1b[?62;22c");  // the start-up question answered
        TEvent e;
        EXPECT_FALSE(driver_.GetEvent(e, 100));
        driver_.Suspend();
        pty_.Read();
        driver_.ConsoleChildEnded();
        EXPECT_TRUE(Contains(pty_.Read(), "\x1b[c")) << "no question of the driver's own";
        std::thread terminal([&] {
            if (c.Prompt) pty_.Type("k");
            std::this_thread::sleep_for(100ms);
            for (const auto& piece : c.Late) {
                pty_.Type(piece);
                std::this_thread::sleep_for(5ms);
            }
            pty_.Type("\x1b[?62;22c");  // the driver's answer
        });
        if (c.Prompt) driver_.ConsoleWaitKey();
        driver_.Resume();
        terminal.join();
        ASSERT_TRUE(driver_.GetEvent(e, 1000));
        EXPECT_EQ(e.What, evBroadcast);
        EXPECT_FALSE(driver_.GetEvent(e, 200)) << "a key came: " << e.KeyDown.KeyCode;
        pty_.Type("\x1bOR");  // F3 itself still is one
        ASSERT_TRUE(driver_.GetEvent(e, 1000));
        EXPECT_EQ(e.KeyDown.KeyCode, kbF3);
        driver_.Stop();
        pty_.Read();
    }
}

// A terminal that never answers the question holds the prompt no longer
// than a moment after the key, and the desktop goes on.
TEST_F(TerminalDriverTest, ATerminalThatNeverAnswersDoesNotHoldTheDesktop) {
    StartDriver();
    driver_.Suspend();
    driver_.ConsoleChildEnded();
    pty_.Read();
    pty_.Type("k");
    driver_.ConsoleWaitKey();
    driver_.Resume();
    TEvent e;
    ASSERT_TRUE(driver_.GetEvent(e, 1000));
    EXPECT_EQ(e.What, evBroadcast);
    pty_.Type("x");
    ASSERT_TRUE(driver_.GetEvent(e, 1000));
    EXPECT_EQ(e.KeyDown.CharCode(), 'x');
}

// kill -INT while the prompt waits: the wait ends, and once the desktop is
// back the signal does what it does there (the driver's handler hands the
// terminal back and the program ends by it).
TEST_F(TerminalDriverTest, AnInterruptDuringThePromptTakesEffectOnceTheDesktopIsBack) {
    for (int sig : {SIGINT, SIGQUIT}) {
        EXPECT_EXIT(
            {
                StartDriver();
                driver_.Suspend();
                std::thread sender([sig] {
                    std::this_thread::sleep_for(50ms);
                    ::kill(::getpid(), sig);
                });
                driver_.ConsoleWaitKey();
                sender.join();
                std::fputs("wait ended\n", stderr);
                driver_.Resume();
                std::fputs("signal lost\n", stderr);
                std::exit(0);
            },
            testing::KilledBySignal(sig), "wait ended\n$");
    }
}

TEST_F(TerminalDriverTest, TheNormalScreenKeepsTheOutputUntilTheEndAndCtrlOShowsIt) {
    StartDriver();
    EXPECT_TRUE(driver_.KeepsConsole());
    driver_.Suspend();
    driver_.ConsoleWrite("tool output");
    driver_.ConsoleStartLine();
    // Blanks to the right edge and back, autowrap on: a line of its own.
    const std::string out = pty_.Read();
    const std::string blanks = "\x1b[?7h\x1b[?25h" + std::string(std::size_t(driver_.Size().X), ' ') + "\r";
    EXPECT_LT(out.find("tool output"), out.find(blanks)) << out;
    driver_.Resume();
    pty_.Read();

    std::thread typist([&] {
        std::this_thread::sleep_for(30ms);
        pty_.Type("\x1b[?62c");  // no key
        std::this_thread::sleep_for(60ms);
        pty_.Type("x");
    });
    driver_.ShowConsole();
    typist.join();
    const std::string shown = pty_.Read();
    // The normal screen, not cleared, then the desktop's screen again.
    const std::size_t normal = shown.find("\x1b[?1049l"), back = shown.find("\x1b[?1049h");
    ASSERT_NE(normal, std::string::npos) << shown;
    ASSERT_NE(back, std::string::npos) << shown;
    EXPECT_LT(normal, back);
    EXPECT_EQ(shown.substr(normal, back - normal).find("\x1b[2J"), std::string::npos);
    EXPECT_FALSE(pty_.Modes().c_lflag & ICANON);
    TEvent e;
    ASSERT_TRUE(driver_.GetEvent(e, 0));  // the desktop repaints itself
    EXPECT_EQ(e.What, evBroadcast);

    // At the end the tool's output goes with the program.
    driver_.Stop();
    const std::string end = pty_.Read();
    EXPECT_LT(end.find("\x1b[?1049l"), end.rfind("\x1b[H\x1b[2J")) << end;
}

TEST_F(TerminalDriverTest, EmergencyRestoreHandsTheTerminalBack) {
    StartDriver();
    TerminalEmergencyRestore();
    EXPECT_TRUE(SameModes(cooked_, pty_.Modes()));
    const std::string out = pty_.Read();
    EXPECT_TRUE(Contains(out, kMouseOff));
    EXPECT_TRUE(Contains(out, "\x1b[?1049l"));
    TerminalEmergencyRestore();  // once handed back, nothing more is sent
    EXPECT_EQ(pty_.Read(50), "");
}

TEST(TerminalDriverLinesTest, OnlyPlainXtermsMaySwitchLines) {
    struct Case {
        const char* term;
        const char* tmux;
        const char* sty;
        bool may;
    };
    const Case cases[] = {
        {"xterm", nullptr, nullptr, true},
        {"xterm-256color", "", "", true},
        {"xterm-256color", "/tmp/tmux-0/default,1,0", nullptr, false},
        {"xterm", nullptr, "1234.pts-0.host", false},
        {"screen", nullptr, nullptr, false},
        {"tmux-256color", nullptr, nullptr, false},
        {"linux", nullptr, nullptr, false},
        {"rxvt-unicode", nullptr, nullptr, false},
        {nullptr, nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term ? c.term : "(unset)");
        EXPECT_EQ(TerminalMaySwitchLines(c.term, c.tmux, c.sty), c.may);
    }
}

TEST_F(TerminalDriverTest, LineSwitchAsksForTheSizeAndHandsBackTheStartUpSize) {
    TEnvVariable tmux("TMUX", nullptr), sty("STY", nullptr);
    StartDriver();
    ASSERT_TRUE(driver_.CanSwitchLines());

    // The terminal follows the request a little later.
    std::thread terminal([&] {
        std::this_thread::sleep_for(20ms);
        pty_.SetSize(80, 50);
        ::raise(SIGWINCH);
    });
    driver_.SetHighLines(true);
    terminal.join();
    EXPECT_TRUE(Contains(pty_.Read(), "\x1b[8;50;80t"));
    EXPECT_EQ(driver_.Size(), (TPoint{80, 50}));
    EXPECT_EQ(driver_.ConsoleHeight(), 50);  // the console as tall as the terminal is now
    TEvent e;
    ASSERT_TRUE(driver_.GetEvent(e, 0));
    EXPECT_EQ(e.Message.Command, cmScreenChanged);

    // A child program gets the start-up size; the desktop comes back in 50 lines.
    driver_.Suspend();
    EXPECT_TRUE(Contains(pty_.Read(), "\x1b[8;30;100t"));
    driver_.Resume();
    EXPECT_TRUE(Contains(pty_.Read(), "\x1b[8;50;80t"));

    driver_.Stop();
    const std::string handBack = pty_.Read();
    EXPECT_TRUE(Contains(handBack, "\x1b[8;30;100t"));
    EXPECT_LT(handBack.find("\x1b[?1049l"), handBack.find("\x1b[8;30;100t"));
}

TEST_F(TerminalDriverTest, NoLineSwitchInsideAMultiplexer) {
    TEnvVariable tmux("TMUX", "/tmp/tmux-0/default,1,0");
    StartDriver();
    EXPECT_FALSE(driver_.CanSwitchLines());
    driver_.SetHighLines(true);
    EXPECT_EQ(pty_.Read(50), "");
    EXPECT_EQ(driver_.Size(), (TPoint{100, 30}));
}

}  // namespace

// Alt keys: terminals of the xterm family are asked for the Esc prefix, and
// the mode is handed back on every way out, around child programs too.
TEST(TerminalDriverAltKeysTest, XtermFamilyGetsTheEscPrefixAndItsModeBack) {
    const std::string on = "\x1b[?1036s\x1b[?1036h", off = "\x1b[?1036l\x1b[?1036r";
    struct Case {
        const char* type;
        const char* xtermVersion;  // set by xterm for its children
        bool asked;
    };
    const Case cases[] = {
        {"xterm", nullptr, true},      {"xterm-256color", nullptr, true}, {"xterm-mono", nullptr, true},
        {"screen", nullptr, false},    {"vt100", nullptr, false},         {"vt100", "XTerm(388)", true},
        {"vt52", "XTerm(388)", false},  // no ANSI terminal: nothing it does not know
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << (c.xtermVersion ? c.xtermVersion : ""));
        TPty pty;
        ASSERT_TRUE(pty.Ok());
        TTermVariable term(c.type);
        TEnvVariable version("XTERM_VERSION", c.xtermVersion);
        TTerminalDriver driver({.InputFd = pty.Slave(), .OutputFd = pty.Slave(), .InstallSignalHandlers = false});
        std::string error;
        ASSERT_TRUE(driver.Start(error)) << error;
        driver.ConsoleWrite("");
        EXPECT_EQ(Contains(pty.Read(), on), c.asked);
        driver.Suspend();
        EXPECT_EQ(Contains(pty.Read(), off), c.asked);
        driver.Resume();
        EXPECT_EQ(Contains(pty.Read(), on), c.asked);
        driver.Stop();
        const std::string handBack = pty.Read();
        EXPECT_EQ(Contains(handBack, off), c.asked);
        if (c.asked) {
            EXPECT_LT(handBack.find(off), handBack.find("\x1b[?1049l"));
        }
        EXPECT_FALSE(Contains(handBack, on));
    }
}

// A Latin-1 locale compiled for the test into a folder of its own (the
// machine may have none installed); empty when it cannot be made.
class TLatin1Locale {
public:
    TLatin1Locale() : dir_(folder_.Path().string()) {
        const std::string make = "localedef -i de_DE -f ISO-8859-1 " + dir_ + "/de_DE.ISO-8859-1 >/dev/null 2>&1";
        ok_ = std::system(make.c_str()) == 0;
    }
    bool Ok() const { return ok_; }
    const std::string& Dir() const { return dir_; }

private:
    TTempFolder folder_{"tavrin-locale-"};
    std::string dir_;
    bool ok_ = false;
};

// Typed umlauts in a Latin-1 locale are text; none of them is an Alt key
// (0xF6 ö was Alt-V, 0xF8 ø Alt-X, 0xEB ë Alt-K).
TEST(TerminalDriverCharsetTest, Latin1KeyboardTypesText) {
    TLatin1Locale latin1;
    if (!latin1.Ok()) GTEST_SKIP() << "localedef cannot make a Latin-1 locale here";
    TEnvVariable path("LOCPATH", latin1.Dir().c_str());
    TEnvVariable locale("LC_ALL", "de_DE.ISO-8859-1");
    TPty pty;
    ASSERT_TRUE(pty.Ok());
    TTermVariable term("xterm-256color");
    TTerminalDriver driver({.InputFd = pty.Slave(), .OutputFd = pty.Slave(), .InstallSignalHandlers = false});
    std::string error;
    ASSERT_TRUE(driver.Start(error)) << error;
    pty.Type("a\xf6\xdf\xf8\xeb\xc4\x1bx");
    std::vector<TEvent> keys;
    TEvent e;
    while (driver.GetEvent(e, 300))
        if (e.What == evKeyDown) keys.push_back(e);
    driver.Stop();
    const std::uint16_t want[] = {0x1E61, 0x0094, 0x00E1, 0x0089, 0x008E, kbAltX};
    ASSERT_EQ(keys.size(), std::size(want));
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i].KeyDown.KeyCode, want[i]) << i;
}

// On the Linux console the glyphs its fonts lack are not sent.
TEST(TerminalDriverCharsetTest, LinuxConsoleGetsStandInsForWhatItsFontsLack) {
    for (const char* type : {"linux", "xterm-256color"}) {
        SCOPED_TRACE(type);
        TPty pty(20, 5);
        ASSERT_TRUE(pty.Ok());
        TTermVariable term(type);
        TEnvVariable locale("LC_ALL", "C.UTF-8");
        TTerminalDriver driver({.InputFd = pty.Slave(), .OutputFd = pty.Slave(), .InstallSignalHandlers = false});
        std::string error;
        ASSERT_TRUE(driver.Start(error)) << error;
        TScreenBuffer f;
        f.Resize(20, 5);
        const std::string text = "[\x12] OK\xDC \xDF\xDF\xB2";
        for (std::size_t i = 0; i < text.size(); ++i) f.At(int(i), 1) = {std::uint8_t(text[i]), 0x1E};
        driver.Flush(f);
        driver.Stop();
        const std::string out = pty.Read();
        const bool console = std::string(type) == "linux";
        for (const char* lacking : {"\xE2\x96\x84", "\xE2\x96\x80", "\xE2\x96\x93", "\xE2\x86\x95"})
            EXPECT_EQ(Contains(out, lacking), !console) << int(std::uint8_t(lacking[2]));
        EXPECT_EQ(Contains(out, "[\xE2\x94\x82]"), console);
    }
}

// The locale and the terminal type decide what reaches the terminal.
TEST(TerminalDriverCharsetTest, FollowsTheLocaleAndTheTerminalType) {
    struct Case {
        const char* term;
        const char* locale;
        bool csi, mono, highBytes;
    };
    const Case cases[] = {
        {"xterm-256color", "C.UTF-8", true, false, true},
        {"xterm-256color", "C", true, false, false},
        {"xterm-mono", "C.UTF-8", true, true, true},
        {"vt100", "C", true, true, false},
        {"vt52", "C", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.term << " " << c.locale);
        TPty pty(20, 5);
        ASSERT_TRUE(pty.Ok());
        TTermVariable term(c.term);
        TEnvVariable locale("LC_ALL", c.locale);
        TTerminalDriver driver({.InputFd = pty.Slave(), .OutputFd = pty.Slave(), .InstallSignalHandlers = false});
        std::string error;
        ASSERT_TRUE(driver.Start(error)) << error;
        EXPECT_EQ(driver.Monochrome(), c.mono);
        TScreenBuffer f;
        f.Resize(20, 5);
        const std::string text = "\xC9\xCD\xBB Men\x81 \xB1\xB2\xDB";
        for (std::size_t i = 0; i < text.size(); ++i) f.At(int(i), 1) = {std::uint8_t(text[i]), 0x1E};
        driver.ConsoleWrite("");  // nothing, but no crash before a frame
        driver.Flush(f);
        driver.Suspend();
        driver.ConsoleWrite(
            "Pr\x81"
            "fung\r\n");
        driver.Resume();
        driver.Stop();
        const std::string out = pty.Read();
        EXPECT_EQ(out.find("\x1b[") != std::string::npos, c.csi);
        bool high = false;
        for (char ch : out) high |= std::uint8_t(ch) >= 0x80;
        EXPECT_EQ(high, c.highBytes);
        EXPECT_TRUE(Contains(out, c.highBytes ? "Pr\xC3\xBC"
                                                "fung"
                                              : "Prufung"));
    }
}
