// Tools run from a program that has a terminal: the test plays the user's
// terminal on a pseudo terminal's master side, a forked job-control shell
// of its own runs the program (this test process, forked) in the
// foreground, and the program runs a tool through the OS services.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "drivers/posix/session/terminal_rescue.h"
#include "support/kit/temp_folder.h"
#include "support/pty_fixture.h"
#include "system/posix/posix_os.h"

namespace {

using namespace std::chrono_literals;

// What the program's run of the tool came to.
struct TResult {
    // These values also stand when the program died without a report, so an Error of 0 alone does
    // not prove that the tool ran.
    std::uint32_t Error = 0, ExitCode = 0;
    int Signal = 0;
    bool Recorded = false;
    std::string Text, Failure;
};

// How the program itself ended, as its shell saw it.
struct TProgramEnd {
    // Travels through a pipe as raw bytes between forks of one program, so it must stay free of
    // pointers and strings.
    bool Exited = false;
    int Code = 0, Signal = 0;
};

// Three processes take part: the test, the shell it forks, and the program the shell forks. Shell
// events reach the test through one pipe, the word to go on returns through a second, and the
// program reports the tool's run through a third. The event pipe carries the program's pid, then
// an 'S' with the terminal's modes for each stop, and last an 'E' with a TProgramEnd. The reading
// methods must follow that order, as nothing in the stream marks where a record begins.
class TShellSession {
public:
    // Starts the program on the terminal; it runs argv at once. rescue:
    // the terminal driver's signal rescue is armed, as on the desktop.
    TShellSession(TPty& pty, std::vector<std::string> argv, bool rescue = false) : pty_(pty) {
        int events[2], control[2], result[2];
        // On failure shell_ and the three descriptors keep their -1, which the destructor skips.
        if (::pipe(events) != 0 || ::pipe(control) != 0 || ::pipe(result) != 0) return;
        // Taken before the fork, so that no tool can have changed the modes yet.
        start_ = pty.Modes();
        shell_ = ::fork();
        if (shell_ == 0) {
            ::close(events[0]);
            ::close(control[1]);
            ::close(result[0]);
            // Does not return, so the child cannot run on into the rest of the test.
            RunShell(argv, rescue, events[1], control[0], result[1]);
        }
        ::close(events[1]);
        ::close(control[0]);
        ::close(result[1]);
        // The shell's ends had to be closed here first: while the test itself held a write end,
        // its reads would never see the end of file.
        events_ = events[0];
        control_ = control[1];
        result_ = result[0];
    }
    ~TShellSession() {
        // The shell is signalled both as a group and by its pid, as it may not have reached setsid
        // yet. Its pid cannot have been reused, because nobody else waits for it. The program has
        // its own group; the kernel sends the terminal's foreground group a SIGHUP when the
        // session leader ends.
        if (shell_ > 0) {
            ::kill(-shell_, SIGKILL);
            ::kill(shell_, SIGKILL);
            ::waitpid(shell_, nullptr, 0);
        }
        for (int fd : {events_, control_, result_})
            if (fd >= 0) ::close(fd);
    }

