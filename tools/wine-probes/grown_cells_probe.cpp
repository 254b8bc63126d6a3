// What colours a console gives the cells a screen buffer gains: the buffer's
// text attribute is set to yellow on blue (1e) and every cell painted so,
// then the buffer is made 10 rows high and 40 rows again, and 40 columns
// wider; the probe counts the attributes of the cells that came back or were
// added. Prints one line a step.
#include <windows.h>

#include <cstdio>
#include <map>
#include <vector>

namespace {

void Count(HANDLE out, const char* what, COORD from, COORD size) {
    std::map<WORD, int> counts;
    for (SHORT y = from.Y; y < size.Y; ++y) {
        std::vector<WORD> attrs(std::size_t(size.X - from.X));
        DWORD read = 0;
        ReadConsoleOutputAttribute(out, attrs.data(), DWORD(attrs.size()), {from.X, y}, &read);
        for (DWORD i = 0; i < read; ++i) ++counts[attrs[i] & 0xFF];
    }
    std::printf("%s:", what);
    for (auto [attr, n] : counts) std::printf(" %d cells %02x", n, attr);
    std::printf("\n");
}

}  // namespace

int main() {
    HANDLE out = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, 0, nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    SetConsoleActiveScreenBuffer(out);
    SMALL_RECT corner{0, 0, 9, 9};
    SetConsoleWindowInfo(out, TRUE, &corner);
    SetConsoleScreenBufferSize(out, {80, 40});
    SetConsoleTextAttribute(out, 0x1e);
    DWORD done = 0;
    FillConsoleOutputAttribute(out, 0x1e, 80 * 40, {0, 0}, &done);
    Count(out, "before, 80x40", {0, 0}, {80, 40});
    SetConsoleScreenBufferSize(out, {80, 10});
    SetConsoleScreenBufferSize(out, {80, 40});
    Count(out, "rows 10-39 regained", {0, 10}, {80, 40});
    SetConsoleScreenBufferSize(out, {120, 40});
    Count(out, "columns 80-119 added", {80, 0}, {120, 40});
    SetConsoleActiveScreenBuffer(GetStdHandle(STD_OUTPUT_HANDLE));
    std::printf("done\n");
    return 0;
}
