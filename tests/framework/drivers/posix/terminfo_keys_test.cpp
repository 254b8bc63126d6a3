// The terminfo key table: which key each capability stands for, by the
// numbering conventions of the terminal families.
#include "drivers/posix/input/terminfo_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "drivers/posix/input/input_decoder.h"

namespace {

using TCaps = std::map<std::string, std::string>;

std::vector<TKeyString> KeysOf(const TCaps& caps) {
    return KeyStringsFrom([&](const char* name) {
        auto it = caps.find(name);
        return it == caps.end() ? std::string() : it->second;
    });
}

// The key code that the sequence decodes to with the table of caps.
TKeyCode KeyFor(const TCaps& caps, const std::string& bytes, std::uint16_t* state = nullptr) {
    TInputDecoder d(KeysOf(caps));
    d.Feed(bytes);
    d.TimeOut();
    TEvent e;
    if (!d.Next(e)) return kbNoKey;
    if (state) *state = e.KeyDown.ControlKeyState;
    return e.KeyDown.KeyCode;
}

// Excerpts of real entries (ncurses 6.4).
const TCaps kXterm = {
    {"kf1", "\x1bOP"},     {"kf11", "\x1b[23~"},   {"kf12", "\x1b[24~"},  {"kf13", "\x1b[1;2P"},
    {"kf16", "\x1b[1;2S"}, {"kf29", "\x1b[15;5~"}, {"kf51", "\x1b[1;3R"}, {"kcuu1", "\x1bOA"},
    {"kLFT", "\x1b[1;2D"}, {"kbs", "\x7f"},        {"kUP5", "\x1b[1;5A"},
};
const TCaps kLinux = {
    {"kf1", "\x1b[[A"},   {"kf5", "\x1b[[E"},   {"kf11", "\x1b[23~"}, {"kf12", "\x1b[24~"},
    {"kf13", "\x1b[25~"}, {"kf14", "\x1b[26~"}, {"kf20", "\x1b[34~"}, {"khome", "\x1b[1~"},
};

TEST(KeyStringsTest, XtermNumbersModifiedKeysInBlocksOfTwelve) {
    std::uint16_t state = 0;
    EXPECT_EQ(KeyFor(kXterm, "\x1b[1;2P", &state), kbShiftF1);
    EXPECT_EQ(state, kbShiftDown);
    EXPECT_EQ(KeyFor(kXterm, "\x1b[1;2S"), kbShiftF4);
    EXPECT_EQ(KeyFor(kXterm, "\x1b[15;5~", &state), kbCtrlF5);
    EXPECT_EQ(state, kbCtrlDown);
    EXPECT_EQ(KeyFor(kXterm, "\x1b[1;3R"), kbAltF3);
    EXPECT_EQ(KeyFor(kXterm, "\x1b[1;2D", &state), kbLeft);
    EXPECT_EQ(state, kbShiftDown);
    EXPECT_EQ(KeyFor(kXterm, "\x1b[1;5A"), kbCtrlUpArrow);
}

TEST(KeyStringsTest, Vt220HeritageCallsShiftF3F13) {
    std::uint16_t state = 0;
    EXPECT_EQ(KeyFor(kLinux, "\x1b[25~", &state), kbShiftF3);
    EXPECT_EQ(state, kbShiftDown);
    EXPECT_EQ(KeyFor(kLinux, "\x1b[34~"), kbShiftF10);
    EXPECT_EQ(KeyFor(kLinux, "\x1b[23~"), kbF11);
    EXPECT_EQ(KeyFor(kLinux, "\x1b[[E"), kbF5);
}

TEST(KeyStringsTest, KeepsOnlyEscapeSequences) {
    const auto keys = KeysOf(kXterm);
    for (const auto& k : keys) {
        ASSERT_GE(k.Sequence.size(), 2u);
        EXPECT_EQ(k.Sequence[0], '\x1b');
    }
    // kbs is a single byte: decoded as a character, not kept.
    EXPECT_EQ(KeyFor(kXterm, "\x7f"), kbBack);
}

TEST(KeyStringsTest, FirstNamedKeyWinsADuplicate) {
    // Some entries give F11 and Shift-F1 the same string.
    const TCaps caps = {{"kf11", "\x1b[23~"}, {"kf13", "\x1b[23;2~"}, {"kf23", "\x1b[23~"}};
    const auto keys = KeysOf(caps);
    int count = 0;
    for (const auto& k : keys) count += k.Sequence == "\x1b[23~";
    EXPECT_EQ(count, 1);
    EXPECT_EQ(KeyFor(caps, "\x1b[23~"), kbF11);
}

}  // namespace
