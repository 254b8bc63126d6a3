// Loading a document the way a file window does, timed and weighed.
//
//   bench_viewer_load generate FILE MEGABYTES   writes a text of ~50-byte lines
//   bench_viewer_load load FILE                 reads FILE into a TTextLines
//   bench_viewer_load touch FILE                takes and writes fresh memory of
//                                               FILE's size: the floor that the
//                                               kernel's page clearing sets
//
// "load" prints one line of figures: lines, bytes, the time ReadDocument took,
// and the peak resident memory of the process before and after, so that the
// memory a shown document costs can be set against its size and line count.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "viewer/read_document.h"

namespace {

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int Generate(const char* path, long megabytes) {
    std::FILE* out = std::fopen(path, "wb");
    if (!out) return 1;
    std::mt19937 random(20240611);
    std::vector<std::string> words;
    std::uniform_int_distribution<int> letter('a', 'z'), wordLength(2, 9), lineWords(0, 15);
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
    long long bytes = 0;
    for (int i = 0; i < lines.Count(); ++i) bytes += (long long)lines.At(i).size() + 1;
    std::printf("lines %d text_bytes %lld load_ms %.2f idle_rss_kib %ld peak_rss_kib %ld cut_short %d\n",
                lines.Count(), bytes,
                std::chrono::duration<double, std::milli>(end - start).count(), idleKiB, peakKiB,
                load.CutShort ? 1 : 0);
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
    std::printf("touch_ms %.2f bytes %ld check %d\n",
                std::chrono::duration<double, std::milli>(end - start).count(), size,
                memory[size / 2]);
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "generate") == 0) return Generate(argv[2], std::atol(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], "load") == 0) return Load(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "touch") == 0) return Touch(argv[2]);
    std::fprintf(stderr, "usage: %s generate FILE MEGABYTES | load FILE | touch FILE\n", argv[0]);
    return 2;
}
