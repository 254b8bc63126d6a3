// Searching a whole document for a text it does not hold, set against
// `LC_ALL=C grep -c -i -F TEXT FILE` (and `grep -c -F` for the search with
// case) and, where it is installed, `rg -c -i -F`, on the same cached file,
// side by side and in turns.
//
//   bench_viewer_search FILE TEXT RUNS
//   bench_viewer_search generate-worst FILE MEGABYTES
//                        writes the search's hardest document: CR LF lines of
//                        200 bytes, by turns "aaa..." and "abab...", in which
//                        201 "a" or "abab...abaa" almost match at every start
//
// The document is read once, the way a file window reads it; then each run
// times grep as a whole process (what a user of grep waits for) and
// FindInLines from the first line to the last (what the desktop waits for
// after OK or Ctrl-L), without and with case, and FindLastInLines from the
// last line to the first (the same search backwards). It prints, for each, the median,
// the quartiles and the extremes in milliseconds, and the ratio of the
// medians. The search without case is also timed in the stretches that the
// desktop's slices take (4 MiB each, the line of each stretch's end looked
// up), which is the cost of staying live while searching.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "support/kit/read_document.h"
#include "support/kit/spread.h"
#include "viewer/document/text_search.h"

namespace {

// Runs grep with LC_ALL=C on file and returns its whole time; count gets
// what it printed.
double TimeGrep(bool ignoreCase, const std::string& text, const std::string& file, std::string& count,
                const char* tool = "grep") {
    int fds[2];
    if (::pipe(fds) != 0) std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string grep = tool, c = "-c", i = "-i", f = "-F", t = text, path = file;
    std::vector<char*> argv = {grep.data(), c.data()};
    if (ignoreCase) argv.push_back(i.data());
    argv.insert(argv.end(), {f.data(), t.data(), path.data(), nullptr});
    std::string locale = "LC_ALL=C",
                searchPath = std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    char* envp[] = {locale.data(), searchPath.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawnp(&pid, tool, &actions, nullptr, argv.data(), envp) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[0]);
        ::close(fds[1]);
        return -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    count.clear();
    char buffer[64];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) count.append(buffer, std::size_t(n));
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double ms = MsSince(start);
    ::close(fds[0]);
    while (!count.empty() && count.back() == '\n') count.pop_back();
    return ms;
}

double TimeSearch(const TTextLines& lines, const std::string& text, bool matchCase, bool& found) {
    const auto start = std::chrono::steady_clock::now();
    const TTextMatcher matcher(text, matchCase);
    found = FindInLines(lines, matcher, 0, 0).Found();
    return MsSince(start);
}

// From the end of the last line back to the first.
double TimeBackward(const TTextLines& lines, const std::string& text, bool matchCase, bool& found) {
    const auto start = std::chrono::steady_clock::now();
    const TTextMatcher matcher(text, matchCase);
    found = FindLastInLines(lines, matcher, lines.Count() - 1, SIZE_MAX).Found();
    return MsSince(start);
}

// Backwards as the idle pass's slices search: stretch by stretch down.
double TimeSlicedBack(const TTextLines& lines, const std::string& text, bool& found) {
    constexpr std::size_t slice = std::size_t(4) << 20;
    const auto start = std::chrono::steady_clock::now();
    const TTextMatcher matcher(text, false);
    found = false;
    for (int line = lines.Count() - 1; line >= 0 && !found;) {
        const std::size_t from = lines.StartOf(line);
        const int downTo = from > slice ? lines.LineOf(from - slice, 0, line + 1) : 0;
        found = FindLastInLines(lines, matcher, line, SIZE_MAX, downTo).Found();
        line = downTo - 1;
    }
    return MsSince(start);
}

// As the idle pass's slices search: stretch by stretch.
double TimeSliced(const TTextLines& lines, const std::string& text, bool& found) {
    constexpr std::size_t slice = std::size_t(4) << 20;
    const auto start = std::chrono::steady_clock::now();
    const TTextMatcher matcher(text, false);
    const int count = lines.Count();
    found = false;
    for (int line = 0; line < count && !found;) {
        const std::size_t to = std::size_t(lines.StartOf(line)) + slice;
        const int toLine = to >= lines.StartOf(count - 1) ? count : lines.LineOf(to, line, count) + 1;
        found = FindInLines(lines, matcher, line, 0, toLine).Found();
        line = toLine;
    }
    return MsSince(start);
}

