/*
 * Converts between UTF-16 and UTF-8 by way of single code points: each loop decodes one from the
 * input and an append helper encodes it for the output. Neither direction reports an error; bytes
 * that form no whole sequence become U+FFFD.
 */
#include "system/win32/wide_text.h"

#include <cstdint>

namespace {

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

void AppendWide(std::wstring& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(wchar_t(c));
    } else {
        c -= 0x10000;
        out.push_back(wchar_t(0xD800 + (c >> 10)));
        out.push_back(wchar_t(0xDC00 + (c & 0x3FF)));
    }
}

}  // namespace

std::string Utf8FromWide(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = char16_t(text[i]);
        // A surrogate without its partner stays as it is: D800 alone becomes ED A0 80.
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(char16_t(text[i + 1]))) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (char16_t(text[i + 1]) - 0xDC00);
            ++i;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::wstring WideFromUtf8(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto b = std::uint8_t(text[i]);
        std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        bool whole = n > 0 && i + n <= text.size();
        for (std::size_t k = 1; k < n && whole; ++k) whole = (std::uint8_t(text[i + k]) & 0xC0) == 0x80;
        if (!whole) {
            // No name of the system's holds such a byte; it cannot name a file.
            out.push_back(L'\xFFFD');
            // Only one byte is skipped, so a broken sequence does not swallow what follows: C3 41
            // gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte: for C3 A9, n is 2, C3 & 1F is 3, and 3
        // << 6 | 29 is E9.
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (std::uint8_t(text[i + k]) & 0x3F);
        AppendWide(out, c);
        i += n;
    }
    return out;
}
