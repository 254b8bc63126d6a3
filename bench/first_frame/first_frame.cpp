// The time from a program's start to its first complete frame on a fresh
// 80 x 25 pseudo terminal, Tavrin (the status line's last key drawn) side
// by side with less showing a small file (its "(END)" prompt drawn), runs
// interleaved. Tavrin runs twice a round: on a terminal that answers its
// cursor question at once and on one that never answers. Further programs
// given (other builds, say) run in the same rounds on a terminal that answers.
// The order of the runs turns from round to round. Besides each run's spread
// it prints the median of the differences to less within a round, which the
// machine's drift from round to round leaves alone.
//
//   first_frame TAVRIN [ROUNDS [OTHER...]]     (less must be on PATH)
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/kit/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

struct TRun {
    const char* name;
    std::vector<const char*> argv;
    const char* done;  // on screen once the first frame is complete
    bool answers;      // the terminal answers cursor and attribute questions
    std::vector<double> ms;
};

// Starts argv on a new pseudo terminal and returns the milliseconds until
// done appears in its output (-1 after 5 s), then ends it.
double FirstFrameMs(const TRun& run) {
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 25;
    int master = -1;
    const auto start = Clock::now();
    const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) return -1;
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        unsetenv("LESS");
        execvp(run.argv[0], const_cast<char* const*>(run.argv.data()));
        _exit(127);
    }
    std::string out;
    double ms = -1;
    bool askedCursor = false, askedAttributes = false;
    while (Clock::now() - start < std::chrono::seconds(5)) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[65536];
        const ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, std::size_t(n));
        // The frame is looked for first: answering takes the terminal's time,
        // not the program's, when the question comes with the frame.
        if (out.find(run.done) != std::string::npos) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        if (run.answers && !askedCursor && out.find("\x1b[6n") != std::string::npos) {
            askedCursor = true;
            (void)!write(master, "\x1b[1;1R", 6);
        }
        if (run.answers && !askedAttributes && out.find("\x1b[c") != std::string::npos) {
            askedAttributes = true;
            (void)!write(master, "\x1b[?62;22c", 9);
        }
    }
    kill(pid, SIGTERM);
    // Keep reading so that a program writing on its way out never blocks.
    for (int i = 0; i < 50 && waitpid(pid, nullptr, WNOHANG) == 0; ++i) {
        pollfd p{master, POLLIN, 0};
        char buf[4096];
        if (poll(&p, 1, 10) > 0 && read(master, buf, sizeof buf) <= 0) break;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(master);
    return ms;
}

double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::size_t(q * double(v.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_frame TAVRIN [ROUNDS [OTHER...]]\n");
        return 2;
    }
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 30;
    const TTempFolder folder("tavrin-first-frame-");
    std::string lines;
    for (int i = 1; i <= 10; ++i) lines += "A line of a small file, number " + std::to_string(i) + "\n";
    const std::string file = folder.Write("small.txt", lines);
    std::vector<TRun> runs = {
        {"tavrin, terminal answers", {argv[1], nullptr}, "Ende", true, {}},
        {"tavrin, terminal silent", {argv[1], nullptr}, "Ende", false, {}},
        {"less, small file", {"less", file.c_str(), nullptr}, "(END)", false, {}},
    };
    for (int i = 3; i < argc; ++i) runs.push_back({argv[i], {argv[i], nullptr}, "Ende", true, {}});
    const std::size_t less = 2;
    // Each round starts with the next program: the first of a round finds
    // the caches full of the others, and that must not always be the same.
    for (int r = 0; r < rounds; ++r)
        for (std::size_t k = 0; k < runs.size(); ++k) {
            TRun& run = runs[(std::size_t(r) + k) % runs.size()];
            run.ms.push_back(FirstFrameMs(run));
        }
    std::printf("%-26s %8s %8s %8s %8s %8s %9s  (ms, %d rounds)\n", "first complete frame", "median", "p25", "p75",
                "min", "max", "-less", rounds);
    for (const auto& run : runs) {
        if (std::count(run.ms.begin(), run.ms.end(), -1.0) > 0) {
            std::printf("%-26s never complete in %d of %d runs\n", run.name,
                        int(std::count(run.ms.begin(), run.ms.end(), -1.0)), rounds);
            continue;
        }
        std::vector<double> behind;  // this run minus less, round by round
        for (std::size_t r = 0; r < run.ms.size(); ++r) behind.push_back(run.ms[r] - runs[less].ms[r]);
        std::printf("%-26s %8.2f %8.2f %8.2f %8.2f %8.2f %+9.2f\n", run.name, Quantile(run.ms, 0.5),
                    Quantile(run.ms, 0.25), Quantile(run.ms, 0.75), Quantile(run.ms, 0.0), Quantile(run.ms, 1.0),
                    Quantile(behind, 0.5));
    }
    return 0;
}
