// Terminal input decoding: escape sequences of the common terminals in,
// PC key codes and mouse events out.
#include "drivers/posix/input/input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<TEvent> Drain(TInputDecoder& d) {
    std::vector<TEvent> out;
    TEvent e;
    while (d.Next(e)) out.push_back(e);
    return out;
}

// Feeds the bytes in one piece, or byte by byte, and lets the Esc delay run
// out at the end.
std::vector<TEvent> Decode(const std::string& bytes, bool byteByByte = false, std::vector<TKeyString> keys = {}) {
    TInputDecoder d(std::move(keys));
    if (byteByByte) {
        for (char c : bytes) d.Feed(std::string_view(&c, 1));
    } else {
        d.Feed(bytes);
    }
    d.TimeOut();
    return Drain(d);
}

struct KeyCase {
    const char* bytes;
    TKeyCode code;
    std::uint16_t state;
};

std::string Describe(const std::string& bytes) {
    std::string s;
    for (unsigned char c : bytes) {
        if (c == 0x1b) s += "ESC";
        else if (c < 0x20 || c >= 0x7f) {
            char buf[8];
            snprintf(buf, sizeof buf, "\\x%02x", c);
            s += buf;
        } else s += char(c);
    }
    return s;
}

const KeyCase kKeys[] = {
    // Function keys in the xterm, VT220, linux-console and rxvt forms.
    {"\x1bOP", kbF1, 0},
    {"\x1b[11~", kbF1, 0},
    {"\x1b[[A", kbF1, 0},
    {"\x1b[[E", kbF5, 0},
    {"\x1bOS", kbF4, 0},
    {"\x1b[15~", kbF5, 0},
    {"\x1b[21~", kbF10, 0},
    {"\x1b[24~", kbF12, 0},
    {"\x1b[1;2S", kbShiftF4, kbShiftDown},
    {"\x1b[15;2~", kbShiftF5, kbShiftDown},
    {"\x1b[15;5~", kbCtrlF5, kbCtrlDown},
    {"\x1b[1;3R", kbAltF3, kbAltDown},
    {"\x1b[13;3~", kbAltF3, kbAltDown},
    {"\x1b[1;9R", kbAltF3, kbAltDown},     // Meta counts as Alt
    {"\x1b\x1b[13~", kbAltF3, kbAltDown},  // Esc prefix as Alt
    {"\x1b\x1bOR", kbAltF3, kbAltDown},
    {"\x1b[24;6~", kbCtrlF12, kbCtrlDown | kbShiftDown},
    {"\x1bO2P", kbShiftF1, kbShiftDown},
    {"\x1b[25~", kbShiftF3, kbShiftDown},  // F13 of the VT220 keyboard
    {"\x1b[34~", kbShiftF10, kbShiftDown},
    {"\x1b[15^", kbCtrlF5, kbCtrlDown},  // rxvt
    {"\x1b[15$", kbShiftF5, kbShiftDown},
    // Cursor block, with Shift for window sizing and Ctrl for words.
    {"\x1b[A", kbUp, 0},
    {"\x1bOB", kbDown, 0},
    {"\x1b[C", kbRight, 0},
    {"\x1b[D", kbLeft, 0},
    {"\x1b[1;2C", kbRight, kbShiftDown},
    {"\x1b[1;2D", kbLeft, kbShiftDown},
    {"\x1b[1;2A", kbUp, kbShiftDown},
    {"\x1b[1;5D", kbCtrlLeft, kbCtrlDown},
    {"\x1b[1;5C", kbCtrlRight, kbCtrlDown},
    {"\x1b[1;3D", kbLeft, kbAltDown},
    {"\x1b[c", kbRight, kbShiftDown},    // rxvt
    {"\x1bOd", kbCtrlLeft, kbCtrlDown},  // rxvt
    {"\x1b[H", kbHome, 0},
    {"\x1b[F", kbEnd, 0},
    {"\x1bOH", kbHome, 0},
    {"\x1b[1~", kbHome, 0},
    {"\x1b[4~", kbEnd, 0},
    {"\x1b[7~", kbHome, 0},
    {"\x1b[8~", kbEnd, 0},
    {"\x1b[1;5H", kbCtrlHome, kbCtrlDown},
    {"\x1b[5~", kbPgUp, 0},
    {"\x1b[6~", kbPgDn, 0},
    {"\x1b[5;5~", kbCtrlPgUp, kbCtrlDown},
    {"\x1b[2~", kbIns, 0},
    {"\x1b[3~", kbDel, 0},
    {"\x1b[2;2~", kbShiftIns, kbShiftDown},
    {"\x1b[3;2~", kbShiftDel, kbShiftDown},
    {"\x1b[2;5~", kbCtrlIns, kbCtrlDown},
    {"\x1b[2$", kbShiftIns, kbShiftDown},  // rxvt
    {"\x1b[Z", kbShiftTab, kbShiftDown},
    {"\x1bOM", kbEnter, 0},
    // Characters and control keys.
    {"\r", kbEnter, 0},
    {"\n", kbCtrlEnter, kbCtrlDown},
    {"\t", kbTab, 0},
    {"\x7f", kbBack, 0},
    {"\x08", kbBack, 0},
    {" ", kbSpace, 0},
    {"a", 0x1E61, 0},
    {"A", 0x1E41, 0},
    {"x", 0x2D78, 0},
    {"1", 0x0231, 0},
    {"0", 0x0B30, 0},
    {"?", 0x353F, 0},
    {"\x03", 0x2E03, kbCtrlDown},  // Ctrl-C is a key, not a signal
    {"\x1a", 0x2C1A, kbCtrlDown},
    {"\x00", 0x0300, kbCtrlDown},
    // Alt through the Esc prefix.
    {"\x1bx", kbAltX, kbAltDown},
    {"\x1bX", kbAltX, kbAltDown},
    {"\x1b ", kbAltSpace, kbAltDown},
    {"\x1b"
     "1",
     kbAlt1, kbAltDown},
    {"\x1b"
     "9",
     kbAlt9, kbAltDown},
    {"\x1bp", kbAltP, kbAltDown},
    {"\x1b\r", kbEnter, kbAltDown},
    // Unicode input arrives as its code page 437 byte.
    {"\xc3\xa4", 0x0084, 0},      // ä
    {"\xc3\xb6", 0x0094, 0},      // ö
    {"\xc3\x9c", 0x009A, 0},      // Ü
    {"\xc3\x9f", 0x00E1, 0},      // ß
    {"\xe2\x89\xa1", 0x00F0, 0},  // ≡
    {"\xe2\x98\xba", 0x0001, 0},  // ☺ is the character 1, not Ctrl-A
    {"\x1b\xc3\xa4", 0x0084, kbAltDown},
    // The keyboard protocols that report code points.
    {"\x1b[97;5u", 0x1E01, kbCtrlDown},
    {"\x1b[27;5;13~", kbCtrlEnter, kbCtrlDown},
    // A meta-bit byte.
    {"\xf8", kbAltX, kbAltDown},
};

