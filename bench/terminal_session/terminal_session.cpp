// Runs the real program on a pseudo terminal and measures what a user's
// terminal sees: the time to the first complete frame and its size, the
// bytes of a clock tick, the wake-ups and CPU time of the idle program, and
// the exit status after Alt-X.
//
//   terminal_session PROGRAM [IDLE_SECONDS]
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Reads what is available within timeoutMs; returns the bytes read.
std::string ReadFor(int fd, int timeoutMs) {
    std::string out;
    auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
        if (left <= 0 && !out.empty()) break;
        left = left < 1 ? 1 : left;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, left) <= 0) {
            if (Clock::now() >= end) break;
            continue;
        }
        char buf[65536];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, std::size_t(n));
    }
    return out;
}

struct ProcStat {
    long long cpuTicks = 0;
    long long voluntarySwitches = 0;
};

ProcStat Sample(pid_t pid) {
    ProcStat s;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream rest(all.substr(all.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14 || i == 15) s.cpuTicks += std::atoll(field.c_str());  // utime, stime
    }
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) s.voluntarySwitches = std::atoll(line.c_str() + 24);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [IDLE_SECONDS]\n", argv[0]);
        return 2;
    }
    int idleSeconds = argc > 2 ? std::atoi(argv[2]) : 60;
    winsize ws{25, 80, 0, 0};
    int master = -1;
    auto start = Clock::now();
    pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        _exit(127);
    }
    // The first frame ends with the status line's last key; wait for it.
    // Like a terminal, answer the cursor-position question asked at start.
    std::string first;
    double firstFrameMs = -1;
    bool answered = false;
    while (Ms(Clock::now() - start) < 5000) {
        first += ReadFor(master, 1);
        if (!answered && first.find("\x1b[6n") != std::string::npos) {
            answered = write(master, "\x1b[1;1R", 6) == 6;
        }
        if (first.find("Ende") != std::string::npos) {
            firstFrameMs = Ms(Clock::now() - start);
            break;
        }
    }
    first += ReadFor(master, 300);  // anything else the start-up writes
    std::printf("first frame: %.1f ms after start, %zu bytes written by then\n", firstFrameMs, first.size());

    // Clock ticks: the bytes of a few seconds of idling, per second.
    std::string ticks = ReadFor(master, 3000);
    std::printf("idle output: %zu bytes in 3 s (%.1f bytes a second)\n", ticks.size(), ticks.size() / 3.0);

    ProcStat before = Sample(pid);
    auto idleStart = Clock::now();
    std::string idle = ReadFor(master, idleSeconds * 1000);
    double seconds = Ms(Clock::now() - idleStart) / 1000.0;
    ProcStat after = Sample(pid);
    long hz = sysconf(_SC_CLK_TCK);
    double cpuPercent = 100.0 * double(after.cpuTicks - before.cpuTicks) / double(hz) / seconds;
    std::printf("idle %.0f s: %lld voluntary wake-ups (%.2f a second), CPU %.3f %% of a core\n", seconds,
                after.voluntarySwitches - before.voluntarySwitches,
                double(after.voluntarySwitches - before.voluntarySwitches) / seconds, cpuPercent);

    if (write(master, "\x1bx", 2) != 2) return 1;  // Alt-X
    int status = 0;
    std::string tail;
    // The terminal side may close before the process ends: poll by time.
    auto quitStart = Clock::now();
    pid_t done = 0;
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && Ms(Clock::now() - quitStart) < 3000) {
        tail += ReadFor(master, 10);
        usleep(10000);
    }
    if (done == 0) {
        if (std::getenv("TAVRIN_BENCH_DEBUG")) {
            std::string cmd = "gdb -p " + std::to_string(pid) + " -batch -ex 'thread apply all bt' 2>&1 | tail -40";
            if (std::system(cmd.c_str()) != 0) std::printf("(no stack)\n");
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        std::printf("did not quit on Alt-X; the terminal then got %zu bytes\n", tail.size());
        for (unsigned char c : tail.substr(0, 300)) std::printf(c < 32 || c > 126 ? "\\x%02x" : "%c", c);
        std::printf("\n");
        return 1;
    }
    std::printf("exit status after Alt-X: %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return 0;
}