    // The pid is the first thing in the event pipe, so it is read once and kept; 0 means that it
    // has not come.
    pid_t Program() {
        if (program_ == 0) ReadAll(events_, &program_, sizeof program_);
        return program_;
    }
    // The next thing the shell saw of the program: 'S' stopped, 'E' ended.
    char NextEvent(TProgramEnd* end = nullptr) {
        // Takes the pid off the pipe if nobody has yet, or its first byte would pass for an event.
        Program();
        // Stays 0 if the wait runs out or the pipe closes, which matches neither letter.
        char what = 0;
        ReadAll(events_, &what, 1);
        if (what == 'E') {
            TProgramEnd got;
            ReadAll(events_, &got, sizeof got);
            if (end) *end = got;
        }
        return what;
    }
    // Modes of the terminal as the shell saw them when the program stopped.
    termios ModesAtStop() {
        // Call it right after NextEvent has returned 'S': the modes are still in the pipe and
        // would be read as the next event.
        termios t{};
        ReadAll(events_, &t, sizeof t);
        return t;
    }
    void Continue() {
        const char c = 'c';
        // One byte releases the shell from its read; the shell then hands over the terminal and
        // wakes the program.
        ASSERT_EQ(::write(control_, &c, 1), 1);
    }
    TResult Result() {
        TResult r;
        std::string raw;
        char buf[4096];
        ssize_t n;
        pollfd ready{result_, POLLIN, 0};
        // Reads to the end of file, which needs both the program and the shell gone, as each holds
        // the write end. The 15 s apply to each wait for data, not to the whole.
        while (::poll(&ready, 1, 15000) > 0 && (n = ::read(result_, buf, sizeof buf)) > 0)
            raw.append(buf, std::size_t(n));
        std::istringstream in(raw);
        std::size_t textSize = 0, failureSize = 0;
        in >> r.Error >> r.ExitCode >> r.Signal >> r.Recorded >> textSize >> failureSize;
        // Drops the one blank after the sizes. Another >> would also swallow blanks and line ends
        // that belong to the text.
        in.get();
        r.Text.resize(textSize);
        in.read(r.Text.data(), std::streamsize(textSize));
        r.Failure.resize(failureSize);
        in.read(r.Failure.data(), std::streamsize(failureSize));
        return r;
    }
    const termios& StartModes() const { return start_; }

private:
    // Reads size bytes; gives up after 15 s (the test then fails on what
    // it did not get, rather than hang).
    static void ReadAll(int fd, void* data, std::size_t size) {
        auto* p = static_cast<char*>(data);
        while (size > 0) {
            pollfd ready{fd, POLLIN, 0};
            // A pipe may deliver a record in pieces, and each piece gets its own 15 s. On giving
            // up, the caller's initial values remain in the part not read.
            if (::poll(&ready, 1, 15000) <= 0) return;
            const ssize_t n = ::read(fd, p, size);
            if (n <= 0) return;
            p += n;
            size -= std::size_t(n);
        }
    }

    [[noreturn]] void RunShell(const std::vector<std::string>& argv, bool rescue, int events, int control, int result) {
        ::setsid();
        // The limit passes on to the program, which one test ends with SIGSEGV; no core file is
        // left behind.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        // The shell is a session leader by now, as it must be to make this its controlling
        // terminal. It ignores SIGTTOU because it later takes the terminal back from the
        // background, which would otherwise stop it.
        const int tty = ::open(pty_.SlavePath().c_str(), O_RDWR);
        ::ioctl(tty, TIOCSCTTY, 0);
        ::signal(SIGTTOU, SIG_IGN);
        const pid_t program = ::fork();
        // Parent and child both set the group, since either may run first. The child then waits
        // until its group is in the foreground, and takes back the default SIGTTOU, as an ignored
        // signal stays ignored across a fork.
        if (program == 0) {
            ::setpgid(0, 0);
            while (::tcgetpgrp(tty) != ::getpgrp()) std::this_thread::sleep_for(1ms);
            ::signal(SIGTTOU, SIG_DFL);
            for (int fd = 0; fd < 3; ++fd) ::dup2(tty, fd);
            RunProgram(argv, rescue, result);
        }
        ::setpgid(program, program);
        ::tcsetpgrp(tty, program);
        (void)!::write(events, &program, sizeof program);
        for (;;) {
            int status = 0;
            // WUNTRACED makes a stopped program return here too, not just an ended one.
            if (::waitpid(program, &status, WUNTRACED) < 0) ::_exit(1);
            if (WIFSTOPPED(status)) {
                ::tcsetpgrp(tty, ::getpgrp());
                termios modes{};
                ::tcgetattr(tty, &modes);
                (void)!::write(events, "S", 1);
                (void)!::write(events, &modes, sizeof modes);
                char c;
                // Waits for Continue; end of file means that the test is gone. The terminal is
                // handed over before SIGCONT, or the program could wake in the background and be
                // stopped again when it sets modes.
                if (::read(control, &c, 1) != 1) ::_exit(1);
                ::tcsetpgrp(tty, program);
                ::kill(-program, SIGCONT);
                continue;
            }
            // The exit code and the signal each have a meaning in one of the two cases, hence the
            // 0 for the other.
            TProgramEnd end{WIFEXITED(status), WIFEXITED(status) ? WEXITSTATUS(status) : 0,
                            WIFSIGNALED(status) ? WTERMSIG(status) : 0};
            (void)!::write(events, "E", 1);
            (void)!::write(events, &end, sizeof end);
            ::_exit(0);
        }
    }

