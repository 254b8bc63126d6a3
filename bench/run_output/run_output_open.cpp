// Alt-O on a run that printed a million lines: the time from the key to the
// output's window drawn with its first page, through the whole shell on the
// headless driver. A run of 10 lines is timed in turns with it, for the cost
// of the key, the event loop and the frame alone.
//   bench_run_output_open [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "core/codepage437.h"
#include "shell/shell_app.h"

namespace {

// `count` lines of the shape a scanner prints: a path, a verdict, umlauts.
std::shared_ptr<TRunOutput> Output(int count) {
    auto output = std::make_shared<TRunOutput>();
    output->Recorded = true;
    const std::string verdict = "  geprüft, in Ordnung"_oem;
    output->Text.reserve(std::size_t(count) * 40);
    for (int i = 0; i < count; ++i) {
        char path[32];
        std::snprintf(path, sizeof path, "C:\\DOKU\\DATEI%07d.EXE", i);
        output->Text += path + verdict + '\n';
    }
    return output;
}

double Median(std::vector<double> v, double at = 0.5) {
    std::sort(v.begin(), v.end());
    return v[std::size_t(double(v.size() - 1) * at)];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 21;
    const std::shared_ptr<TRunOutput> large = Output(1000000), small = Output(10);
    std::printf("output: %zu bytes, 1,000,000 lines\n", large->Text.size());
    std::fflush(stdout);

    // A session whose history holds the one run; one session at a time,
    // as the program has one screen.
    auto open = [](std::shared_ptr<TRunOutput> output) {
        THeadlessSession s([output] {
            auto app = std::make_unique<TShellApp>();
            TRunResult run;
            run.Output = output;
            app->Runs.Add("Ausgabe: KALMOOR.EXE C:", run);
            return app;
        });
        const auto start = std::chrono::steady_clock::now();
        s.Press(kbAltO, kbAltShift);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (s.Row(2).find("C:\\DOKU\\DATEI0000000.EXE") == std::string::npos) {
            std::fprintf(stderr, "the window did not show the output:\n%s\n", s.Text().c_str());
            std::exit(1);
        }
        return ms;
    };
    std::vector<double> largeMs, smallMs;
    for (int i = 0; i < rounds; ++i) {
        largeMs.push_back(open(large));
        smallMs.push_back(open(small));
    }
    auto report = [](const char* name, const std::vector<double>& v) {
        std::printf("%-16s median %7.2f ms  p25 %7.2f  p75 %7.2f  min %7.2f  max %7.2f\n", name, Median(v),
                    Median(v, 0.25), Median(v, 0.75), Median(v, 0.0), Median(v, 1.0));
    };
    std::printf("%d rounds, in turns\n", rounds);
    report("1,000,000 lines", largeMs);
    report("10 lines", smallMs);
    return Median(largeMs) < 100.0 ? 0 : 1;
}