TEST(InputDecoderTest, DecodesKeysOfCommonTerminals) {
    for (bool byteByByte : {false, true}) {
        for (const auto& k : kKeys) {
            const std::string bytes(k.bytes, k.bytes[0] ? std::char_traits<char>::length(k.bytes) : 1);
            SCOPED_TRACE(Describe(bytes) + (byteByByte ? " byte by byte" : ""));
            const auto events = Decode(bytes, byteByByte);
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].What, evKeyDown);
            EXPECT_EQ(events[0].KeyDown.KeyCode, k.code);
            EXPECT_EQ(events[0].KeyDown.ControlKeyState, k.state);
        }
    }
}

TEST(InputDecoderTest, CompleteSequencesNeedNoTimeOut) {
    for (const auto& k : kKeys) {
        const std::string bytes(k.bytes, k.bytes[0] ? std::char_traits<char>::length(k.bytes) : 1);
        if (bytes == "\xf8") continue;  // a lead byte: it waits for what follows
        SCOPED_TRACE(Describe(bytes));
        TInputDecoder d;
        d.Feed(bytes);
        EXPECT_FALSE(d.HasPartial());
        EXPECT_EQ(Drain(d).size(), 1u);
    }
}

TEST(InputDecoderTest, LoneEscWaitsForTheDelay) {
    TInputDecoder d;
    d.Feed("\x1b");
    EXPECT_TRUE(d.HasPartial());
    EXPECT_FALSE(d.HasEvents());
    d.TimeOut();
    auto events = Drain(d);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].KeyDown.KeyCode, kbEsc);
    EXPECT_EQ(events[0].KeyDown.ControlKeyState, 0);
    EXPECT_FALSE(d.HasPartial());

    // Esc, then a letter after the delay: two keys, not Alt.
    d.Feed("\x1b");
    d.TimeOut();
    d.Feed("x");
    events = Drain(d);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].KeyDown.KeyCode, kbEsc);
    EXPECT_EQ(events[1].KeyDown.KeyCode, 0x2D78);
}

