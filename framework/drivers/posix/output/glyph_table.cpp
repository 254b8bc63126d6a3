#include "drivers/posix/output/glyph_table.h"

#include <algorithm>
#include <cctype>

#include "core/codepage437.h"

namespace {

// The arms of the line characters 0xB3 to 0xDA: up, down, left, right.
enum : std::uint8_t { kUp = 1, kDown = 2, kLeft = 4, kRight = 8 };
constexpr std::uint8_t kArms[0xDA - 0xB3 + 1] = {
    kUp | kDown,                   // B3
    kUp | kDown | kLeft,           // B4
    kUp | kDown | kLeft,           // B5
    kUp | kDown | kLeft,           // B6
    kDown | kLeft,                 // B7
    kDown | kLeft,                 // B8
    kUp | kDown | kLeft,           // B9
    kUp | kDown,                   // BA
    kDown | kLeft,                 // BB
    kUp | kLeft,                   // BC
    kUp | kLeft,                   // BD
    kUp | kLeft,                   // BE
    kDown | kLeft,                 // BF
    kUp | kRight,                  // C0
    kUp | kLeft | kRight,          // C1
    kDown | kLeft | kRight,        // C2
    kUp | kDown | kRight,          // C3
    kLeft | kRight,                // C4
    kUp | kDown | kLeft | kRight,  // C5
    kUp | kDown | kRight,          // C6
    kUp | kDown | kRight,          // C7
    kUp | kRight,                  // C8
    kDown | kRight,                // C9
    kUp | kLeft | kRight,          // CA
    kDown | kLeft | kRight,        // CB
    kUp | kDown | kRight,          // CC
    kLeft | kRight,                // CD
    kUp | kDown | kLeft | kRight,  // CE
    kUp | kLeft | kRight,          // CF
    kUp | kLeft | kRight,          // D0
    kDown | kLeft | kRight,        // D1
    kDown | kLeft | kRight,        // D2
    kUp | kRight,                  // D3
    kUp | kRight,                  // D4
    kDown | kRight,                // D5
    kDown | kRight,                // D6
    kUp | kDown | kLeft | kRight,  // D7
    kUp | kDown | kLeft | kRight,  // D8
    kUp | kLeft,                   // D9
    kDown | kRight,                // DA
};

bool IsLine(std::uint8_t c) { return c >= 0xB3 && c <= 0xDA; }

// The VT100 line-drawing character of the same shape.
char AcsLine(std::uint8_t arms) {
    switch (arms) {
    case kLeft | kRight: return 'q';
    case kUp | kDown: return 'x';
    case kDown | kRight: return 'l';
    case kDown | kLeft: return 'k';
    case kUp | kRight: return 'm';
    case kUp | kLeft: return 'j';
    case kUp | kDown | kRight: return 't';
    case kUp | kDown | kLeft: return 'u';
    case kUp | kLeft | kRight: return 'v';
    case kDown | kLeft | kRight: return 'w';
    default: return 'n';
    }
}

// The VT100 alternate-set character for a code page 437 byte, 0 for none.
char AcsFor(std::uint8_t c) {
    if (IsLine(c)) return AcsLine(kArms[c - 0xB3]);
    switch (c) {
    case 0xB0: return 'h';  // light shade: the board of squares
    case 0xB1:
    case 0xB2: return 'a';  // checker board
    case 0xDB: return '0';  // full block
    case 0x04: return '`';  // diamond
    case 0xF8: return 'f';  // degree
    case 0xF1: return 'g';  // plus-minus
    case 0xF9:
    case 0xFA: return '~';  // bullet
    case 0xF3: return 'y';  // less or equal
    case 0xF2: return 'z';  // greater or equal
    case 0xE3: return '{';  // pi
    case 0x9C: return '}';  // pound
    case 0x1A:
    case 0x10: return '+';  // arrow right
    case 0x1B:
    case 0x11: return ',';  // arrow left
    case 0x18:
    case 0x1E: return '-';  // arrow up
    case 0x19:
    case 0x1F: return '.';  // arrow down
    default: return 0;
    }
}

// The character the terminal shows acs as in its alternate set, 0 where its
// acsc string does not name it.
char FromAcsc(std::string_view acsc, char acs) {
    for (std::size_t i = 0; i + 1 < acsc.size(); i += 2)
        if (acsc[i] == acs) return acsc[i + 1];
    return 0;
}

char Latin1Ascii(char32_t u) {
    // The accented letters of Latin-1 (U+00C0 to U+00FF) without accents.
    static constexpr char kBase[] =
        "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPs"
        "aaaaaaaceeeeiiiidnooooo/ouuuuypy";
    if (u >= 0xC0 && u <= 0xFF) return kBase[u - 0xC0];
    return 0;
}

}  // namespace

