// A full redraw of the desktop through the headless driver: the shell's menu
// bar, status line and clock over three overlapping file windows, composed
// into a frame at 80 x 25 and at 200 x 60.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/screen.h"
#include "drivers/headless/headless_driver.h"
#include "shell/shell_app.h"
#include "shell/startup.h"
#include "support/kit/temp_folder.h"
#include "viewer/view_file.h"
#include "views/desktop.h"

namespace {

void FullRedraw(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    const TTempFolder folder("tavrin-redraw-bench-");
    std::string lines;
    for (int i = 0; i < 5000; ++i)
        lines += "Zeile " + std::to_string(i) + ": der schnelle braune Fuchs springt ueber den Hund\n";
    const std::string doc = folder.Write("doc.txt", lines);
    THeadlessDriver driver(width, height);
    std::string error;
    driver.Start(error);
    SetDriver(&driver);
    InitProgramName();
    {
        auto app = std::make_unique<TShellApp>();
        for (int i = 0; i < 3; ++i) ViewFile(doc);
        Desktop->Cascade(Desktop->GetExtent());
        for (auto _ : state) {
            app->Redraw();
            app->Flush();
        }
        state.counters["cells"] = double(width * height);
    }
    SetDriver(nullptr);
}

}  // namespace

BENCHMARK(FullRedraw)->Args({80, 25})->Args({200, 60})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