void Print(const char* what, const TSpread& s) {
    std::printf("  %-34s median %7.1f ms  quartiles %7.1f .. %7.1f  range %7.1f .. %7.1f\n", what, s.Median, s.Low,
                s.High, s.Min, s.Max);
}

}  // namespace

int GenerateWorst(const char* file, long megabytes) {
    std::ofstream out(file, std::ios::binary);
    const std::string runs = std::string(200, 'a') + "\r\n";
    std::string period;
    for (int i = 0; i < 100; ++i) period += "ab";
    period += "\r\n";
    const std::string pair = runs + period;
    for (std::size_t written = 0; written < std::size_t(megabytes) << 20; written += pair.size()) out << pair;
    return out ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "generate-worst") == 0) return GenerateWorst(argv[2], std::atol(argv[3]));
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE TEXT RUNS | generate-worst FILE MEGABYTES\n", argv[0]);
        return 2;
    }
    const std::string file = argv[1], text = argv[2];
    const int runs = std::max(1, std::atoi(argv[3]));
    TTextLines lines;
    if (!ReadDocument(file, lines).Opened) {
        std::fprintf(stderr, "cannot open %s\n", file.c_str());
        return 1;
    }
    std::vector<double> grepI, grepExact, ours, oursExact, sliced, back, backExact, backSliced, rgI;
    // ripgrep as a second peer where it is installed.
    std::string rgCount;
    const bool rg = TimeGrep(true, text, file, rgCount, "rg") >= 0;
    for (int run = 0; run < runs; ++run) {
        std::string count;
        bool found = false;
        if (rg) rgI.push_back(TimeGrep(true, text, file, rgCount, "rg"));
        grepI.push_back(TimeGrep(true, text, file, count));
        if (count != "0") std::fprintf(stderr, "grep -i found the text %s times\n", count.c_str());
        ours.push_back(TimeSearch(lines, text, false, found));
        if (found) std::fprintf(stderr, "the search found the text\n");
        grepExact.push_back(TimeGrep(false, text, file, count));
        oursExact.push_back(TimeSearch(lines, text, true, found));
        sliced.push_back(TimeSliced(lines, text, found));
        back.push_back(TimeBackward(lines, text, false, found));
        if (found) std::fprintf(stderr, "the backward search found the text\n");
        backExact.push_back(TimeBackward(lines, text, true, found));
        backSliced.push_back(TimeSlicedBack(lines, text, found));
    }
    const TSpread gi = SpreadOf(grepI), o = SpreadOf(ours), ge = SpreadOf(grepExact), oe = SpreadOf(oursExact),
                  sl = SpreadOf(sliced), b = SpreadOf(back), be = SpreadOf(backExact), bs = SpreadOf(backSliced);
    std::printf("%s: %d lines, searching \"%s\", %d interleaved runs\n", file.c_str(), lines.Count(), text.c_str(),
                runs);
    Print("LC_ALL=C grep -c -i -F (process)", gi);
    if (rg) Print("rg -c -i -F (process)", SpreadOf(rgI));
    Print("FindInLines, without case", o);
    Print("LC_ALL=C grep -c -F (process)", ge);
    Print("FindInLines, with case", oe);
    Print("without case, in 4 MiB slices", sl);
    Print("FindLastInLines, without case", b);
    Print("FindLastInLines, with case", be);
    Print("backwards, in 4 MiB slices", bs);
    std::printf("  ratio of medians: without case %.2f, with case %.2f (target: at most 0.5); slices %.2f of at once\n",
                o.Median / gi.Median, oe.Median / ge.Median, sl.Median / o.Median);
    std::printf(
        "  backwards: %.2f of forward without case, %.2f with case (target: at most 1.2); "
        "%.2f and %.2f of grep; slices %.2f of forward's slices\n",
        b.Median / o.Median, be.Median / oe.Median, b.Median / gi.Median, be.Median / ge.Median, bs.Median / sl.Median);
    return 0;
}
