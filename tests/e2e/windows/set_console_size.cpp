// A stand-in for a tool that sizes the console, as "mode con" does: it gives
// the console's screen buffer the size its arguments name (columns, rows),
// its window as much of it as fits, and prints one line.
//   set_console_size.exe COLUMNS ROWS
#include <cstdio>
#include <cstdlib>

#include "system/win32/win32_api.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::atoi(argv[1]) <= 0 || std::atoi(argv[2]) <= 0) return 2;
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const COORD size{SHORT(std::atoi(argv[1])), SHORT(std::atoi(argv[2]))};
    // A smaller buffer needs a window that fits it first.
    SMALL_RECT corner{0, 0, 0, 0};
    SetConsoleWindowInfo(out, TRUE, &corner);
    if (!SetConsoleScreenBufferSize(out, size)) {
        std::printf("set_console_size: the console refused %d x %d (error %lu)\n", size.X, size.Y, GetLastError());
        return 1;
    }
    const COORD largest = GetLargestConsoleWindowSize(out);
    SHORT w = size.X, h = size.Y;
    if (largest.X > 0 && largest.X < w) w = largest.X;
    if (largest.Y > 0 && largest.Y < h) h = largest.Y;
    SMALL_RECT window{0, SHORT(size.Y - h), SHORT(w - 1), SHORT(size.Y - 1)};
    SetConsoleWindowInfo(out, TRUE, &window);
    std::printf("set_console_size: %d x %d\n", size.X, size.Y);
    return 0;
}
