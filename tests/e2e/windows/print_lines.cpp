// A stand-in for a scanner that prints its findings: numbered lines, each
// with an umlaut and a character that code page 437 lacks, through the wide
// console calls, then exits with code 2. How many: the number in the file
// "<its own path>.lines", where a test puts it between runs, else 40.
#include <cstdio>
#include <string>

#include "system/win32/win32_api.h"

namespace {

int LineCount() {
    wchar_t self[4096];
    const DWORD n = GetModuleFileNameW(nullptr, self, DWORD(std::size(self)));
    int count = 40;
    if (n == 0 || n >= std::size(self)) return count;
    if (std::FILE* f = _wfopen((std::wstring(self) + L".lines").c_str(), L"rb")) {
        if (std::fscanf(f, "%d", &count) != 1) count = 40;
        std::fclose(f);
    }
    return count;
}

}  // namespace

int wmain() {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const int count = LineCount();
    for (int i = 1; i <= count; ++i) {
        const std::wstring line = L"Zeile " + std::to_wstring(i) + L": gepr\u00fcft \u20ac\r\n";
        DWORD written = 0;
        WriteConsoleW(out, line.data(), DWORD(line.size()), &written, nullptr);
    }
    return 2;
}