TEST(InputDecoderTest, PrefixesCutOffByTheDelay) {
    struct Case {
        const char* bytes;
        TKeyCode code;  // kbNoKey: nothing at all
    };
    const Case cases[] = {
        {"\x1b\x1b", kbEsc},  // Alt-Esc
        {"\x1b[", 0x1A5B},    // Alt-[ : the character with the Alt state
        {"\x1bO", kbAltO},         {"\x1bP", kbAltP},
        {"\x1b]", 0x1B5D},         {"\x1b[1;5", kbNoKey},  // a cut-off sequence is dropped
        {"\x1b]0;title", kbNoKey}, {"\x1b[<0;12", kbNoKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.bytes));
        TInputDecoder d;
        d.Feed(c.bytes);
        EXPECT_TRUE(d.HasPartial());
        EXPECT_FALSE(d.HasEvents());
        d.TimeOut();
        d.Feed("z");
        const auto events = Drain(d);
        if (c.code == kbNoKey) {
            ASSERT_EQ(events.size(), 1u);
        } else {
            ASSERT_EQ(events.size(), 2u);
            EXPECT_EQ(events[0].KeyDown.KeyCode, c.code);
            EXPECT_TRUE(events[0].KeyDown.ControlKeyState & kbAltDown);
        }
        EXPECT_EQ(events.back().KeyDown.KeyCode, 0x2C7A);  // the 'z' after it
    }
}

TEST(InputDecoderTest, UnknownSequencesAreSwallowedWhole) {
    const char* unknown[] = {
        "\x1b[?1;2c",  // device attributes reply
        "\x1b[>41;330;0c",
        "\x1b[I",       // focus in
        "\x1b[12;40R",  // late cursor position report
        "\x1b[99~",
        "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20x",
        "\x1b[38:5:1m",
        "\x1b[2 q",                        // with an intermediate byte
        "\x1b]11;rgb:0000/0000/0000\x07",  // OSC ended by BEL
        "\x1b]0;title\x1b\\",              // OSC ended by ST
        "\x1bP1$r0m\x1b\\",                // DCS
        "\x1bOZ",
        "\x1b[<128;1;1M",  // extra mouse buttons
        "\x1b[E",          // keypad centre
    };
    for (bool byteByByte : {false, true}) {
        for (const char* u : unknown) {
            SCOPED_TRACE(Describe(u));
            const auto events = Decode(std::string(u) + "q", byteByByte);
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].KeyDown.KeyCode, 0x1071);
        }
    }
}

TEST(InputDecoderTest, ControlByteBreaksASequenceOff) {
    const auto events = Decode("\x1b[1;\rz");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].KeyDown.KeyCode, kbEnter);
    EXPECT_EQ(events[1].KeyDown.KeyCode, 0x2C7A);
    // A new Esc ends an unterminated string and starts its own sequence.
    const auto after = Decode("\x1b]0;ti\x1b[A");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].KeyDown.KeyCode, kbUp);
}

TEST(InputDecoderTest, OverlongSequencesAreSkippedWithoutBeingStored) {
    struct Case {
        std::string start, end;
    };
    const std::string filler(100000, '1');
    const Case cases[] = {
        {"\x1b[", "m"},
        {"\x1b]", "\x07"},
        {"\x1b]", "\x1b\\"},
        {"\x1bP", "\x1b\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.start + c.end));
        const std::string bytes = c.start + filler + c.end + "z";
        TInputDecoder d;
        // Chunks of 100 bytes, so that the terminator of ST may be split.
        for (std::size_t i = 0; i < bytes.size(); i += 100) {
            d.Feed(std::string_view(bytes).substr(i, 100));
            EXPECT_FALSE(d.HasEvents() && i + 100 < bytes.size());
        }
        const auto events = Drain(d);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].KeyDown.KeyCode, 0x2C7A);
    }
    // ST split right after its Esc.
    TInputDecoder d;
    d.Feed("\x1b]" + std::string(TInputDecoder::kMaxSequence + 10, 'a') + "\x1b");
    d.Feed("\\z");
    const auto events = Drain(d);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].KeyDown.KeyCode, 0x2C7A);
}

