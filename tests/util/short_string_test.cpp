// Short strings keep what fits and drop the rest, on assignment and append.
#include "util/short_string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShortText, KeepsAtMost255CharactersOfWhatItIsGiven) {
    // The lengths sit on both sides of the limit: 254 and 255 are kept whole, 256 loses one
    // character. The function and the assignment are checked separately.
    for (std::size_t length : {0u, 1u, 254u, 255u, 256u, 1000u}) {
        const std::string text(length, 'x');
        const std::size_t kept = std::min<std::size_t>(length, 255);
        EXPECT_EQ(ShortText(text), text.substr(0, kept)) << length;
        TShortText assigned;
        assigned = text;
        EXPECT_EQ(assigned.size(), kept) << length;
    }
}

TEST(ShortString, AnAppendKeepsOnlyWhatStillFits) {
    TShortString<5> name = std::string_view("abc");
    // Two places are left after "abc", so "de" goes in and the f is dropped; the next append finds
    // the string full and changes nothing.
    name += "def";
    EXPECT_EQ(name, "abcde");
    name += "g";
    EXPECT_EQ(name, "abcde");
}

}  // namespace
