#include "system/win32/win32_os.h"

#include <cwchar>

#include "system/win32/wide_text.h"
#include "system/win32/win32_api.h"

std::vector<std::string> TWin32Os::EnvironmentStrings() {
    std::vector<std::string> entries;
    wchar_t* block = GetEnvironmentStringsW();
    if (!block) return entries;
    // name=value\0name=value\0...\0, each in UTF-8 like every name.
    for (const wchar_t* p = block; *p; p += std::wcslen(p) + 1) entries.push_back(Utf8FromWide(p));
    FreeEnvironmentStringsW(block);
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

TOsServices& PlatformOs() {
    static TWin32Os os;
    return os;
}
