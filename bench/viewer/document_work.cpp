// Reading and searching one document, timed inside the process, with nothing
// of the platform but the document reader: the same source runs natively and,
// cross-built, under wine (bench/viewer_wine.sh), so that the two builds can
// be set side by side on the same file.
//
//   bench_document_work FILE TEXT RUNS
//
// Each run reads FILE the way a file window does (ReadDocument, until all
// lines are known), then searches it to its end for TEXT, which it does not
// hold, forward and backward, without case. Prints the median, the quartiles
// and the extremes of each in milliseconds. A run that was cut short for want
// of memory, or knew other lines than the first, ends the benchmark with an
// error: its figure would be that of another document.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/kit/read_document.h"
#include "viewer/document/text_search.h"

namespace {

using TClock = std::chrono::steady_clock;

double MsSince(TClock::time_point start) {
    return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

void Print(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    std::printf("%s_ms %.2f quartiles %.2f %.2f range %.2f %.2f\n", what, ms[n / 2], ms[n / 4], ms[(3 * n) / 4],
                ms.front(), ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE TEXT RUNS\n", argv[0]);
        return 2;
    }
    const std::string file = argv[1], text = argv[2];
    const int runs = std::max(1, std::atoi(argv[3]));
    std::vector<double> load, forward, backward;
    int lines = 0;
    for (int run = 0; run < runs; ++run) {
        TTextLines document;
        auto start = TClock::now();
        const TDocumentLoad read = ReadDocument(file, document);
        if (!read.Opened) {
            std::fprintf(stderr, "cannot open %s\n", file.c_str());
            return 1;
        }
        load.push_back(MsSince(start));
        if (read.CutShort || (run > 0 && document.Count() != lines)) {
            std::fprintf(stderr, "run %d: %d lines%s, the first run %d\n", run + 1, document.Count(),
                         read.CutShort ? ", cut short for want of memory" : "", lines);
            return 1;
        }
        lines = document.Count();
        const TTextMatcher matcher(text, false);
        start = TClock::now();
        const bool found = FindInLines(document, matcher, 0, 0).Found();
        forward.push_back(MsSince(start));
        start = TClock::now();
        const bool foundBack = FindLastInLines(document, matcher, document.Count() - 1, SIZE_MAX).Found();
        backward.push_back(MsSince(start));
        if (found || foundBack) std::fprintf(stderr, "the text was found\n");
    }
    std::printf("lines %d runs %d\n", lines, runs);
    Print("load", load);
    Print("forward", forward);
    Print("backward", backward);
    return 0;
}
