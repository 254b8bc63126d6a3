// Loading a document the way a file window does, timed and weighed.
//
//   bench_viewer_load generate FILE MEGABYTES [WORDS]
//                                               writes a text of lines of up to
//                                               WORDS words (15: ~50 bytes a
//                                               line, 8: ~28); with WORDS given,
//                                               a last line "#END-OF-DOCUMENT#"
//   bench_viewer_load generate-dos FILE MEGABYTES
//                                               writes a list in the suite's
//                                               shape: CR LF, German words with
//                                               code page 437 umlauts, lines of
//                                               about 42 bytes
//   bench_viewer_load load FILE                 reads FILE into a TTextLines
//   bench_viewer_load touch FILE                takes and writes fresh memory of
//                                               FILE's size: the floor that the
//                                               kernel's page clearing sets
//   bench_viewer_load race FILE RUNS            runs `wc -l FILE` and `load FILE`
//                                               as processes, in turns, RUNS
//                                               times, and prints the medians,
//                                               the quartiles of the time to
//                                               ready and in how many turns it
//                                               was within 1.1x that turn's wc
//
// "load" prints one line of figures: lines, bytes, the time ReadDocument took,
// the peak resident memory of the process before and after and what it holds
// once the document is read, so that the
// memory a shown document costs can be set against its size and line count.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/kit/read_document.h"

namespace {

// What the process holds in memory now.
long ResidentKiB() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int Generate(const char* path, long megabytes, int maxWords, bool endMarker) {
    std::FILE* out = std::fopen(path, "wb");
    if (!out) return 1;
    std::mt19937 random(20240611);
    std::vector<std::string> words;
    std::uniform_int_distribution<int> letter('a', 'z'), wordLength(2, 9), lineWords(0, maxWords);
    for (int i = 0; i < 5000; ++i) {
        std::string w;
        for (int n = wordLength(random); n > 0; --n) w += char(letter(random));
        words.push_back(w);
    }
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    const long long target = megabytes * 1000000LL;
    long long written = 0;
    std::string line;
    while (written < target) {
        line.clear();
        for (int n = lineWords(random); n > 0; --n) {
            if (!line.empty()) line += ' ';
            line += words[pick(random)];
        }
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), out);
        written += (long long)line.size();
    }
    if (endMarker) std::fputs("#END-OF-DOCUMENT#\n", out);
    return std::fclose(out) == 0 ? 0 : 1;
}

// Entries of a virus list: a name with its family and variant, a kind, and
// a few words about it, as the suite's documents have them.
int GenerateDos(const char* path, long megabytes) {
    std::FILE* out = std::fopen(path, "wb");
    if (!out) return 1;
    std::mt19937 random(20261219);
    static const char* const families[] = {"Kalmoor", "Jerusalem", "Cascade", "Stoned", "Tequila", "Yankee",
                                           "Vienna",  "Murks",     "Haifa",   "Größe",  "Löwen",   "Übel"};
    static const char* const kinds[] = {"Dateivirus", "Bootvirus", "Makrovirus", "Trojaner", "Wurm", "Hybrid"};
    static const char* const words[] = {"befällt",
                                        "COM",
                                        "EXE",
                                        "Dateien",
                                        "verschlüsselt",
                                        "speicherresident",
                                        "Größe",
                                        "Länge",
                                        "Bytes",
                                        "über",
                                        "löscht",
                                        "Bootsektor",
                                        "Partitionstabelle",
                                        "Überschreiber",
                                        "Prüfsumme",
                                        "ändert",
                                        "und",
                                        "die",
                                        "der",
                                        "nicht",
                                        "mit",
                                        "Variante",
                                        "Familie",
                                        "Datum",
                                        "Zähler",
                                        "ÄNDERT",
                                        "GRÖSSE"};
    // The words above are written in UTF-8 here; the file takes code page 437.
    auto oem = [](std::string text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const unsigned char c = std::uint8_t(text[i]);
            if (c == 0xC3 && i + 1 < text.size()) {
                switch (std::uint8_t(text[++i])) {
                case 0xA4: out += '\x84'; break;  // ä
                case 0xB6: out += '\x94'; break;  // ö
                case 0xBC: out += '\x81'; break;  // ü
                case 0x84: out += '\x8E'; break;  // Ä
                case 0x96: out += '\x99'; break;  // Ö
                case 0x9C: out += '\x9A'; break;  // Ü
                case 0x9F: out += '\xE1'; break;  // ß
                default: out += '?';
                }
            } else {
                out += char(c);
            }
        }
        return out;
    };
    std::vector<std::string> oemWords;
    for (const char* w : words) oemWords.push_back(oem(w));
    std::uniform_int_distribution<int> number(100, 9999), variant(0, 5), wordCount(0, 4);
    const long long target = megabytes * 1000000LL;
    long long written = 0;
    std::string line;
    while (written < target) {
        line = oem(families[random() % std::size(families)]);
        line += '.' + std::to_string(number(random)) + '.' + char('A' + variant(random));
        line += "  ";
        line += kinds[random() % std::size(kinds)];
        for (int n = wordCount(random); n > 0; --n) line += ' ' + oemWords[random() % oemWords.size()];
        line += "\r\n";
        std::fwrite(line.data(), 1, line.size(), out);
        written += (long long)line.size();
    }
    return std::fclose(out) == 0 ? 0 : 1;
}

