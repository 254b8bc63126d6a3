/*
 * Converts text between the OEM code page and UTF-16. Each direction calls the system twice: first
 * for the length, then to fill a string of exactly that size. Empty input, or a first call that
 * fails, gives an empty string.
 */
#include "system/win32/oem_text.h"

#include <cwchar>

#include "system/win32/win32_api.h"

std::wstring WideFromOem(const std::string& text) {
    if (text.empty()) return {};
    const int n = MultiByteToWideChar(CP_OEMCP, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_OEMCP, 0, text.data(), int(text.size()), wide.data(), n);
    return wide;
}

std::string OemFromWide(const wchar_t* text) {
    const int length = int(std::wcslen(text));
    if (length == 0) return {};
    const int n = WideCharToMultiByte(CP_OEMCP, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string oem(std::size_t(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_OEMCP, 0, text, length, oem.data(), n, nullptr, nullptr);
    return oem;
}
