// A tool's output through the relay that records it, against the same output
// written straight to the terminal, and a key's way to a tool both ways.
//
//   bench_tool_output [MEGABYTES] [ROUNDS]
//
// The terminal is a pseudo terminal whose master side this program drains as
// fast as it can. "straight": cat writes the output file to it directly;
// "relay": a program (this one, forked) with that terminal as its own runs
// cat through the OS services, on a pseudo terminal of its own, relayed and
// recorded. The output is the users' shape: short CR LF lines with umlauts in
// UTF-8, and CR progress counters. Each round runs both, in turns; the
// figures are medians with the spread, timed to the last byte read from the
// terminal (and, for the relay, to the end of the run, when the recording of
// what is still waiting is done too). The keys: a tool in raw mode echoes
// each key, and the time from the key written to its echo read is taken 300
// times each way, in turns.

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "system/posix/posix_os.h"

namespace {

using TClock = std::chrono::steady_clock;

std::string MakeOutput(std::size_t bytes) {
    std::string text;
    text.reserve(bytes + 256);
    for (int i = 0; text.size() < bytes; ++i) {
        text +=
            "C:\\TOOLS\\PR\xc3\x9c"
            "FUNG\\DATEI" +
            std::to_string(i) +
            ".DAT gepr\xc3\xbc"
            "ft: \xc3\xa4\xc3\xb6\xc3\xbc ok\r\n";
        if (i % 200 == 0) {
            for (int p = 0; p <= 100; p += 10) text += "\rFortschritt " + std::to_string(p) + " %";
            text += "\r\n";
        }
    }
    return text;
}

struct TTerminal {
    int Master = -1;
    std::string SlavePath;
    TTerminal() {
        Master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ::grantpt(Master);
        ::unlockpt(Master);
        SlavePath = ::ptsname(Master);
        winsize size{25, 80, 0, 0};
        ::ioctl(Master, TIOCSWINSZ, &size);
    }
    ~TTerminal() { ::close(Master); }
};

// Makes the terminal the calling process's own, as standard input and output.
void TakeTerminal(const std::string& path) {
    ::setsid();
    const int fd = ::open(path.c_str(), O_RDWR);
    ::ioctl(fd, TIOCSCTTY, 0);
    for (int i = 0; i < 3; ++i) ::dup2(fd, i);
    if (fd > 2) ::close(fd);
}

// Starts argv on a fresh terminal, straight or through the relay.
pid_t Start(TTerminal& terminal, const std::vector<std::string>& argv, bool relay, int reportFd) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    TakeTerminal(terminal.SlavePath);
    if (!relay) {
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    TPosixOs os;
    const TRunResult run = os.RunArgvAndWait(argv);
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const long report[2] = {usage.ru_maxrss, run.Output && run.Output->Recorded ? long(run.Output->Text.size()) : -1};
    if (reportFd >= 0) (void)!::write(reportFd, report, sizeof report);
    ::_exit(int(run.ExitCode));
}

// Reads the terminal until the process has ended and its output is all read;
// lastByte gets the time the last byte was read.
std::size_t Drain(int master, pid_t pid, TClock::time_point& lastByte) {
    std::vector<char> buf(1 << 16);
    std::size_t total = 0;
    bool ended = false;
    for (;;) {
        pollfd p{master, POLLIN, 0};
        const int ready = ::poll(&p, 1, ended ? 20 : 100);
        if (ready > 0) {
            const ssize_t n = ::read(master, buf.data(), buf.size());
            if (n <= 0) break;
            total += std::size_t(n);
            lastByte = TClock::now();
            continue;
        }
        if (ended) break;
        ended = ::waitpid(pid, nullptr, WNOHANG) == pid;
    }
    if (!ended) ::waitpid(pid, nullptr, 0);
    return total;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void Print(const char* what, std::vector<double> v, const char* unit) {
    std::sort(v.begin(), v.end());
    std::printf("%-34s median %8.3f %s  (min %.3f, p25 %.3f, p75 %.3f, max %.3f; %zu runs)\n", what, Median(v), unit,
                v.front(), v[v.size() / 4], v[v.size() * 3 / 4], v.back(), v.size());
}

// The time from a key written to its echo read, in microseconds.
std::vector<double> KeyTrips(bool relay, int trips) {
    TTerminal terminal;
    const pid_t pid = Start(terminal, {"/bin/sh", "-c", "stty raw -echo; echo bereit; exec cat"}, relay, -1);
    std::string seen;
    char buf[256];
    while (seen.find("bereit") == std::string::npos) {
        const ssize_t n = ::read(terminal.Master, buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, std::size_t(n));
    }
    std::vector<double> times;
    for (int i = 0; i < trips; ++i) {
        const auto start = TClock::now();
        (void)!::write(terminal.Master, "x", 1);
        pollfd p{terminal.Master, POLLIN, 0};
        if (::poll(&p, 1, 1000) <= 0 || ::read(terminal.Master, buf, sizeof buf) <= 0) break;
        times.push_back(std::chrono::duration<double, std::micro>(TClock::now() - start).count());
        ::usleep(200);
    }
    (void)!::write(terminal.Master, "\x03", 1);  // raw: cat takes it as a byte; the hang-up ends it
    ::kill(pid, SIGHUP);
    ::waitpid(pid, nullptr, 0);
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t megabytes = argc > 1 ? std::size_t(std::atoi(argv[1])) : 50;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
    char path[] = "/tmp/tavrin-tool-output-XXXXXX";
    const int fd = ::mkstemp(path);
    const std::string output = MakeOutput(megabytes * 1000 * 1000);
    (void)!::write(fd, output.data(), output.size());
    ::close(fd);
    std::printf("%zu bytes of tool output, %d rounds\n", output.size(), rounds);

    std::vector<double> straight, relayed, ratio, ended, rss, text;
    for (int round = 0; round < rounds; ++round) {
        double seconds[2] = {0, 0}, returned = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool relay = (turn + round) % 2 == 1;
            TTerminal terminal;
            int report[2] = {-1, -1};
            if (relay && ::pipe(report) != 0) return 1;
            const auto start = TClock::now();
            const pid_t pid = Start(terminal, {"/bin/cat", path}, relay, report[1]);
            if (report[1] >= 0) ::close(report[1]);
            TClock::time_point lastByte = start;
            Drain(terminal.Master, pid, lastByte);
            seconds[relay] = std::chrono::duration<double>(lastByte - start).count();
            if (relay) returned = std::chrono::duration<double>(TClock::now() - start).count();
            if (relay) {
                long figures[2] = {0, 0};
                if (::read(report[0], figures, sizeof figures) == ssize_t(sizeof figures)) {
                    rss.push_back(double(figures[0]) / 1024);
                    text.push_back(double(figures[1]) / 1e6);
                }
                ::close(report[0]);
            }
        }
        straight.push_back(seconds[0]);
        relayed.push_back(seconds[1]);
        ratio.push_back(seconds[1] / seconds[0]);
        ended.push_back(returned);
    }
    ::unlink(path);
    Print("straight to the terminal", straight, "s");
    Print("through the relay, recorded", relayed, "s");
    Print("relay / straight (same round)", ratio, "x");
    Print("relay: the run's end (recording done)", ended, "s");
    Print("relay's peak memory", rss, "MiB");
    Print("text recorded", text, "MB");

    std::vector<double> keysStraight, keysRelayed;
    for (int round = 0; round < 3; ++round) {
        for (double t : KeyTrips(false, 100)) keysStraight.push_back(t);
        for (double t : KeyTrips(true, 100)) keysRelayed.push_back(t);
    }
    Print("key to the tool and back, straight", keysStraight, "us");
    Print("key to the tool and back, relay", keysRelayed, "us");
    std::printf("added by the relay (medians): %.1f us\n", Median(keysRelayed) - Median(keysStraight));
    return 0;
}