TEST(InputDecoderTest, MalformedUtf8IsDroppedNotTurnedIntoAltKeys) {
    const char* malformed[] = {
        "\x80",  // stray continuation byte
        "\xbf\xbf",
        "\xc0\xaf",          // overlong
        "\xed\xa0\x80",      // surrogate
        "\xf4\x90\x80\x80",  // beyond U+10FFFF
        "\xe0\x80\xaf",      // overlong three-byte form
    };
    for (const char* m : malformed) {
        SCOPED_TRACE(Describe(m));
        const auto events = Decode(std::string(m) + "q");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].KeyDown.KeyCode, 0x1071);
    }
    // A lead byte followed by a plain character is a meta key.
    const auto meta = Decode("\xe1q");
    ASSERT_EQ(meta.size(), 2u);
    EXPECT_EQ(meta[0].KeyDown.KeyCode, kbAltA);
    EXPECT_EQ(meta[1].KeyDown.KeyCode, 0x1071);
}

// In a Latin-1 locale the terminal sends every typed character as one byte:
// umlauts are text (never Alt keys, as UTF-8 garbage with the meta bit would
// be: 0xF6 ö is no Alt-V, 0xF8 ø no Alt-X, 0xEB ë no Alt-K), characters
// that code page 437 lacks and the C1 controls are no keys, and Alt comes as
// the Esc prefix.
TEST(InputDecoderTest, Latin1BytesAreCharactersOfTheLocale) {
    struct Case {
        const char* bytes;
        std::vector<std::uint16_t> codes;  // key codes in order
    };
    const Case cases[] = {
        {"a\xf6\xdf", {0x1E61, 0x0094, 0x00E1}},  // a ö ß
        {"\xc4\xd6\xdc\xe4\xfc", {0x008E, 0x0099, 0x009A, 0x0084, 0x0081}},
        {"\xeb", {0x0089}},              // ë
        {"\xb0\xbd", {0x00F8, 0x00AB}},  // ° ½
        {"\xf8q", {0x1071}},             // ø: not in code page 437
        {"\x9b\x85q", {0x1071}},         // C1 controls
        {"\x1bx", {kbAltX}},
        {"\x1b\xf6", {0x0094}},  // Alt with an umlaut: the umlaut, Alt marked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.bytes));
        for (bool byteByByte : {false, true}) {
            TInputDecoder d({}, TCharset::Latin1);
            const std::string bytes = c.bytes;
            if (byteByByte) {
                for (char b : bytes) d.Feed(std::string_view(&b, 1));
            } else {
                d.Feed(bytes);
            }
            d.TimeOut();
            const auto events = Drain(d);
            ASSERT_EQ(events.size(), c.codes.size());
            for (std::size_t i = 0; i < events.size(); ++i) {
                EXPECT_EQ(events[i].KeyDown.KeyCode, c.codes[i]) << i;
                const bool escPrefixed = bytes[0] == '\x1b';
                EXPECT_EQ((events[i].KeyDown.ControlKeyState & kbAltDown) != 0, escPrefixed) << i;
            }
        }
    }
}

TEST(InputDecoderTest, GarbageSplitAcrossReadsIsStillDropped) {
    // Bytes that never start UTF-8, followed by a continuation byte in the
    // next read, must not become Alt keys (0xF8 would read as Alt-X).
    for (const char* lead : {"\xf8", "\xc1", "\xf6"}) {
        SCOPED_TRACE(Describe(lead));
        TInputDecoder d;
        d.Feed(lead);
        EXPECT_FALSE(d.HasEvents());
        d.Feed("\x80");
        d.TimeOut();
        EXPECT_TRUE(Drain(d).empty());
    }
}

TEST(InputDecoderTest, Utf8SplitAcrossReadsIsJoined) {
    TInputDecoder d;
    d.Feed("\xe2\x89");
    EXPECT_FALSE(d.HasEvents());
    EXPECT_TRUE(d.HasPartial());
    d.Feed("\xa1");
    const auto events = Drain(d);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].KeyDown.KeyCode, 0x00F0);
}

