// The glyphs a terminal gets for each code page 437 byte in each locale's
// character set, with and without an alternate character set, and the
// promise that outside UTF-8 every cell is one printable byte.
#include "drivers/posix/output/glyph_table.h"

#include <gtest/gtest.h>

#include <string>

#include "drivers/posix/terminfo/cap_params.h"

namespace {

const char* kXtermAcsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
const char* kVt52Acsc = "+h.k0affggolpnqprrss";

std::string Bytes(const TGlyph& g) { return std::string(g.Bytes.data(), g.Length); }

}  // namespace

TEST(GlyphTable, CodesetNames) {
    const std::pair<const char*, TCharset> cases[] = {
        {"UTF-8", TCharset::Utf8},         {"utf8", TCharset::Utf8},       {"ISO-8859-1", TCharset::Latin1},
        {"ISO-8859-15", TCharset::Latin1}, {"iso88591", TCharset::Latin1}, {"ANSI_X3.4-1968", TCharset::Ascii},
        {"KOI8-R", TCharset::Ascii},       {"", TCharset::Ascii},
    };
    for (const auto& [name, charset] : cases) EXPECT_EQ(CharsetFromCodeset(name), charset) << name;
}

// The Linux console's standard fonts lack the half blocks, the dark shade
// and the up-down arrow: what it is sent instead is in those fonts; the
// frames, the light and medium shades, the square and ≡ stay.
TEST(GlyphTable, LinuxConsoleGetsGlyphsItsFontsHave) {
    struct Case {
        std::uint8_t c;
        std::string utf8;
    };
    const Case cases[] = {
        {0xDC, "\xE2\x96\x92"},  // ▄ as ▒
        {0xDF, "\xE2\x96\x92"},  // ▀ as ▒
        {0xB2, "\xE2\x96\x92"},  // ▓ as ▒
        {0x12, "\xE2\x94\x82"},  // ↕ as │
        {0xC9, "\xE2\x95\x94"},  // ╔
        {0xB1, "\xE2\x96\x92"},  // ▒
        {0xB0, "\xE2\x96\x91"},  // ░
        {0xFE, "\xE2\x96\xA0"},  // ■
        {0xF0, "\xE2\x89\xA1"},  // ≡
        {0x81, "\xC3\xBC"},      // ü
    };
    const TGlyphTable console(TCharset::Utf8, {}, true);
    const TGlyphTable other(TCharset::Utf8);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.c));
        EXPECT_EQ(Bytes(console[c.c]), c.utf8);
    }
    EXPECT_EQ(Bytes(other[0xDC]), "\xE2\x96\x84");  // other terminals keep ▄
    // Outside UTF-8 the stand-in goes through the line-drawing set as well.
    const TGlyphTable ascii(TCharset::Ascii, kXtermAcsc, true);
    EXPECT_EQ(Bytes(ascii[0xDC]), "a");
    EXPECT_TRUE(ascii[0xDC].Alternate);
}

TEST(GlyphTable, EachCharsetShowsWhatItHasAndTheNearestForTheRest) {
    struct Case {
        TCharset charset;
        const char* acsc;
        std::uint8_t c;
        std::string bytes;
        bool alternate;
    };
    const Case cases[] = {
        {TCharset::Utf8, kXtermAcsc, 0x81, "\xC3\xBC", false},      // ü
        {TCharset::Utf8, kXtermAcsc, 0xC4, "\xE2\x94\x80", false},  // ─ needs no alternate set
        {TCharset::Latin1, "", 0x81, "\xFC", false},                // ü in Latin-1
        {TCharset::Latin1, "", 0xE1, "\xDF", false},                // ß
        {TCharset::Latin1, "", 0xF8, "\xB0", false},                // ° is Latin-1, never the alternate set
        {TCharset::Latin1, kXtermAcsc, 0xC4, "q", true},            // ─
        {TCharset::Latin1, "", 0xC4, "-", false},
        {TCharset::Ascii, "", 0x81, "u", false},
        {TCharset::Ascii, "", 0x8E, "A", false},  // Ä
        {TCharset::Ascii, "", 0xE1, "s", false},
        {TCharset::Ascii, "", 0xCD, "=", false},          // ═
        {TCharset::Ascii, "", 0xBA, "|", false},          // ║
        {TCharset::Ascii, "", 0xC9, "+", false},          // ╔
        {TCharset::Ascii, "", 0xF0, "=", false},          // ≡
        {TCharset::Ascii, "", 0xFE, "#", false},          // ■
        {TCharset::Ascii, "", 0x18, "^", false},          // ↑
        {TCharset::Ascii, kXtermAcsc, 0xC9, "l", true},   // ╔ as ┌
        {TCharset::Ascii, kXtermAcsc, 0xBC, "j", true},   // ╝ as ┘
        {TCharset::Ascii, kXtermAcsc, 0xCE, "n", true},   // ╬ as ┼
        {TCharset::Ascii, kXtermAcsc, 0xB1, "a", true},   // ▒
        {TCharset::Ascii, kXtermAcsc, 0xDB, "#", false},  // █: xterm's acsc lacks the block
        {TCharset::Ascii, "0a.b", 0xDB, "a", true},       // a terminal that has it
        {TCharset::Ascii, "0a.b", 0x19, "b", true},       // ↓
        {TCharset::Ascii, kXtermAcsc, 'q', "q", false},   // a letter stays a letter
        {TCharset::Ascii, kVt52Acsc, 0xC4, "p", true},    // the vt52's own byte for ─
        {TCharset::Ascii, kVt52Acsc, 0xB3, "|", false},   // which has no │
    };
    for (const Case& c : cases) {
        TGlyphTable table(c.charset, c.acsc);
        SCOPED_TRACE(testing::Message() << "byte " << int(c.c) << " charset " << int(c.charset));
        EXPECT_EQ(Bytes(table[c.c]), c.bytes);
        EXPECT_EQ(table[c.c].Alternate, c.alternate);
    }
}