int Load(const char* path) {
    const long idleKiB = PeakResidentKiB();
    TTextLines lines;
    const auto start = std::chrono::steady_clock::now();
    const TDocumentLoad load = ReadDocument(path, lines);
    const auto end = std::chrono::steady_clock::now();
    const long peakKiB = PeakResidentKiB();
    if (!load.Opened) {
        std::fprintf(stderr, "cannot open %s\n", path);
        return 1;
    }
    std::printf("lines %d longest %d load_ms %.2f idle_rss_kib %ld peak_rss_kib %ld settled_rss_kib %ld cut_short %d\n",
                lines.Count(), lines.LongestLine(), std::chrono::duration<double, std::milli>(end - start).count(),
                idleKiB, peakKiB, ResidentKiB(), load.CutShort ? 1 : 0);
    // The process ends here without tearing the lines down: a window being
    // shown is what is measured, not its closing.
    std::fflush(stdout);
    std::_Exit(0);
}

int Touch(const char* path) {
    std::FILE* in = std::fopen(path, "rb");
    if (!in) return 1;
    std::fseek(in, 0, SEEK_END);
    const long size = std::ftell(in);
    std::fclose(in);
    const auto start = std::chrono::steady_clock::now();
    char* memory = new char[std::size_t(size)];
    std::memset(memory, 'x', std::size_t(size));
    const auto end = std::chrono::steady_clock::now();
    std::printf("touch_ms %.2f bytes %ld check %d\n", std::chrono::duration<double, std::milli>(end - start).count(),
                size, memory[size / 2]);
    std::fflush(stdout);
    std::_Exit(0);
}

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The value a `share` of the way from the smallest to the largest (0.5: the
// median).
double Quantile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[std::size_t(share * double(values.size() - 1) + 0.5)];
}

double Median(std::vector<double> values) { return Quantile(std::move(values), 0.5); }

// Starts argv with its standard output on a pipe; returns the pid.
pid_t Spawn(char* const argv[], int& outFd) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    outFd = fds[0];
    return pid;
}

// Side by side, in turns: `wc -l` as a whole process, and a process that
// loads the document, timed until it reports the document ready (what a user
// waits for) and until it has ended (with the tearing down of its memory).
int Race(const char* self, const char* path, int runs) {
    std::vector<double> wc, ready, whole;
    char wcPath[] = "/usr/bin/wc";
    char wcFlag[] = "-l";
    char load[] = "load";
    std::string selfPath = self, file = path;
    for (int run = 0; run < runs; ++run) {
        int out = -1;
        char* wcArgv[] = {wcPath, wcFlag, file.data(), nullptr};
        auto start = std::chrono::steady_clock::now();
        pid_t pid = Spawn(wcArgv, out);
        char buffer[512];
        while (::read(out, buffer, sizeof buffer) > 0) {}
        int status = 0;
        ::waitpid(pid, &status, 0);
        wc.push_back(MsSince(start));
        ::close(out);

        char* loadArgv[] = {selfPath.data(), load, file.data(), nullptr};
        start = std::chrono::steady_clock::now();
        pid = Spawn(loadArgv, out);
        bool seen = false;
        for (ssize_t n; (n = ::read(out, buffer, sizeof buffer)) > 0;)
            if (!seen) {
                ready.push_back(MsSince(start));
                seen = true;
            }
        ::waitpid(pid, &status, 0);
        whole.push_back(MsSince(start));
        ::close(out);
        if (!seen) return 1;
    }
    // The machine's noise hits both in the same turn alike: the turns within
    // 1.1x of their own wc -l tell more than the medians of a noisy stretch.
    int within = 0;
    for (std::size_t i = 0; i < ready.size(); ++i) within += ready[i] <= 1.1 * wc[i] ? 1 : 0;
    std::printf("wc_ms %.2f ready_ms %.2f whole_ms %.2f ready_q1_ms %.2f ready_q3_ms %.2f within_1.1x %d of %d\n",
                Median(wc), Median(ready), Median(whole), Quantile(ready, 0.25), Quantile(ready, 0.75), within, runs);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "race") == 0) return Race(argv[0], argv[2], std::atoi(argv[3]));
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "generate") == 0)
        return Generate(argv[2], std::atol(argv[3]), argc == 5 ? std::atoi(argv[4]) : 15, argc == 5);
    if (argc == 4 && std::strcmp(argv[1], "generate-dos") == 0) return GenerateDos(argv[2], std::atol(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], "load") == 0) return Load(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "touch") == 0) return Touch(argv[2]);
    std::fprintf(
        stderr,
        "usage: %s generate FILE MEGABYTES [WORDS] | generate-dos FILE MEGABYTES | load FILE | touch FILE | race FILE "
        "RUNS\n",
        argv[0]);
    return 2;
}
