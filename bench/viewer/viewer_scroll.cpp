// Scrolling a page of a document and drawing it: the cost has to depend on the
// pane (78 x 21 cells here), not on the document, so a page of a 100 MB
// document of two million lines must cost what a page of ten lines costs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/screen_buffer.h"
#include "viewer/document/line_splitter.h"
#include "viewer/document/memory_image.h"
#include "viewer/text_viewer.h"

namespace {

// A document of `lines` lines of 30 to 69 bytes, built in memory.
std::unique_ptr<TTextLines> Document(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        std::string line = "line " + std::to_string(i) + " ";
        while (line.size() < 30 + std::size_t(i % 40)) line += char('a' + i % 26);
        text += line + '\n';
    }
    auto bytes = std::make_unique<char[]>(text.size());
    std::memcpy(bytes.get(), text.data(), text.size());
    auto document = std::make_unique<TTextLines>();
    document->SetText(std::make_unique<TMemoryImage>(std::move(bytes), text.size()));
    SplitLines(*document, false);
    return document;
}

void ScrollPage(benchmark::State& state) {
    const int lines = int(state.range(0));
    // The pane reads an empty file, then takes the document built above.
    const std::string empty = (std::filesystem::temp_directory_path() / "tavrin-bench-empty.txt").string();
    std::fclose(std::fopen(empty.c_str(), "wb"));
    TTextViewer viewer(TRect(1, 1, 79, 22), nullptr, nullptr, empty);
    std::remove(empty.c_str());
    viewer.Lines = Document(lines);
    viewer.SetLimit(viewer.Lines->LongestLine(), viewer.Lines->Count());

    TScreenBuffer frame;
    frame.Resize(80, 25);
    TView::DrawTarget = &frame;
    const int page = viewer.Size.Y;
    int top = 0;
    for (auto _ : state) {
        top += page;
        if (top + page > lines) top = 0;
        viewer.ScrollTo(0, top);
        viewer.Draw();
        benchmark::DoNotOptimize(frame.At(1, 1));
    }
    TView::DrawTarget = nullptr;
    state.counters["lines"] = lines;
}

}  // namespace

BENCHMARK(ScrollPage)->Arg(10)->Arg(1000)->Arg(2000000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
