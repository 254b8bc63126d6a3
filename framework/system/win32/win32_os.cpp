#include "system/win32/win32_os.h"

#include "system/win32/win32_api.h"

std::vector<std::string> TWin32Os::EnvironmentStrings() {
    std::vector<std::string> entries;
    char* block = GetEnvironmentStringsA();
    if (!block) return entries;
    // name=value\0name=value\0...\0
    for (const char* p = block; *p; p += entries.back().size() + 1) entries.emplace_back(p);
    FreeEnvironmentStringsA(block);
    return entries;
}

std::uint64_t TWin32Os::AvailableMemory() {
    MEMORYSTATUSEX status;
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return 0;
    // A 32-bit process runs out of address space long before the machine
    // runs out of memory.
    return status.ullAvailPhys < status.ullAvailVirtual ? status.ullAvailPhys : status.ullAvailVirtual;
}

TTimeOfDay TWin32Os::LocalTime() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return {t.wHour, t.wMinute, t.wSecond, t.wMilliseconds / 10};
}

std::int64_t TWin32Os::MonotonicMs() { return std::int64_t(GetTickCount64()); }

int TWin32Os::ConsoleCursorColumn() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) return 0;
    return info.dwCursorPosition.X + 1;
}

void TWin32Os::WriteStdout(const std::string& text) {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        DWORD written = 0;
        if (!WriteFile(out, p, DWORD(left), &written, nullptr) || written == 0) return;
        p += written;
        left -= written;
    }
}

TOsServices& PlatformOs() {
    static TWin32Os os;
    return os;
}
