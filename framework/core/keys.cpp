/*
 * Translates between characters and key codes by way of the US layout in kScanRows. Characters are
 * looked up in a table built from those rows on first use, and scan codes are turned back into
 * letters by searching the rows. GetAltCode and GetAltChar build on both for letters, but handle
 * digits by a scan code range of their own, 0x78 to 0x81.
 */
#include "core/keys.h"

#include <array>
#include <string_view>

namespace {

// Scan codes of the US layout, built from the keyboard's rows so that the
// table stays readable: each string lists the characters of consecutive scan
// codes starting at the given code, unshifted and shifted.
struct TScanRow {
    std::uint8_t first;
    std::string_view plain;
    // Must be as long as plain, because ScanTable indexes both strings with the same position.
    std::string_view shifted;
};
constexpr TScanRow kScanRows[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
    {0x39, " ", " "},
};

const std::array<std::uint8_t, 128>& ScanTable() {
    static const auto table = [] {
        std::array<std::uint8_t, 128> t{};
        for (const auto& row : kScanRows) {
            for (std::size_t i = 0; i < row.plain.size(); ++i) {
                // The letter e is at index 2 of the row starting at 0x10, so e and E both get
                // 0x12; characters in no row keep 0.
                t[std::uint8_t(row.plain[i])] = std::uint8_t(row.first + i);
                t[std::uint8_t(row.shifted[i])] = std::uint8_t(row.first + i);
            }
        }
        return t;
    }();
    return table;
}

bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

std::uint8_t ScanCodeOf(std::uint8_t ascii) { return ascii < 128 ? ScanTable()[ascii] : 0; }

char LetterOfScanCode(std::uint8_t scan) {
    for (const auto& row : kScanRows) {
        if (scan < row.first || scan >= row.first + row.shifted.size()) continue;
        const char c = row.shifted[scan - row.first];
        // Scan code 0x27 finds a colon in its row and so gives 0.
        return IsUpperLetter(c) ? c : 0;
    }
    return 0;
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

char HotLetterOf(std::string_view text) {
    const std::size_t tilde = text.find('~');
    // A tilde at the very end, or one directly followed by another, marks no letter.
    if (tilde == std::string_view::npos || tilde + 1 >= text.size() || text[tilde + 1] == '~') return 0;
    return UpperAscii(text[tilde + 1]);
}

TKeyCode GetAltCode(char c) {
    c = UpperAscii(c);
    if (IsUpperLetter(c)) return TKeyCode(ScanCodeOf(std::uint8_t(c)) << 8);
    // Digit 3 gives 0x7A00.
    if (c >= '1' && c <= '9') return TKeyCode((0x78 + (c - '1')) << 8);
    if (c == '0') return kbAlt0;
    if (c == char(0xF0) || c == ' ') return kbAltSpace;
    return kbNoKey;
}

char GetAltChar(TKeyCode keyCode) {
    // Has to be tested by itself: scan code 0x02 is the 1 key in the rows, so the steps below
    // would return 0.
    if (keyCode == kbAltSpace) return char(0xF0);
    if ((keyCode & 0xFF) != 0) return 0;
    unsigned scan = keyCode >> 8;
    if (char letter = LetterOfScanCode(std::uint8_t(scan))) return letter;
    if (scan >= 0x78 && scan <= 0x80) return char('1' + (scan - 0x78));
    if (scan == 0x81) return '0';
    return 0;
}
