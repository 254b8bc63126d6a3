#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "system/posix/posix_os.h"

namespace {

// Runs ConsoleCursorColumn in a child whose terminal is a new pseudo
// terminal; answer is what the terminal would reply if the cursor question
// (CSI 6 n) were sent, which it is only then. Returns the column, the time it
// took and the terminal's mode afterwards.
struct TProbe {
    int column = -1;
    long long ms = -1;
    bool modeRestored = false;
};

TProbe AskThroughPty(const std::string& answer) {
    TProbe probe;
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return probe;
    const std::string slaveName = ::ptsname(master);
    int results[2];
    if (::pipe(results) != 0) return probe;

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        const int slave = ::open(slaveName.c_str(), O_RDWR);  // becomes the controlling terminal
        ::dup2(slave, 0);
        ::dup2(slave, 1);
        termios before{};
        ::tcgetattr(0, &before);
        TPosixOs os;
        const std::int64_t start = os.MonotonicMs();
        const int column = os.ConsoleCursorColumn();
        const long long ms = os.MonotonicMs() - start;
        termios after{};
        ::tcgetattr(0, &after);
        const int restored = before.c_lflag == after.c_lflag && before.c_cc[VMIN] == after.c_cc[VMIN];
        const long long out[3] = {column, ms, restored};
        (void)!::write(results[1], out, sizeof out);
        ::_exit(0);
    }
    ::close(results[1]);
    // Wait for the question, then answer it (or not).
    std::string asked;
    for (int i = 0; i < 5 && asked.find("\x1b[6n") == std::string::npos; ++i) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0) {
            char buffer[64];
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0) asked.append(buffer, std::size_t(n));
        }
    }
    if (!answer.empty() && asked.find("\x1b[6n") != std::string::npos)
        (void)!::write(master, answer.data(), answer.size());
    long long in[3] = {-1, -1, 0};
    if (::read(results[0], in, sizeof in) == sizeof in) {
        probe.column = int(in[0]);
        probe.ms = in[1];
        probe.modeRestored = in[2] != 0;
    }
    ::waitpid(pid, nullptr, 0);
    ::close(results[0]);
    ::close(master);
    return probe;
}

// The terminal driver asks where the cursor stands, without waiting; asked
// here, the answer would hold up the first frame or come late as a key.
TEST(ConsoleCursorColumn, AsksNothingAndNeverWaits) {
    const TProbe probe = AskThroughPty("\x1b[24;17R");
    EXPECT_EQ(probe.column, 0);
    EXPECT_GE(probe.ms, 0);
    EXPECT_LT(probe.ms, 50);
    EXPECT_TRUE(probe.modeRestored);
}

TEST(ConsoleCursorColumn, AsksNothingWhenTheOutputIsNoTerminal) {
    // The tests run with their output in a pipe or file, or this is moot.
    if (::isatty(1) || ::isatty(0)) GTEST_SKIP() << "standard input or output is a terminal";
    TPosixOs os;
    EXPECT_EQ(os.ConsoleCursorColumn(), 0);
}

}  // namespace
