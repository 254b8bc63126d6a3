/*
 * Checks number formatting and German capitalisation on code page 437 text. Strings are tried by
 * example, single characters over all 256 codes, so a letter converted by mistake shows up in the
 * last test even if no example holds it.
 */
#include "util/text_routines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Short numbers are padded to three characters, as 7 to "  7", and dots come in from 1000 on.
// Negative numbers are padded too but get no dots: -1000 stays "-1000".
TEST(GroupThousands, FormsNumbersAsTheBoxesShowThem) {
    const struct {
        std::int32_t n;
        const char* text;
    } cases[] = {
        {0, "  0"},
        {7, "  7"},
        {42, " 42"},
        {999, "999"},
        {1000, "1.000"},
        {1001, "1.001"},
        {12345, "12.345"},
        {1000000, "1.000.000"},
        {1234567, "1.234.567"},
        {2030043136, "2.030.043.136"},
        {2147483647, "2.147.483.647"},
        {-7, " -7"},
        {-42, "-42"},
        {-1000, "-1000"},
        {-1234567, "-1234567"},
        {INT32_MIN, "-2147483648"},
    };
    for (const auto& c : cases) EXPECT_EQ(GroupThousands(c.n), c.text) << c.n;
}

TEST(UpStrGerman, CapitalisesLettersAndUmlautsOnly) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"\x84\x94\x81 abc", "\x8E\x99\x9A ABC"},  // äöü abc
        {"Stra\xE1"
         "e",
         "STRA\xE1"
         "E"},  // Straße: ß stays
        {"", ""},
        {"\x8E\x99\x9A"
         "AZ",
         "\x8E\x99\x9A"
         "AZ"},                                  // capitals unchanged
        {"caf\x82 09 @[`{", "CAF\x82 09 @[`{"},  // é, digits, neighbours of a..z
        {"tools\\zok.com", "TOOLS\\ZOK.COM"},
    };
    for (const auto& c : cases) EXPECT_EQ(UpStrGerman(c.in), c.out) << c.in;
}

TEST(UpStrGerman, ConvertsALongTextUpToItsLastCharacter) {
    // With 254 letters before it, the ä is character 255, so a conversion that stops one short
    // leaves it small.
    std::string text(254, 'x');
    text += '\x84';
    const std::string upper = UpStrGerman(text);
    ASSERT_EQ(upper.size(), 255u);
    EXPECT_EQ(upper, std::string(254, 'X') + '\x8E');
}

TEST(UpCaseGerman, MapsExactlyTheGermanLowerCaseLetters) {
    for (int code = 0; code < 256; ++code) {
        // Codes from 128 on may turn negative as char; the expected values go through the same
        // cast, so the comparison holds either way.
        const char c = char(code);
        char expected = c;
        if (code >= 'a' && code <= 'z') expected = char(code - 0x20);
        if (code == 0x84) expected = char(0x8E);
        if (code == 0x81) expected = char(0x9A);
        if (code == 0x94) expected = char(0x99);
        EXPECT_EQ(UpCaseGerman(c), expected) << code;
    }
}

}  // namespace
