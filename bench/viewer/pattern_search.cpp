// Pattern searches over a whole document, set against `LC_ALL=C grep -c -i
// -E PATTERN FILE` and, where it is installed, `rg -c -i PATTERN FILE`, on
// the same cached file, side by side and in turns; then the slices of the
// background count of all matches (what "Treffer n von m" costs the desktop:
// a key waits at most one slice).
//
//   bench_pattern_search FILE RUNS PATTERN...
//   bench_pattern_search generate FILE MEGABYTES
//                        writes DOS text (CR LF, German words with umlauts,
//                        lines of about 42 bytes) in which one word in 16 is
//                        "Kalmoor", one in 64 a number of five digits and
//                        one in 4096 "Kalmoor<digits>X"
//
// Each run times grep and ripgrep as whole processes (what their users wait
// for) and the count of matching lines through the pattern matcher (the
// search's own path, as the list of all matching lines takes it: lines
// picked by the literal engine where the pattern names a text, the DFA on
// each). It prints the median, the quartiles and the extremes in
// milliseconds and the ratio of the medians.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/background_work.h"
#include "support/kit/read_document.h"
#include "support/kit/spread.h"
#include "viewer/document/line_matcher.h"
#include "viewer/document/text_lines.h"
#include "viewer/match_count.h"

namespace {

// Runs argv with LC_ALL=C and returns its whole time; out gets what it printed.
double TimeProcess(std::vector<std::string> args, std::string& out) {
    int fds[2];
    if (::pipe(fds) != 0) std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string locale = "LC_ALL=C",
                searchPath = std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    char* envp[] = {locale.data(), searchPath.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp) != 0) std::exit(1);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out.clear();
    char buffer[64];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, std::size_t(n));
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double ms = MsSince(start);
    ::close(fds[0]);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return ms;
}

// The lines that hold a match, counted the way the search goes over them.
double TimeCount(const TTextLines& lines, const TLineMatcher& matcher, int& count) {
    const auto start = std::chrono::steady_clock::now();
    count = 0;
    for (int line = 0;;) {
        const int found = matcher.FindLine(lines, line);
        if (found < 0) break;
        ++count;
        line = found + 1;
    }
    return MsSince(start);
}

void Print(const char* what, const TSpread& s) {
    std::printf("  %-30s median %7.1f ms  quartiles %7.1f .. %7.1f  range %7.1f .. %7.1f\n", what, s.Median, s.Low,
                s.High, s.Min, s.Max);
}

int Generate(const char* file, long megabytes) {
    static const char* words[] = {"Virus",
                                  "Signatur",
                                  "Datei",
                                  "gefunden",
                                  "Pr\x81"
                                  "fung",
                                  "Gr\x94\xE1"
                                  "e",
                                  "\x9A"
                                  "bel",
                                  "Laufwerk",
                                  "Eintrag",
                                  "und",
                                  "der",
                                  "Stra\xE1"
                                  "e",
                                  "Typ",
                                  "W32",
                                  "Makro",
                                  "alt"};
    std::mt19937 random(29);
    std::ofstream out(file, std::ios::binary);
    std::string line;
    for (std::size_t written = 0; written < std::size_t(megabytes) << 20;) {
        line.clear();
        while (line.size() < 40) {
            if (!line.empty()) line += ' ';
            const unsigned pick = random() % 4096;
            if (pick == 0) line += "Kalmoor" + std::to_string(random() % 1000) + "X";
            else if (pick % 16 == 1) line += "Kalmoor";
            else if (pick % 64 == 2) line += std::to_string(10000 + random() % 90000);
            else line += words[random() % std::size(words)];
        }
        line += "\r\n";
        out << line;
        written += line.size();
    }
    return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "generate") == 0) return Generate(argv[2], std::atol(argv[3]));
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s FILE RUNS PATTERN... | generate FILE MEGABYTES\n", argv[0]);
        return 2;
    }
    const std::string file = argv[1];
    const int runs = std::max(1, std::atoi(argv[2]));
    TTextLines lines;
    if (!ReadDocument(file, lines).Opened) {
        std::fprintf(stderr, "cannot open %s\n", file.c_str());
        return 1;
    }
    std::string out;
    const bool ripgrep = TimeProcess({"sh", "-c", "command -v rg"}, out) >= 0 && !out.empty();
    for (int p = 3; p < argc; ++p) {
        TSearchOptions options;
        options.Text = argv[p];
        options.Pattern = true;
        const auto matcher = MakeLineMatcher(options);
        if (!matcher) {
            std::fprintf(stderr, "not a pattern: %s\n", argv[p]);
            return 2;
        }
        std::vector<double> grep, rg, ours;
        int count = 0;
        for (int run = 0; run < runs; ++run) {
            grep.push_back(TimeProcess({"grep", "-c", "-i", "-E", argv[p], file}, out));
            const std::string grepCount = out;
            ours.push_back(TimeCount(lines, *matcher, count));
            if (std::to_string(count) != grepCount)
                std::fprintf(stderr, "lines with a match: %d, grep says %s\n", count, grepCount.c_str());
            if (ripgrep) rg.push_back(TimeProcess({"rg", "-c", "-i", argv[p], file}, out));
        }
        const TSpread g = SpreadOf(grep), o = SpreadOf(ours);
        std::printf("%s: \"%s\", %d lines with a match, %d runs\n", file.c_str(), argv[p], count, runs);
        Print("grep -c -i -E", g);
        if (ripgrep) Print("rg -c -i", SpreadOf(rg));
        Print("the pattern search", o);
        std::printf("  time against grep: %.2fx", o.Median / g.Median);
        if (ripgrep) std::printf(", against rg: %.2fx", o.Median / SpreadOf(rg).Median);
        std::printf("\n");

        // The background count's slices, as the idle pass runs them.
        std::vector<double> slices;
        BackgroundBudgetMs = 0;
        const auto whole = std::chrono::steady_clock::now();
        TMatchCount counter(lines, std::shared_ptr<const TLineMatcher>(MakeLineMatcher(options)), [] { return false; });
        for (;;) {
            const auto start = std::chrono::steady_clock::now();
            const bool more = RunBackgroundWork(0);
            slices.push_back(MsSince(start));
            if (!more) break;
        }
        const TSpread s = SpreadOf(slices);
        std::printf("  counting all %d matches: %.1f ms in %zu slices, a slice median %.2f ms, longest %.2f ms\n",
                    counter.Total(), MsSince(whole), slices.size(), s.Median, s.Max);
    }
    return 0;
}
