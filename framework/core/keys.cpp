#include "core/keys.h"

#include <string_view>

namespace {
// Letters in the order of their scan codes, row by row of the keyboard.
constexpr std::string_view kRowQ = "QWERTYUIOP";  // scan codes 0x10..0x19
constexpr std::string_view kRowA = "ASDFGHJKL";   // 0x1E..0x26
constexpr std::string_view kRowZ = "ZXCVBNM";     // 0x2C..0x32
}  // namespace

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

char HotLetterOf(std::string_view text) {
    const std::size_t tilde = text.find('~');
    if (tilde == std::string_view::npos || tilde + 1 >= text.size() || text[tilde + 1] == '~') return 0;
    return UpperAscii(text[tilde + 1]);
}

TKeyCode GetAltCode(char c) {
    c = UpperAscii(c);
    if (auto i = kRowQ.find(c); i != std::string_view::npos) return TKeyCode((0x10 + i) << 8);
    if (auto i = kRowA.find(c); i != std::string_view::npos) return TKeyCode((0x1E + i) << 8);
    if (auto i = kRowZ.find(c); i != std::string_view::npos) return TKeyCode((0x2C + i) << 8);
    if (c >= '1' && c <= '9') return TKeyCode((0x78 + (c - '1')) << 8);
    if (c == '0') return kbAlt0;
    if (c == char(0xF0) || c == ' ') return kbAltSpace;
    return kbNoKey;
}

char GetAltChar(TKeyCode keyCode) {
    if (keyCode == kbAltSpace) return char(0xF0);
    if ((keyCode & 0xFF) != 0) return 0;
    unsigned scan = keyCode >> 8;
    if (scan >= 0x10 && scan < 0x10 + kRowQ.size()) return kRowQ[scan - 0x10];
    if (scan >= 0x1E && scan < 0x1E + kRowA.size()) return kRowA[scan - 0x1E];
    if (scan >= 0x2C && scan < 0x2C + kRowZ.size()) return kRowZ[scan - 0x2C];
    if (scan >= 0x78 && scan <= 0x80) return char('1' + (scan - 0x78));
    if (scan == 0x81) return '0';
    return 0;
}
