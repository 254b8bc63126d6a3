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

// Names from the file system may hold any bytes: each character the code page
// lacks is one '?', and each byte that starts no whole character is one too.
TEST(Codepage437, ForeignAndBrokenUtf8BecomesOneStandInEach) {
    struct Case {
        const char* utf8;
        std::string cp437;
    };
    const Case cases[] = {
        {"Pr\xC3\xBC"
         "fung",
         "Pr\x81"
         "fung"},
        {"\xE2\x82\xAC"
         "5",
         "?5"},  // the euro sign
        {"a\xF0\x9F\x98\x80"
         "b",
         "a?b"},  // outside the basic plane: one character
        {"Pr\xFC"
         "fung",
         "Pr?fung"},      // a Latin-1 name
        {"\xC3", "?"},    // cut short
        {"\xC3(", "?("},  // a continuation byte missing
        {"\xE2\x82"
         "x",
         "??x"},
        // Dashes and curly quotes, as programs print them in a UTF-8 locale,
        // stand in as their ASCII forms.
        {"\xE2\x80\x93 \xE2\x80\x94 \xE2\x88\x92", "- - -"},
        {"\xE2\x80\x98x\xE2\x80\x99 \xE2\x80\x9Ey\xE2\x80\x9C", "'x' \"y\""},
        {"\xE2\x80\xB9\xE2\x80\xBA\xE2\x80\xAF", "<> "},
    };
    for (const auto& c : cases) EXPECT_EQ(Cp437FromUtf8(c.utf8), c.cp437) << c.utf8;
}
