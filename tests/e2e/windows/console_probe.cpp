// Reads back the console of another program, for the end-to-end tests in a
// real console window: it attaches to the console of the first process with
// the given file name that has one, and writes what the console's active
// screen buffer holds to a file, as lines of text in UTF-8:
//   title <console title>
//   buffer <columns> <rows>
//   window <left> <top> <right> <bottom>
//   cursor <x> <y> <visible 0/1> <size>
//   attr <the buffer's text attribute, two hex digits>
//   codepages <the console's input code page> <its output code page>
//   row <y> <the row's characters>          one for every row of the buffer
//   attrs <y> <two hex digits per cell>     one for every row of the buffer
// Usage: console_probe.exe PROCESS.EXE OUTPUT-FILE. Exit code 0 when written,
// 1 when no such process has a console, 2 on bad arguments.
#include <cstdio>
#include <string>
#include <vector>

#include "system/win32/win32_api.h"

#include <tlhelp32.h>

namespace {

std::string Utf8(const wchar_t* text, int length) {
    if (length <= 0) return {};
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), bytes, nullptr, nullptr);
    return out;
}

// Attaches to the console of a process named `name`; false when none has one.
bool AttachToConsoleOf(const wchar_t* name) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    bool attached = false;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !attached; more = Process32NextW(snapshot, &entry))
        if (lstrcmpiW(entry.szExeFile, name) == 0) {
            attached = AttachConsole(entry.th32ProcessID) != 0;
            if (!attached)
                std::fprintf(stderr, "console_probe: cannot attach to process %lu (error %lu)\n", entry.th32ProcessID,
                             GetLastError());
        }
    CloseHandle(snapshot);
    return attached;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    FreeConsole();
    if (!AttachToConsoleOf(argv[1])) {
        std::fprintf(stderr, "console_probe: no console of %ls\n", argv[1]);
        return 1;
    }
    HANDLE out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info;
    CONSOLE_CURSOR_INFO cursor;
    if (!GetConsoleScreenBufferInfo(out, &info) || !GetConsoleCursorInfo(out, &cursor)) {
        std::fprintf(stderr, "console_probe: cannot read the console (error %lu)\n", GetLastError());
        return 1;
    }
    wchar_t title[1024] = {};
    DWORD titleLength = GetConsoleTitleW(title, 1024);
    const UINT inputCodePage = GetConsoleCP(), outputCodePage = GetConsoleOutputCP();

    int width = info.dwSize.X, height = info.dwSize.Y;
    std::vector<CHAR_INFO> cells(std::size_t(width) * std::size_t(height));
    // Row by row: the console limits how much one call may read.
    for (int y = 0; y < height; ++y) {
        SMALL_RECT region{0, SHORT(y), SHORT(width - 1), SHORT(y)};
        ReadConsoleOutputW(out, cells.data() + std::size_t(y) * std::size_t(width), {SHORT(width), 1}, {0, 0}, &region);
    }
    FreeConsole();

    std::FILE* file = _wfopen(argv[2], L"wb");
    if (!file) return 1;
    std::fprintf(file, "title %s\n", Utf8(title, int(titleLength)).c_str());
    std::fprintf(file, "buffer %d %d\n", width, height);
    std::fprintf(file, "window %d %d %d %d\n", info.srWindow.Left, info.srWindow.Top, info.srWindow.Right,
                 info.srWindow.Bottom);
    std::fprintf(file, "cursor %d %d %d %lu\n", info.dwCursorPosition.X, info.dwCursorPosition.Y,
                 cursor.bVisible ? 1 : 0, cursor.dwSize);
    std::fprintf(file, "attr %02x\n", info.wAttributes & 0xFF);
    std::fprintf(file, "codepages %u %u\n", inputCodePage, outputCodePage);
    for (int y = 0; y < height; ++y) {
        std::wstring text;
        std::string attrs;
        for (int x = 0; x < width; ++x) {
            const CHAR_INFO& cell = cells[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            text.push_back(cell.Char.UnicodeChar ? cell.Char.UnicodeChar : L' ');
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", cell.Attributes & 0xFF);
            attrs += hex;
        }
        std::fprintf(file, "row %d %s\n", y, Utf8(text.data(), int(text.size())).c_str());
        std::fprintf(file, "attrs %d %s\n", y, attrs.c_str());
    }
    std::fclose(file);
    return 0;
}