    // Standard output is the terminal under test, so the report goes through its own pipe. Leaving
    // by _exit skips the exit handlers and stream buffers inherited from the test process.
    [[noreturn]] static void RunProgram(const std::vector<std::string>& argv, bool rescue, int result) {
        if (rescue) {
            // Descriptor 0 is the terminal by now, so these are the modes the shell started the
            // program with.
            termios cooked{};
            ::tcgetattr(0, &cooked);
            ArmTerminalRescue(0, 1, cooked, cooked, "", "", -1, true);
            SetTerminalTaken(false);  // the desktop is suspended for the tool
        }
        TPosixOs os;
        const TRunResult run = os.RunArgvAndWait(argv);
        std::ostringstream out;
        const bool recorded = run.Output && run.Output->Recorded;
        const std::string text = run.Output ? run.Output->Text : "", failure = run.Output ? run.Output->Failure : "";
        // The sizes go ahead of the texts because these may hold blanks and line ends. A recorded
        // "ok" with its line end and no failure gives "0 0 0 1 3 0 ok" and that line end.
        out << run.Error << ' ' << run.ExitCode << ' ' << run.Signal << ' ' << recorded << ' ' << text.size() << ' '
            << failure.size() << ' ' << text << failure;
        const std::string bytes = out.str();
        (void)!::write(result, bytes.data(), bytes.size());
        ::_exit(0);
    }

    // Held by reference, so the terminal must outlive the session.
    TPty& pty_;
    termios start_{};
    pid_t shell_ = -1, program_ = 0;
    int events_ = -1, control_ = -1, result_ = -1;
};

// Reads what reaches the terminal until it holds `wanted`.
bool ReadUntil(TPty& pty, std::string& seen, const std::string& wanted, int maxMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    // Text found by earlier calls counts too, since seen is kept between them. Reading also makes
    // room in the terminal, without which a tool with much output would stall.
    while (seen.find(wanted) == std::string::npos) {
        if (std::chrono::steady_clock::now() > end) return false;
        seen += pty.Read(50);
    }
    return true;
}

// The folder and the terminal belong to the fixture and so outlast the session that each test
// creates on its stack.
class PtyRun : public ::testing::Test {
protected:
    std::string Tool(const std::string& name, const std::string& script) {
        const std::string path = dir.Write(name, "#!/bin/sh\n" + script);
        ::chmod(path.c_str(), 0755);
        return path;
    }
    // Running still: an ended process whose parent is gone may stay a
    // zombie where nothing reaps orphans.
    static bool Alive(pid_t pid) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // In "123 (wait.sh) Z 1" the state stands two places after the bracket. The last bracket
        // is sought because a program's name may contain one itself.
        const std::size_t state = text.rfind(')');
        return ::kill(pid, 0) == 0 &&
               !(state != std::string::npos && state + 2 < text.size() && text[state + 2] == 'Z');
    }
    pid_t ReadPid(const std::string& path) {
        // Tries for about 5 s. The file can exist before the pid is in it, in which case the
        // extraction fails and the loop goes on.
        for (int i = 0; i < 500; ++i) {
            std::ifstream in(path);
            pid_t pid = 0;
            if (in >> pid && pid > 0) return pid;
            std::this_thread::sleep_for(10ms);
        }
        return 0;
    }
    TTempFolder dir;
    // Columns come first here, whereas stty size prints rows first: "30 100".
    TPty pty{100, 30};
};

