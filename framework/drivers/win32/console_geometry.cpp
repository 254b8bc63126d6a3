#include "drivers/win32/console_geometry.h"

#include <algorithm>

namespace Win32Console {

COORD WindowSize(const CONSOLE_SCREEN_BUFFER_INFO& info) {
    return {SHORT(info.srWindow.Right - info.srWindow.Left + 1), SHORT(info.srWindow.Bottom - info.srWindow.Top + 1)};
}

bool Resize(HANDLE out, COORD buffer, SMALL_RECT window) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(out, &info)) return false;

    // Step 1: a window that fits the new buffer, so that the buffer may shrink.
    COORD now = WindowSize(info);
    SMALL_RECT small{0, 0, SHORT(std::min(now.X, buffer.X) - 1), SHORT(std::min(now.Y, buffer.Y) - 1)};
    if (small.Right >= 0 && small.Bottom >= 0) SetConsoleWindowInfo(out, TRUE, &small);

    // Step 2: the buffer.
    bool ok = SetConsoleScreenBufferSize(out, buffer) != 0;

    // Step 3: the window, within the buffer that is really there and the
    // largest window the display allows.
    if (!GetConsoleScreenBufferInfo(out, &info)) return false;
    COORD largest = GetLargestConsoleWindowSize(out);
    SHORT maxW = info.dwSize.X, maxH = info.dwSize.Y;
    if (largest.X > 0) maxW = std::min(maxW, largest.X);
    if (largest.Y > 0) maxH = std::min(maxH, largest.Y);
    SHORT w = std::clamp<SHORT>(SHORT(window.Right - window.Left + 1), 1, maxW);
    SHORT h = std::clamp<SHORT>(SHORT(window.Bottom - window.Top + 1), 1, maxH);
    SHORT left = std::clamp<SHORT>(window.Left, 0, SHORT(info.dwSize.X - w));
    SHORT top = std::clamp<SHORT>(window.Top, 0, SHORT(info.dwSize.Y - h));
    SMALL_RECT target{left, top, SHORT(left + w - 1), SHORT(top + h - 1)};
    SetConsoleWindowInfo(out, TRUE, &target);
    return ok;
}

COORD SetScreenSize(HANDLE out, SHORT cols, SHORT rows) {
    Resize(out, {cols, rows}, {0, 0, SHORT(cols - 1), SHORT(rows - 1)});
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(out, &info)) return {cols, rows};
    COORD window = WindowSize(info);
    // A display too small for the window asked for leaves a bigger buffer
    // than window; the screen is what can be seen, so the buffer follows.
    if (window.X != info.dwSize.X || window.Y != info.dwSize.Y || info.srWindow.Left != 0 || info.srWindow.Top != 0) {
        Resize(out, window, {0, 0, SHORT(window.X - 1), SHORT(window.Y - 1)});
        if (GetConsoleScreenBufferInfo(out, &info)) window = WindowSize(info);
    }
    return window;
}

void ColourGrownCells(HANDLE out, COORD before, WORD attr) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(out, &info)) return;
    const SHORT width = info.dwSize.X, height = info.dwSize.Y;
    DWORD done = 0;
    if (width > before.X)
        for (SHORT y = 0; y < std::min(before.Y, height); ++y)
            FillConsoleOutputAttribute(out, attr, DWORD(width - before.X), {before.X, y}, &done);
    if (height > before.Y)
        FillConsoleOutputAttribute(out, attr, DWORD(width) * DWORD(height - before.Y), {0, before.Y}, &done);
}

void ClearWindow(HANDLE out, WORD attr) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(out, &info)) return;
    COORD window = WindowSize(info);
    SHORT width = info.dwSize.X, height = info.dwSize.Y;
    // The text ends on the cursor's row, or before it when the cursor stands
    // at the start of a line.
    int top = info.dwCursorPosition.Y + (info.dwCursorPosition.X > 0 ? 1 : 0);
    int overflow = top + window.Y - height;
    if (overflow > 0) {
        // Too near the end: the oldest lines go, as they do when output scrolls.
        SMALL_RECT rest{0, SHORT(overflow), SHORT(width - 1), SHORT(height - 1)};
        CHAR_INFO fill{};
        fill.Char.UnicodeChar = L' ';
        fill.Attributes = attr;
        ScrollConsoleScreenBufferW(out, &rest, nullptr, {0, 0}, &fill);
        top -= overflow;
    }
    DWORD cells = DWORD(width) * DWORD(window.Y);
    DWORD done = 0;
    COORD first{0, SHORT(top)};
    FillConsoleOutputCharacterW(out, L' ', cells, first, &done);
    FillConsoleOutputAttribute(out, attr, cells, first, &done);
    SMALL_RECT shown{0, SHORT(top), SHORT(window.X - 1), SHORT(top + window.Y - 1)};
    SetConsoleWindowInfo(out, TRUE, &shown);
    SetConsoleCursorPosition(out, first);
}

}  // namespace Win32Console
