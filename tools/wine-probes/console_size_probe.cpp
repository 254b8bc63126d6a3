// Prints, ten times a second for six seconds, the console's buffer and
// window size as GetConsoleScreenBufferInfo reports them and the
// WINDOW_BUFFER_SIZE_EVENT records that have arrived: run under wine in a
// terminal that is resized meanwhile, it shows whether the console follows.
//   i686-w64-mingw32-g++ -O2 -static -o console_size_probe.exe console_size_probe.cpp
#include <windows.h>

#include <cstdio>

int main() {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    SetConsoleMode(in, ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS);
    int resizes = 0;
    for (int i = 0; i < 60; ++i) {
        CONSOLE_SCREEN_BUFFER_INFO info;
        GetConsoleScreenBufferInfo(out, &info);
        DWORD waiting = 0;
        while (GetNumberOfConsoleInputEvents(in, &waiting) && waiting > 0) {
            INPUT_RECORD record;
            DWORD read = 0;
            if (!ReadConsoleInputW(in, &record, 1, &read) || read == 0) break;
            if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) ++resizes;
        }
        std::printf("\rbuffer %dx%d window %dx%d resize events %d   ", info.dwSize.X, info.dwSize.Y,
                    info.srWindow.Right - info.srWindow.Left + 1, info.srWindow.Bottom - info.srWindow.Top + 1,
                    resizes);
        std::fflush(stdout);
        Sleep(100);
    }
    return 0;
}