TEST_F(PtyRun, TheToolGetsTheTerminalsModesAndSizeAndResizesAndCtrlCEndsItAlone) {
    termios modes = pty.Modes();
    // An erase key set before the session starts, so the tool sees it just if its own terminal
    // takes over the user's modes.
    modes.c_cc[VERASE] = 0x08;
    ASSERT_EQ(::tcsetattr(pty.Slave(), TCSANOW, &modes), 0);
    // A shell runs a trap between commands, hence the short sleeps. "bereit" is printed after the
    // trap is set, so the resize cannot come too early.
    const std::string tool = Tool("size.sh",
                                  "stty size; stty -a | grep -o 'erase = ^H'\n"
                                  "trap 'echo neu $(stty size)' WINCH\n"
                                  "echo bereit; while :; do sleep 0.05; done\n");
    TShellSession shell(pty, {tool});
    std::string seen;
    ASSERT_TRUE(ReadUntil(pty, seen, "bereit")) << seen;
    EXPECT_NE(seen.find("30 100"), std::string::npos) << seen;
    EXPECT_NE(seen.find("erase = ^H"), std::string::npos) << seen;
    pty.SetSize(120, 40);  // the kernel tells the terminal's foreground job
    EXPECT_TRUE(ReadUntil(pty, seen, "neu 40 120")) << seen;
    pty.Type("\x03");
    TProgramEnd end;
    ASSERT_EQ(shell.NextEvent(&end), 'E');
    EXPECT_TRUE(end.Exited) << "the program ended by signal " << end.Signal;
    const TResult r = shell.Result();
    EXPECT_EQ(r.Signal, SIGINT);
    ASSERT_TRUE(r.Recorded) << r.Failure;
    // 7 + 11 + 7 characters for three lines with their ends, and 3 for "neu", make 28; what
    // follows is not compared. The recording has plain line feeds.
    EXPECT_EQ(r.Text.substr(0, 28), "30 100\nerase = ^H\nbereit\nneu") << r.Text;
    EXPECT_TRUE(SameModes(pty.Modes(), modes));
}

TEST_F(PtyRun, CtrlZStopsTheToolAndTheProgramAndBothGoOnTogether) {
    const std::string tool = Tool("ask.sh", "echo start; read answer; echo \"weiter $answer\"\n");
    TShellSession shell(pty, {tool});
    std::string seen;
    ASSERT_TRUE(ReadUntil(pty, seen, "start")) << seen;
    pty.Type("\x1a");
    ASSERT_EQ(shell.NextEvent(), 'S');
    // While both are stopped the terminal has the modes the program found.
    EXPECT_TRUE(SameModes(shell.ModesAtStop(), shell.StartModes()));
    shell.Continue();
    std::this_thread::sleep_for(100ms);
    // Enter sends a carriage return, which the terminal's input modes turn into the line end that
    // read waits for.
    pty.Type("ja\r");
    EXPECT_TRUE(ReadUntil(pty, seen, "weiter ja")) << seen;
    TProgramEnd end;
    ASSERT_EQ(shell.NextEvent(&end), 'E');
    const TResult r = shell.Result();
    EXPECT_EQ(r.ExitCode, 0u);
    // Searched for rather than compared whole, as the recording may also hold the echo of the
    // keys.
    EXPECT_NE(r.Text.find("start\n"), std::string::npos) << r.Text;
    EXPECT_NE(r.Text.find("weiter ja\n"), std::string::npos) << r.Text;
}

TEST_F(PtyRun, TheTerminalAnswersTheToolsQuestionAndRawModesLeftOnItsTerminalStayThere) {
    // dd takes exactly six bytes, the length of the answer ESC [ 5 ; 1 R. Without echo the answer
    // shows up once, in the printed line.
    const std::string tool = Tool("ask.sh",
                                  "stty -icanon -echo min 1\n"
                                  "printf '\\033[6n'; answer=$(dd bs=1 count=6 2>/dev/null)\n"
                                  "printf 'Antwort %s\\n' \"$answer\" | tr -d '\\033'\n"
                                  "stty raw -echo\n");
    TShellSession shell(pty, {tool});
    std::string seen;
    ASSERT_TRUE(ReadUntil(pty, seen, "\x1b[6n")) << seen;
    pty.Type("\x1b[5;1R");
    EXPECT_TRUE(ReadUntil(pty, seen, "Antwort [5;1R")) << seen;
    ASSERT_EQ(shell.NextEvent(), 'E');
    const TResult r = shell.Result();
    // The question itself is not in the recorded text, although it reached the terminal.
    EXPECT_EQ(r.Text, "Antwort [5;1R\n");
    EXPECT_TRUE(SameModes(pty.Modes(), shell.StartModes()));
}

TEST_F(PtyRun, KeysTypedAtAToolThatNeverReadsHoldNothingUp) {
    // More keys than its terminal takes in while nobody reads them.
    const std::string tool = Tool("lines.sh", "stty -icanon -echo min 1; sleep 0.3; seq 1 3000\n");
    TShellSession shell(pty, {tool});
    // Gives stty time to switch the echo off, or the keys would turn up in the recorded text.
    std::this_thread::sleep_for(100ms);
    pty.Type(std::string(20000, 'x'));
    std::string seen;
    EXPECT_TRUE(ReadUntil(pty, seen, "\r\n3000\r\n", 10000));
    TProgramEnd end;
    ASSERT_EQ(shell.NextEvent(&end), 'E');
    const TResult r = shell.Result();
    ASSERT_TRUE(r.Recorded) << r.Failure;
    std::string lines;
    for (int i = 1; i <= 3000; ++i) lines += std::to_string(i) + "\n";
    EXPECT_EQ(r.Text, lines);
}

