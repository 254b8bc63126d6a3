// A stand-in for a command-line tool: prints the command line exactly as the
// process received it, so tests can check what the launcher passed. It also
// writes the line in UTF-8, without a line end, to "<its own path>.cmdline",
// where a test that cannot see its output finds it, and exits with code 3,
// which the launcher tells before its prompt. Both go through the wide calls, so that a
// copy in a folder "Łódź" still finds its own path.
#include <cstdio>
#include <string>

#include "system/win32/win32_api.h"

namespace {

std::string Utf8(const wchar_t* text) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(bytes > 0 ? bytes : 1), '\0');
    if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), bytes, nullptr, nullptr);
    out.pop_back();
    return out;
}

}  // namespace

int wmain() {
    const wchar_t* line = GetCommandLineW();
    // On a console the characters themselves; redirected, UTF-8.
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0, written = 0;
    const std::wstring shown = L"[" + std::wstring(line) + L"]\r\n";
    if (GetConsoleMode(out, &mode)) {
        WriteConsoleW(out, shown.data(), DWORD(shown.size()), &written, nullptr);
    } else {
        std::printf("[%s]\n", Utf8(line).c_str());
        std::fflush(stdout);
    }
    wchar_t self[4096];
    const DWORD n = GetModuleFileNameW(nullptr, self, DWORD(std::size(self)));
    if (n > 0 && n < std::size(self)) {
        if (std::FILE* f = _wfopen((std::wstring(self) + L".cmdline").c_str(), L"wb")) {
            std::fputs(Utf8(line).c_str(), f);
            std::fclose(f);
        }
    }
    return 3;
}
