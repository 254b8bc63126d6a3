#include <gtest/gtest.h>

#include "core/keys.h"

TEST(Keys, AltLettersAndDigitsRoundTrip) {
    struct Case {
        char c;
        TKeyCode code;
    };
    const Case cases[] = {{'X', kbAltX}, {'x', kbAltX}, {'V', kbAltV}, {'M', kbAltM}, {'P', kbAltP},
                          {'L', kbAltL}, {'T', kbAltT}, {'F', kbAltF}, {'1', kbAlt1}, {'9', kbAlt9}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetAltCode(c.c), c.code) << c.c;
        EXPECT_EQ(GetAltChar(c.code), UpperAscii(c.c)) << c.c;
    }
}

TEST(Keys, AltSpaceReadsAsTheSystemMenuCharacter) {
    EXPECT_EQ(GetAltChar(kbAltSpace), char(0xF0));
    EXPECT_EQ(GetAltChar(kbF1), 0);
    EXPECT_EQ(GetAltChar(kbEnter), 0);
}