TEST(GlyphTable, OutsideUtf8EveryCellIsOnePrintableByte) {
    for (TCharset charset : {TCharset::Latin1, TCharset::Ascii}) {
        for (const char* acsc : {"", kXtermAcsc, kVt52Acsc}) {
            TGlyphTable table(charset, acsc);
            for (int i = 0; i < 256; ++i) {
                const TGlyph& g = table[std::uint8_t(i)];
                SCOPED_TRACE(testing::Message() << "byte " << i << " charset " << int(charset) << " acsc " << acsc);
                ASSERT_EQ(g.Length, 1);
                const auto b = std::uint8_t(g.Bytes[0]);
                EXPECT_TRUE((b >= 0x20 && b < 0x7F) || (charset == TCharset::Latin1 && b >= 0xA0)) << int(b);
                const auto plain = std::uint8_t(g.Plain);
                EXPECT_TRUE((plain >= 0x20 && plain < 0x7F) || (charset == TCharset::Latin1 && plain >= 0xA0));
            }
        }
    }
}

TEST(GlyphTable, PlainTextNeverUsesTheAlternateSet) {
    TGlyphTable table(TCharset::Ascii, kXtermAcsc);
    std::string out;
    for (char c : std::string("\xC9\xCD\xBB M\x81nchen")) table.AppendPlain(out, std::uint8_t(c));
    EXPECT_EQ(out, "+=+ Munchen");
}

TEST(CapParams, FillsCursorAddressesOfManyTerminals) {
    struct Case {
        const char* cap;
        int row, col;
        std::string out;
    };
    const Case cases[] = {
        {"\x1b[%i%p1%d;%p2%dH", 2, 5, "\x1b[3;6H"},              // xterm, vt100
        {"\x1bY%p1%' '%+%c%p2%' '%+%c", 2, 5, "\x1bY\x22\x25"},  // vt52
        {"\x1b=%p1%{32}%+%c%p2%{32}%+%c", 0, 79, "\x1b= \x6f"},  // adm3a-like with %{n}
        {"\x1b&a%p1%dy%p2%dC", 12, 40, "\x1b&a12y40C"},          // hp
        {"\x1b[%i%p1%02d;%p2%03dH", 4, 7, "\x1b[05;008H"},       // padded
        {"\x1b[%i%p1%dG", 9, 0, "\x1b[10G"},                     // hpa
        {"100%%", 0, 0, "100%"},
        // Arithmetic wraps around instead of overflowing (found by the fuzzer).
        {"%{12222222222}%d", 0, 0, std::to_string(int(12222222222u & 0xFFFFFFFFu))},
        {"%{2147483647}%{1}%+%d", 0, 0, "-2147483648"},
        {"%{2147483647}%{2}%*%d", 0, 0, "-2"},
        {"%{0}%{2147483647}%-%{2}%-%{-1}%/%d", 0, 0, ""},  // no negative constants: stops at "-1"
        {"%{0}%{2147483647}%-%{1}%-%{0}%{1}%-%/%d", 0, 0, "-2147483648"},
        {"%p1%{0}%/%d", 5, 0, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(FillParams(c.cap, c.row, c.col), c.out) << c.cap;
    EXPECT_TRUE(IsAnsiCursorAddress("\x1b[%i%p1%d;%p2%dH"));
    EXPECT_FALSE(IsAnsiCursorAddress("\x1bY%p1%' '%+%c%p2%' '%+%c"));
    EXPECT_FALSE(IsAnsiCursorAddress(""));
}