struct MouseCase {
    const char* bytes;
    std::uint16_t what;
    TPoint where;
    std::uint8_t buttons;
    std::uint8_t wheel;
    std::uint16_t state;
};

TEST(InputDecoderTest, SgrMouseReports) {
    // One decoder for the whole table: the held buttons carry over.
    const MouseCase cases[] = {
        {"\x1b[<0;1;1M", evMouseDown, {0, 0}, mbLeftButton, mwNone, 0},
        {"\x1b[<32;5;3M", evMouseMove, {4, 2}, mbLeftButton, mwNone, 0},
        {"\x1b[<32;80;25M", evMouseMove, {79, 24}, mbLeftButton, mwNone, 0},
        {"\x1b[<0;80;25m", evMouseUp, {79, 24}, 0, mwNone, 0},
        {"\x1b[<2;10;10M", evMouseDown, {9, 9}, mbRightButton, mwNone, 0},
        {"\x1b[<1;10;10M", evMouseDown, {9, 9}, mbRightButton | mbMiddleButton, mwNone, 0},
        {"\x1b[<2;10;10m", evMouseUp, {9, 9}, mbMiddleButton, mwNone, 0},
        {"\x1b[<1;10;10m", evMouseUp, {9, 9}, 0, mwNone, 0},
        {"\x1b[<64;3;4M", evMouseWheel, {2, 3}, 0, mwUp, 0},
        {"\x1b[<65;3;4M", evMouseWheel, {2, 3}, 0, mwDown, 0},
        {"\x1b[<4;1;1M", evMouseDown, {0, 0}, mbLeftButton, mwNone, kbShiftDown},
        {"\x1b[<16;1;1m", evMouseUp, {0, 0}, 0, mwNone, kbCtrlDown},
        {"\x1b[<0;300;200M", evMouseDown, {299, 199}, mbLeftButton, mwNone, 0},
        {"\x1b[<0;0;0m", evMouseUp, {0, 0}, 0, mwNone, 0},  // never negative
        // The old X10 form, for terminals without SGR reports.
        {"\x1b[M !!", evMouseDown, {0, 0}, mbLeftButton, mwNone, 0},
        {"\x1b[M@%&", evMouseMove, {4, 5}, mbLeftButton, mwNone, 0},
        {"\x1b[M#%&", evMouseUp, {4, 5}, 0, mwNone, 0},
    };
    TInputDecoder d;
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.bytes));
        d.Feed(c.bytes);
        EXPECT_FALSE(d.HasPartial());
        TEvent e;
        ASSERT_TRUE(d.Next(e));
        EXPECT_EQ(e.What, c.what);
        EXPECT_EQ(e.Mouse.Where, c.where);
        EXPECT_EQ(e.Mouse.Buttons, c.buttons);
        EXPECT_EQ(e.Mouse.Wheel, c.wheel);
        EXPECT_EQ(e.Mouse.ControlKeyState, c.state);
        EXPECT_FALSE(e.Mouse.Double);
        EXPECT_FALSE(d.Next(e));
    }
}

TEST(InputDecoderTest, SeveralEventsInOneRead) {
    const auto events = Decode("ab\x1b[A\x1b[<0;2;2M\x1bx\r");
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].KeyDown.KeyCode, 0x1E61);
    EXPECT_EQ(events[1].KeyDown.KeyCode, 0x3062);
    EXPECT_EQ(events[2].KeyDown.KeyCode, kbUp);
    EXPECT_EQ(events[3].What, evMouseDown);
    EXPECT_EQ(events[4].KeyDown.KeyCode, kbAltX);
    EXPECT_EQ(events[5].KeyDown.KeyCode, kbEnter);
}

TEST(InputDecoderTest, TerminfoStringsComeFirst) {
    // The FreeBSD console's F1 is ESC [ M, which is also the start of an old
    // mouse report; its terminfo entry decides.
    const std::vector<TKeyString> keys = {{"\x1b[M", TTermKey::F1, 0}, {"\x1b[[X", TTermKey::F9, tmShift}};
    auto events = Decode("\x1b[M", false, keys);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].KeyDown.KeyCode, kbF1);

    // A prefix of a terminfo string waits for the rest.
    TInputDecoder d(keys);
    d.Feed("\x1b[[");
    EXPECT_TRUE(d.HasPartial());
    d.Feed("X");
    events = Drain(d);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].KeyDown.KeyCode, kbShiftF9);

    // Esc before a terminfo key adds Alt.
    events = Decode("\x1b\x1b[M", false, keys);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].KeyDown.KeyCode, kbAltF1);
}

