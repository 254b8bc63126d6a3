// Cost of the terminal output encoder: time and bytes for a full repaint of
// an 80 x 25 and a 200 x 60 desktop, for a clock tick and for an unchanged
// frame, with and without the terminal's repeat capability, in 16 and in 8
// colours. The "bytes" counter is what one frame sends to the terminal.
#include <benchmark/benchmark.h>

#include <string>

#include "drivers/posix/output/output_encoder.h"

namespace {

void Text(TScreenBuffer& f, int x, int y, std::string_view s, std::uint8_t attr) {
    for (char c : s) {
        if (x >= f.Width()) return;
        f.At(x++, y) = {std::uint8_t(c), attr};
    }
}

// A desktop as the shell shows it: menu bar with hot letters and the clock,
// the shaded background, two framed windows with text and scroll bars (or
// none: the empty desktop is the costliest frame, every cell a three-byte
// glyph), and the status line.
TScreenBuffer Desktop(int w, int h, const char* clock = "12:34:56", bool windows = true) {
    TScreenBuffer f;
    f.Resize(w, h);
    for (int y = 1; y < h - 1; ++y)
        for (int x = 0; x < w; ++x) f.At(x, y) = {0xB1, 0x71};
    Text(f, 0, 0, std::string(w, ' '), 0x70);
    int x = 2;
    for (std::string_view item : {"\xf0", "Datei", "Programme", "Lesen", "Tools", "Fenster"}) {
        Text(f, x, 0, item, 0x70);
        f.At(x, 0).Attr = 0x74;
        x += int(item.size()) + 2;
    }
    Text(f, w - 9, 0, clock, 0x70);
    auto window = [&](int left, int top, int right, int bottom, std::uint8_t frame, std::uint8_t text) {
        for (int y = top; y <= bottom; ++y)
            for (int cx = left; cx <= right; ++cx) {
                std::uint8_t c = ' ';
                if (y == top || y == bottom) c = 0xCD;
                if (cx == left || cx == right) c = 0xBA;
                if (y == top && cx == left) c = 0xC9;
                if (y == top && cx == right) c = 0xBB;
                if (y == bottom && cx == left) c = 0xC8;
                if (y == bottom && cx == right) c = 0xBC;
                f.At(cx, y) = {c, c == ' ' ? text : frame};
            }
        for (int y = top + 1; y < bottom; ++y) {
            Text(f, left + 2, y, "Kalmoor liest die Dokumentation \x84\x94\x81 der Werkzeuge.", text);
            f.At(right, y) = {0xB1, 0x31};
        }
        // The shadow.
        for (int y = top + 1; y <= bottom + 1 && y < h - 1; ++y)
            for (int cx = right + 1; cx <= right + 2 && cx < w; ++cx) f.At(cx, y).Attr = 0x08;
    };
    if (windows) {
        window(3, 2, w * 3 / 4, h * 2 / 3, 0x1F, 0x1E);
        window(w / 4, h / 3, w - 4, h - 3, 0x3F, 0x30);
    }
    Text(f, 0, h - 1, std::string(w, ' '), 0x70);
    Text(f, 1, h - 1,
         "Tavrin/Win32 \xb3 F1 Info  Alt-F3 Schlie\xe1"
         "en  F6 Fenster  F10 Men\x81  Alt-X Ende",
         0x70);
    return f;
}

TOutputOptions Options(std::int64_t mode) {
    // 0: 16 colours, 1: 16 colours with repeat, 2: 8 colours.
    return {.Colors16 = mode != 2, .Repeat = mode == 1};
}

void FullFrame(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    TOutputEncoder encoder(Options(state.range(2)));
    const TScreenBuffer frame = Desktop(w, h, "12:34:56", state.range(3) != 0);
    std::string out;
    for (auto _ : state) {
        out.clear();
        encoder.Invalidate();
        encoder.Encode(frame, {w, h}, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = double(out.size());
}
BENCHMARK(FullFrame)
    ->ArgNames({"w", "h", "mode", "windows"})
    ->Args({80, 25, 0, 1})
    ->Args({80, 25, 1, 1})
    ->Args({80, 25, 2, 1})
    ->Args({80, 25, 0, 0})
    ->Args({80, 25, 1, 0})
    ->Args({80, 25, 2, 0})
    ->Args({200, 60, 0, 1})
    ->Args({200, 60, 1, 1})
    ->Args({200, 60, 2, 1});

void ClockTick(benchmark::State& state) {
    TOutputEncoder encoder(Options(state.range(0)));
    const TScreenBuffer a = Desktop(80, 25, "12:34:56");
    const TScreenBuffer b = Desktop(80, 25, "12:34:57");
    std::string out;
    encoder.Encode(a, {80, 25}, out);
    bool flip = false;
    for (auto _ : state) {
        out.clear();
        encoder.Encode(flip ? a : b, {80, 25}, out);
        flip = !flip;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = double(out.size());
}
BENCHMARK(ClockTick)->ArgName("mode")->Arg(0)->Arg(2);

void UnchangedFrame(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    TOutputEncoder encoder;
    const TScreenBuffer frame = Desktop(w, h);
    std::string out;
    encoder.Encode(frame, {w, h}, out);
    for (auto _ : state) {
        out.clear();
        encoder.Encode(frame, {w, h}, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = double(out.size());
}
BENCHMARK(UnchangedFrame)->ArgNames({"w", "h"})->Args({80, 25})->Args({200, 60});

}  // namespace

BENCHMARK_MAIN();