char NearestAscii(std::uint8_t c) {
    if (c >= 0x20 && c < 0x7F) return char(c);
    if (IsLine(c)) {
        const std::uint8_t arms = kArms[c - 0xB3];
        if (arms == (kLeft | kRight)) return c == 0xCD ? '=' : '-';
        if (arms == (kUp | kDown)) return '|';
        return '+';
    }
    const char32_t u = Cp437ToUnicode(c);
    if (char a = Latin1Ascii(u)) return a;
    switch (c) {
    case 0xB0: return '.';
    case 0xB1: return ':';
    case 0xB2:
    case 0xDB:
    case 0xFE: return '#';
    case 0xDC: return '_';
    case 0xDF: return '-';
    case 0xDD:
    case 0xDE: return '|';
    case 0x10:
    case 0x1A: return '>';
    case 0x11:
    case 0x1B: return '<';
    case 0x18:
    case 0x1E: return '^';
    case 0x19:
    case 0x1F: return 'v';
    case 0x12: return '|';
    case 0x1D: return '-';
    case 0x7F: return '^';
    case 0x07:
    case 0xF9:
    case 0xFA: return '.';
    case 0x09:
    case 0xF8: return 'o';
    case 0x01:
    case 0x02: return 'o';
    case 0x03:
    case 0x04:
    case 0x05:
    case 0x06: return '*';
    case 0xF0: return '=';
    case 0xF1: return '+';
    case 0xF2: return '>';
    case 0xF3: return '<';
    case 0xF6: return '/';
    case 0xF7: return '~';
    case 0xFD: return '2';
    case 0xFC: return 'n';
    case 0xE0: return 'a';
    case 0xE1: return 's';  // sharp s
    case 0xE6: return 'u';  // micro
    case 0xE3: return 'p';
    case 0x9B: return 'c';
    case 0x9C: return 'L';
    case 0x9D: return 'Y';
    case 0x9F: return 'f';
    case 0xA6: return 'a';
    case 0xA7: return 'o';
    case 0xA8: return '?';
    case 0xAD: return '!';
    case 0xAE: return '<';
    case 0xAF: return '>';
    case 0xFF: return ' ';
    case 0x00: return ' ';
    default: return '?';
    }
}

TCharset CharsetFromCodeset(std::string_view codeset) {
    std::string name;
    for (char c : codeset)
        if (c != '-' && c != '_') name += char(std::toupper(static_cast<unsigned char>(c)));
    if (name == "UTF8") return TCharset::Utf8;
    if (name == "ISO88591" || name == "ISO885915" || name == "LATIN1" || name == "LATIN9") return TCharset::Latin1;
    return TCharset::Ascii;
}

std::uint8_t LinuxConsoleStandIn(std::uint8_t c) {
    switch (c) {
    case 0xB2:               // dark shade
    case 0xDC:               // lower half block (a button's shadow)
    case 0xDF: return 0xB1;  // upper half block: the medium shade
    case 0x12: return 0xB3;  // up-down arrow (the zoom icon): a line
    default: return c;
    }
}

TGlyphTable::TGlyphTable(TCharset charset, std::string_view acsc, bool consoleFonts) {
    for (int i = 0; i < 256; ++i) {
        TGlyph& g = glyphs_[std::uint8_t(i)];
        const std::uint8_t c = consoleFonts ? LinuxConsoleStandIn(std::uint8_t(i)) : std::uint8_t(i);
        g.Plain = NearestAscii(c);
        if (charset == TCharset::Utf8) {
            std::string bytes;
            AppendUtf8(bytes, c);
            std::copy(bytes.begin(), bytes.end(), g.Bytes.begin());
            g.Length = std::uint8_t(bytes.size());
            continue;
        }
        const char32_t u = Cp437ToUnicode(c);
        if (u >= 0x20 && u < 0x7F) {
            g.Bytes[0] = char(u);
            g.Plain = char(u);
            continue;
        }
        if (charset == TCharset::Latin1 && u >= 0xA0 && u <= 0xFF) {
            g.Bytes[0] = char(u);
            g.Plain = char(u);
            continue;
        }
        const char acs = AcsFor(c);
        if (char shown = acs ? FromAcsc(acsc, acs) : 0) {
            g.Bytes[0] = shown;
            g.Alternate = true;
            continue;
        }
        g.Bytes[0] = g.Plain;
    }
}

void TGlyphTable::AppendPlain(std::string& out, std::uint8_t c) const {
    const TGlyph& g = glyphs_[c];
    if (g.Alternate) out += g.Plain;
    else out.append(g.Bytes.data(), g.Length);
}
