// A stand-in for a tool that leaves the console changed: it switches the
// console's input and output code pages to 1252, makes the screen buffer
// taller (COLUMNS x ROWS, the window as much of it as fits), hides the cursor
// and prints one line.
//   console_changer.exe [COLUMNS ROWS]      (80 x 40 without arguments)
#include <cstdio>
#include <cstdlib>

#include "system/win32/win32_api.h"

int main(int argc, char** argv) {
    const bool sized = argc == 3 && std::atoi(argv[1]) > 0 && std::atoi(argv[2]) > 0;
    const COORD size{SHORT(sized ? std::atoi(argv[1]) : 80), SHORT(sized ? std::atoi(argv[2]) : 40)};
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    SetConsoleCP(1252);
    SetConsoleOutputCP(1252);
    SMALL_RECT corner{0, 0, 0, 0};
    SetConsoleWindowInfo(out, TRUE, &corner);
    SetConsoleScreenBufferSize(out, size);
    const COORD largest = GetLargestConsoleWindowSize(out);
    SHORT w = size.X, h = size.Y;
    if (largest.X > 0 && largest.X < w) w = largest.X;
    if (largest.Y > 0 && largest.Y < h) h = largest.Y;
    SMALL_RECT window{0, SHORT(size.Y - h), SHORT(w - 1), SHORT(size.Y - 1)};
    SetConsoleWindowInfo(out, TRUE, &window);
    CONSOLE_CURSOR_INFO cursor{};
    GetConsoleCursorInfo(out, &cursor);
    cursor.bVisible = FALSE;
    SetConsoleCursorInfo(out, &cursor);
    std::printf("console_changer: %d x %d, code page %u\n", size.X, size.Y, GetConsoleOutputCP());
    return 0;
}
