#include <gtest/gtest.h>

#include "core/codepage437.h"

TEST(Codepage437, EveryByteMapsToAPrintableGlyph) {
    for (int c = 0; c < 256; ++c) {
        char32_t u = Cp437ToUnicode(std::uint8_t(c));
        EXPECT_FALSE(u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) << "byte " << c;
    }
}

TEST(Codepage437, GermanTextRoundTrips) {
    struct Case {
        const char* utf8;
        std::string cp437;
    };
    const Case cases[] = {
        {"Menü", "Men\x81"},
        {"Schließen",
         "Schlie\xE1"
         "en"},
        {"ÄÖÜäöü", "\x8E\x99\x9A\x84\x94\x81"},
        {"≡", "\xF0"},
        {"│", "\xB3"},
        {"€", "?"},  // not in the code page
    };
    for (const auto& c : cases) EXPECT_EQ(Cp437FromUtf8(c.utf8), c.cp437) << c.utf8;
}

TEST(Codepage437, Utf8OutputOfControlBytesIsAGlyph) {
    std::string out;
    AppendUtf8(out, 0x1B);  // ESC must never reach a terminal as itself
    EXPECT_EQ(out, "\xE2\x86\x90");
    out.clear();
    AppendUtf8(out, 0xB1);
    EXPECT_EQ(out, "\xE2\x96\x92");
}