TEST_F(PtyRun, KeysReachTheToolWhileTheTerminalTakesNoOutputAndTheOutputArrivesWhole) {
    // Megabytes of output, more than the relay reads ahead, to a terminal
    // that takes none of it for a while: a key still reaches the tool, and
    // then every byte arrives in order.
    const std::string answer = dir.File("answer");
    // seq floods the terminal from the background while the shell waits for the key; the final
    // wait keeps the tool alive until the numbers are out.
    const std::string tool =
        Tool("flood.sh", "stty -echo\nseq 1 400000 &\nread -r key\necho \"$key\" > " + answer + "\nwait\n");
    TShellSession shell(pty, {tool});
    std::this_thread::sleep_for(300ms);
    pty.Type("ja\r");
    std::string key;
    // Up to 3 s without reading the terminal, so the output stays held up until the key has come
    // through.
    for (int i = 0; i < 300 && key.empty(); ++i) {
        std::this_thread::sleep_for(10ms);
        std::ifstream in(answer);
        std::getline(in, key);
    }
    EXPECT_EQ(key, "ja") << "the key did not reach the tool while its output waited";
    std::string expected, lines;
    for (int i = 1; i <= 400000; ++i) {
        // The terminal gets a carriage return with each line feed, the recording does not:
        // 3,088,895 bytes against 2,688,895.
        expected += std::to_string(i) + "\r\n";
        lines += std::to_string(i) + "\n";
    }
    std::string seen;
    EXPECT_TRUE(ReadUntil(pty, seen, "\r\n400000\r\n", 20000));
    // One more read catches anything after the last number, which would break the comparison.
    seen += pty.Read(100);
    // EXPECT_EQ would print megabytes of text on a failure.
    EXPECT_TRUE(seen == expected) << seen.size() << " bytes against " << expected.size();
    const TResult r = shell.Result();  // before the end: the text is more than a pipe holds
    TProgramEnd end;
    ASSERT_EQ(shell.NextEvent(&end), 'E');
    ASSERT_TRUE(r.Recorded) << r.Failure;
    EXPECT_TRUE(r.Text == lines) << r.Text.size() << " bytes recorded against " << lines.size();
}

TEST_F(PtyRun, AFatalSignalWhileAToolRunsEndsTheToolAndGivesTheTerminalBack) {
    for (int sig : {SIGUSR1, SIGALRM, SIGSEGV, SIGTERM}) {
        // One file for each signal, or ReadPid would at once return the pid of the previous, ended
        // tool.
        const std::string pidFile = dir.File("pid" + std::to_string(sig));
        // exec keeps the shell's pid, so the file names the sleeping process itself.
        const std::string tool = Tool("wait.sh", "echo $$ > " + pidFile + "\nstty raw\nexec sleep 30\n");
        TShellSession shell(pty, {tool}, true);
        const pid_t toolPid = ReadPid(pidFile);
        ASSERT_GT(toolPid, 0);
        // The pid is written before stty and exec run, so they get a moment to finish.
        std::this_thread::sleep_for(50ms);
        ::kill(shell.Program(), sig);
        TProgramEnd end;
        ASSERT_EQ(shell.NextEvent(&end), 'E') << "the program was stopped, signal " << sig;
        // After SIGTERM the program exits in the normal way; the others must end it under their
        // own number, as its shell would expect.
        EXPECT_EQ(end.Signal, sig == SIGTERM ? 0 : sig);
        // The tool may outlast the program briefly, so it gets about a second to go.
        for (int i = 0; i < 100 && Alive(toolPid); ++i) std::this_thread::sleep_for(10ms);
        EXPECT_FALSE(Alive(toolPid)) << "the tool is left running after signal " << sig;
        EXPECT_TRUE(SameModes(pty.Modes(), shell.StartModes())) << "signal " << sig;
    }
}

}  // namespace
