/*
 * Checks the conversion between characters and Alt key codes in both directions, first on sample
 * keys, then over the alphabet and the punctuation, and last on Alt-Space and keys without an Alt
 * character.
 */
#include <gtest/gtest.h>

#include "core/keys.h"

#include <string_view>

TEST(Keys, AltLettersAndDigitsRoundTrip) {
    struct Case {
        char c;
        TKeyCode code;
    };
    const Case cases[] = {{'X', kbAltX}, {'x', kbAltX}, {'V', kbAltV}, {'M', kbAltM}, {'P', kbAltP},
                          {'L', kbAltL}, {'T', kbAltT}, {'F', kbAltF}, {'1', kbAlt1}, {'9', kbAlt9}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetAltCode(c.c), c.code) << c.c;
        // Case is lost on the way: 'x' and 'X' share kbAltX, which reads back as 'X'.
        EXPECT_EQ(GetAltChar(c.code), UpperAscii(c.c)) << c.c;
    }
}

TEST(Keys, EveryLetterHasItsKeysScanCodeAndTheRowsPunctuationNoAltLetter) {
    for (char c = 'A'; c <= 'Z'; ++c) {
        EXPECT_EQ(GetAltCode(c), TKeyCode(ScanCodeOf(std::uint8_t(c)) << 8)) << c;
        EXPECT_EQ(GetAltChar(GetAltCode(c)), c) << c;
    }
    // Keys in the letter rows that type no letter, and the digits' own keys
    // (but 1's, whose code is Alt-Space's).
    for (char c : std::string_view("[]{};:'\"`~\\|,.<>/?234567890-=")) {
        // A scan code of 0 would build key code 0, and the check below would then test no real
        // key.
        ASSERT_NE(ScanCodeOf(std::uint8_t(c)), 0) << c;
        EXPECT_EQ(GetAltChar(TKeyCode(ScanCodeOf(std::uint8_t(c)) << 8)), 0) << c;
    }
}

TEST(Keys, AltSpaceReadsAsTheSystemMenuCharacter) {
    EXPECT_EQ(GetAltChar(kbAltSpace), char(0xF0));
    EXPECT_EQ(GetAltChar(kbF1), 0);
    EXPECT_EQ(GetAltChar(kbEnter), 0);
}