TEST(InputDecoderTest, ResetForgetsEverything) {
    TInputDecoder d;
    d.Feed("\x1b[<0;1;1Ma\x1b[1;");
    d.Reset();
    EXPECT_FALSE(d.HasEvents());
    EXPECT_FALSE(d.HasPartial());
    d.Feed("\x1b[<32;2;2M");  // a drag after the reset holds only what it reports
    TEvent e;
    ASSERT_TRUE(d.Next(e));
    EXPECT_EQ(e.Mouse.Buttons, mbLeftButton);
}

}  // namespace

TEST(InputDecoderTest, CharactersThatCodePage437LacksAreNotTaken) {
    // €, the CJK letter U+4E2D, an emoji outside the BMP, and the same as a
    // code point report: each gives no key at all, and the keys around it
    // still come through.
    for (const char* bytes : {"a\xe2\x82\xac"
                              "b",
                              "a\xe4\xb8\xad"
                              "b",
                              "a\xf0\x9f\x98\x80"
                              "b",
                              "a\x1b[8364ub"}) {
        SCOPED_TRACE(Describe(bytes));
        for (bool byteByByte : {false, true}) {
            const auto events = Decode(bytes, byteByByte);
            ASSERT_EQ(events.size(), 2u);
            EXPECT_EQ(events[0].KeyDown.CharCode(), 'a');
            EXPECT_EQ(events[1].KeyDown.CharCode(), 'b');
        }
    }
}

// The characters of the pasted keys, and whether every one carries kbPasted.
std::string PastedText(const std::vector<TEvent>& events, bool& allMarked) {
    std::string text;
    allMarked = true;
    for (const TEvent& e : events) {
        if (e.What != evKeyDown) continue;
        text += char(e.KeyDown.CharCode());
        allMarked = allMarked && (e.KeyDown.ControlKeyState & kbPasted);
    }
    return text;
}

TEST(InputDecoderTest, BracketedPasteArrivesAsText) {
    struct Case {
        const char* bytes;
        const char* text;  // code page 437
    } cases[] = {
        {"\x1b[200~Gr\xc3\xb6\xc3\x9f"
         "e\x1b[201~",
         "Gr\x94\xe1"
         "e"},
        // Enter, Esc, Tab and Ctrl keys inside are text or nothing, never keys:
        // a line break between text is one blank, one at the end nothing.
        {"\x1b[200~a\r\nb\n\nc\r\x1b[201~", "a b c"},
        {"\x1b[200~x\x1bxy\x03\tz\x1b[201~", "xxy z"},
        {"\x1b[200~\xe2\x82\xac"
         "1\x1b[201~",
         "1"},
        {"\x1b[200~\x1b[201~", ""},
    };
    for (const Case& c : cases) {
        for (bool byteByByte : {false, true}) {
            SCOPED_TRACE(Describe(c.bytes) + (byteByByte ? " byte by byte" : ""));
            bool marked = false;
            EXPECT_EQ(PastedText(Decode(c.bytes, byteByByte), marked), c.text);
            EXPECT_TRUE(marked);
        }
    }
    // After the paste, keys are keys again.
    const auto after = Decode("\x1b[200~q\x1b[201~\r\x1bx");
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[1].KeyDown.KeyCode, kbEnter);
    EXPECT_EQ(after[1].KeyDown.ControlKeyState, 0);
    EXPECT_EQ(after[2].KeyDown.KeyCode, kbAltX);
}

TEST(InputDecoderTest, PasteIsCappedAndAMissingEndGivesTheKeysBack) {
    TInputDecoder d;
    d.Feed("\x1b[200~" + std::string(5000, 'w') + "\x1b[201~");
    EXPECT_EQ(Drain(d).size(), TInputDecoder::kMaxPasted);
    // A paste that never ends: the Esc delay (a key pressed) ends it.
    d.Feed("\x1b[200~ab\x1b");
    d.TimeOut();
    EXPECT_EQ(Drain(d).size(), 2u);
    d.Feed("\x1bx");
    d.TimeOut();
    const auto keys = Drain(d);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].KeyDown.KeyCode, kbAltX);
}
