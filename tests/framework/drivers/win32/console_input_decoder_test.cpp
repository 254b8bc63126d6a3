/*
 * Feeds hand-built console key and mouse records to the decoder and compares the events that come
 * out with the framework's key codes, shift states and mouse events. Single keys each go to a
 * fresh decoder, so no case depends on another. Alt with keypad digits, and mouse buttons, go as a
 * series through one decoder, because there the meaning of a record depends on those before it.
 * Reset has to drop that memory, which the composing test and the wheel test check at their ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "drivers/win32/console_input_decoder.h"

namespace {

constexpr std::uint32_t kAlt = kConLeftAlt, kCtrl = kConLeftCtrl, kShift = kConShift;
// Windows reports AltGr as right Alt together with left Ctrl, so this pair must not be read as an
// Alt or Ctrl shortcut. The table expects AltGr+Q to give the typed @ with a shift state of 0.
constexpr std::uint32_t kAltGr = kConRightAlt | kConLeftCtrl;

// KeyDown is not set here: the tests rely on the record's default being a press, and Release below
// turns a copy into a release.
TConsoleKeyRecord Key(std::uint16_t vk, std::uint16_t scan, char16_t ch, std::uint32_t state = 0) {
    TConsoleKeyRecord r;
    r.VirtualKey = vk;
    r.ScanCode = scan;
    r.Char = ch;
    r.ControlKeyState = state;
    return r;
}

// Code holds the scan code in its high byte and the code page 437 character in its low byte for
// plain typing: scan 0x1E with 'a' (0x61) gives 0x1E61. State is in the framework's kb bits, not
// the console's.
struct TKeyCase {
    const char* Name;
    TConsoleKeyRecord Record;
    TKeyCode Code;
    std::uint16_t State;
};

}  // namespace

TEST(ConsoleInputDecoder, KeysBecomePcKeyCodes) {
    // Some rows pin down which field decides. Ctrl+C must give 0x2E03 even with no character in
    // the record, so the 3 has to come from the letter. Z at scan 0x15 must still be kbAltZ, so
    // Alt shortcuts follow the letter and not the key's position. Characters are converted from
    // Unicode: U+00E4 at scan 0x28 becomes 0x2884.
    const TKeyCase cases[] = {
        {"a", Key('A', 0x1E, u'a'), 0x1E61, 0},
        {"Shift+A", Key('A', 0x1E, u'A', kShift), 0x1E41, kbLeftShiftDown},
        {"Ctrl+C", Key('C', 0x2E, 0x03, kCtrl), 0x2E03, kbCtrlDown},
        {"Ctrl+C without a character", Key('C', 0x2E, 0, kCtrl), 0x2E03, kbCtrlDown},
        {"space", Key(0x20, 0x39, u' '), kbSpace, 0},
        {"Alt+X", Key('X', 0x2D, u'x', kAlt), kbAltX, kbAltDown},
        {"right Alt+X", Key('X', 0x2D, u'x', kConRightAlt), kbAltX, kbAltDown},
        {"Alt+Z on a QWERTZ keyboard", Key('Z', 0x15, u'z', kAlt), kbAltZ, kbAltDown},
        {"Alt+1", Key('1', 0x02, u'1', kAlt), kbAlt1, kbAltDown},
        {"Alt+Space", Key(0x20, 0x39, u' ', kAlt), kbAltSpace, kbAltDown},
        {"Alt+minus", Key(0xBD, 0x0C, u'-', kAlt), 0x8200, kbAltDown},
        {"F1", Key(0x70, 0x3B, 0), kbF1, 0},
        {"Shift+F1", Key(0x70, 0x3B, 0, kShift), kbShiftF1, kbLeftShiftDown},
        {"Ctrl+F5", Key(0x74, 0x3F, 0, kCtrl), kbCtrlF5, kbCtrlDown},
        {"Alt+F3", Key(0x72, 0x3D, 0, kAlt), kbAltF3, kbAltDown},
        {"F10", Key(0x79, 0x44, 0), kbF10, 0},
        {"F11", Key(0x7A, 0x57, 0), kbF11, 0},
        {"Alt+F12", Key(0x7B, 0x58, 0, kAlt), kbAltF12, kbAltDown},
        {"Up (grey)", Key(0x26, 0x48, 0, kConEnhancedKey), kbUp, 0},
        {"Up (keypad, NumLock off)", Key(0x26, 0x48, 0), kbUp, 0},
        {"Ctrl+Left", Key(0x25, 0x4B, 0, kCtrl | kConEnhancedKey), kbCtrlLeft, kbCtrlDown},
        {"Ctrl+PgDn", Key(0x22, 0x51, 0, kCtrl), kbCtrlPgDn, kbCtrlDown},
        {"Shift+Ins", Key(0x2D, 0x52, 0, kShift), kbShiftIns, kbLeftShiftDown},
        {"Ctrl+Del", Key(0x2E, 0x53, 0, kCtrl), kbCtrlDel, kbCtrlDown},
        {"Esc", Key(0x1B, 0x01, 0x1B), kbEsc, 0},
        {"Enter", Key(0x0D, 0x1C, u'\r'), kbEnter, 0},
        {"Ctrl+Enter", Key(0x0D, 0x1C, u'\n', kCtrl), kbCtrlEnter, kbCtrlDown},
        {"Tab", Key(0x09, 0x0F, u'\t'), kbTab, 0},
        {"Shift+Tab", Key(0x09, 0x0F, u'\t', kShift), kbShiftTab, kbLeftShiftDown},
        {"Backspace", Key(0x08, 0x0E, 0x08), kbBack, 0},
        {"ae umlaut", Key(0xDE, 0x28, u'\u00E4'), 0x2884, 0},
        {"sharp s", Key(0xDB, 0x0C, u'\u00DF'), 0x0CE1, 0},
        {"AltGr+Q types @", Key('Q', 0x10, u'@', kAltGr), 0x1040, 0},
    };
    for (const auto& c : cases) {
        TEvent event;
        // An assertion and not an expectation, since without a decoded key the event's fields
        // below would mean nothing.
        ASSERT_TRUE(TConsoleInputDecoder().DecodeKey(c.Record, event)) << c.Name;
        EXPECT_EQ(event.What, evKeyDown) << c.Name;
        EXPECT_EQ(event.KeyDown.KeyCode, c.Code) << c.Name << std::hex << " got 0x" << event.KeyDown.KeyCode;
        EXPECT_EQ(event.KeyDown.ControlKeyState, c.State) << c.Name;
    }
}

namespace {

// Works on a copy, so one press record can serve for both the press and its release. The shift
// state stays as it was in the press.
TConsoleKeyRecord Release(TConsoleKeyRecord r) {
    r.KeyDown = false;
    return r;
}

// Feeds the records in order and returns the key codes they gave.
std::vector<TKeyCode> DecodeAll(std::initializer_list<TConsoleKeyRecord> records) {
    // One decoder for the whole list, because composing a character spans many records.
    TConsoleInputDecoder decoder;
    std::vector<TKeyCode> codes;
    for (const TConsoleKeyRecord& r : records) {
        TEvent event;
        // Records that give no event leave no trace, so an empty result means that the whole
        // series typed nothing.
        if (decoder.DecodeKey(r, event)) codes.push_back(event.KeyDown.KeyCode);
    }
    return codes;
}

const TConsoleKeyRecord kAltDown = Key(0x12, 0x38, 0, kAlt);
// The digit lives in the virtual key alone: 2 gives 0x62. The scan code is 0x52 whichever digit is
// asked for, so these tests say nothing about the digits' scan codes.
TConsoleKeyRecord KeypadDigit(int digit) { return Key(std::uint16_t(0x60 + digit), 0x52, 0, kAlt | kConNumLock); }

}  // namespace

TEST(ConsoleInputDecoder, CharacterComposedWithAltAndTheKeypad) {
    // Alt+0252: the console reports the character with the release of Alt,
    // after the presses and releases of the digits (and Alt's own repeats).
    const std::vector<TKeyCode> codes = DecodeAll({
        kAltDown,
        KeypadDigit(0),
        Release(KeypadDigit(0)),
        kAltDown,
        KeypadDigit(2),
        Release(KeypadDigit(2)),
        KeypadDigit(5),
        Release(KeypadDigit(5)),
        kAltDown,
        KeypadDigit(2),
        Release(KeypadDigit(2)),
        Release(Key(0x12, 0x38, u'\u00FC')),
    });
    // The high byte is 0 although Alt's release carried scan code 0x38: the composed character
    // belongs to no single key.
    EXPECT_EQ(codes, std::vector<TKeyCode>{0x0081});  // ü in code page 437
    EXPECT_TRUE(DecodeAll({kAltDown, Release(Key(0x12, 0x38, 0))}).empty()) << "a plain release of Alt";
}

TEST(ConsoleInputDecoder, AltLetterActsOnceWhenAltIsLetGoFirst) {
    // Alt+P with Alt released before the P: the console reports the letter
    // again with Alt's release, which is no character typed on the keypad.
    const TConsoleKeyRecord altP = Key('P', 0x19, u'p', kAlt);
    // The state is 0 because Alt is already up in this record; only the character 'p' is left
    // over. No keypad digit came before it, so it must not count as composed text.
    const TConsoleKeyRecord altUpWithP = Release(Key(0x12, 0x38, u'p'));
    // Both orders of letting go are tried, here Alt first and below P first, and each must give
    // exactly one kbAltP.
    EXPECT_EQ(DecodeAll({kAltDown, altP, altUpWithP, Release(Key('P', 0x19, u'p'))}), std::vector<TKeyCode>{kbAltP});
    EXPECT_EQ(DecodeAll({kAltDown, altP, Release(altP), altUpWithP}), std::vector<TKeyCode>{kbAltP});
    // A key after the digits ends the composing: Alt+1, P gives only Alt+P.
    EXPECT_EQ(DecodeAll({kAltDown, KeypadDigit(1), altP, altUpWithP}), std::vector<TKeyCode>{kbAltP});
    // An Alt released whose press came before a Reset (say, during a child's
    // run) composes nothing.
    TConsoleInputDecoder decoder;
    TEvent event;
    // The results of these two calls are not checked; they only put the decoder into the middle of
    // composing, so that Reset has something to clear.
    decoder.DecodeKey(kAltDown, event);
    decoder.DecodeKey(KeypadDigit(7), event);
    decoder.Reset();
    EXPECT_FALSE(decoder.DecodeKey(Release(Key(0x12, 0x38, u'\u2022')), event));
}

TEST(ConsoleInputDecoder, AltSpaceReadsAsTheSystemMenuCharacter) {
    TEvent event;
    ASSERT_TRUE(TConsoleInputDecoder().DecodeKey(Key(0x20, 0x39, u' ', kAlt), event));
    // The cast matters where char is signed: there char(0xF0) is -16, while a plain 0xF0 is 240.
    EXPECT_EQ(GetAltChar(event.KeyDown.KeyCode), char(0xF0));
}

TEST(ConsoleInputDecoder, ReleasesModifiersAndForeignCharactersGiveNoKey) {
    TConsoleKeyRecord release = Key('A', 0x1E, u'a');
    release.KeyDown = false;
    const TConsoleKeyRecord records[] = {
        release,
        Key(0x10, 0x2A, 0, kShift),              // Shift alone
        Key(0x11, 0x1D, 0, kCtrl),               // Ctrl alone
        Key(0x12, 0x38, 0, kAlt),                // Alt alone
        Key(0xA5, 0x38, 0, kConRightAlt),        // right Alt alone
        Key(0x14, 0x3A, 0, kConCapsLock),        // Caps Lock
        Key('E', 0x12, u'\u20AC', kAltGr),       // the euro sign: not in code page 437
        Key(0, 0, char16_t(0xD83D)),             // half of a character outside the BMP
        Key('5', 0x06, 0, kCtrl),                // Ctrl+5 types nothing
        Key(0x62, 0x50, 0, kAlt | kConNumLock),  // Alt+keypad 2: part of composing a character
    };
    for (const auto& r : records) {
        TEvent event;
        EXPECT_FALSE(TConsoleInputDecoder().DecodeKey(r, event)) << std::hex << r.VirtualKey;
    }
    // IsKeyPress asks less than DecodeKey. A release or a modifier alone fails both, but the euro
    // sign, which decodes to no event above, still counts as a key pressed.
    EXPECT_FALSE(TConsoleInputDecoder::IsKeyPress(release));
    EXPECT_FALSE(TConsoleInputDecoder::IsKeyPress(Key(0x10, 0x2A, 0, kShift)));
    EXPECT_TRUE(TConsoleInputDecoder::IsKeyPress(Key(0x70, 0x3B, 0)));
    EXPECT_TRUE(TConsoleInputDecoder::IsKeyPress(Key('E', 0x12, u'\u20AC', kAltGr)));
}

namespace {

// With flags left at 0 the record reports a change of buttons; moves and wheel turns are marked by
// a flag.
TConsoleMouseRecord Mouse(int x, int y, std::uint32_t buttons, std::uint32_t flags = 0, std::uint32_t state = 0) {
    TConsoleMouseRecord r;
    r.X = x;
    r.Y = y;
    r.ButtonState = buttons;
    r.EventFlags = flags;
    r.ControlKeyState = state;
    return r;
}

}  // namespace

TEST(ConsoleInputDecoder, MouseClickDragAndRelease) {
    TConsoleInputDecoder decoder;
    // When Event is false the fields after it are not compared.
    struct Step {
        TConsoleMouseRecord Record;
        bool Event;
        std::uint16_t What;
        std::uint8_t Buttons;
        TPoint Where;
    };
    // The steps form one series, each judged against the button state left by the one before.
    // Going from 1 to 3 adds the right button and is a press; from 3 to 1 is a release. Buttons
    // lists what is still held afterwards, so that release shows the left button and the last one
    // shows 0.
    const Step steps[] = {
        {Mouse(5, 3, 0, kConMouseMoved), true, evMouseMove, 0, {5, 3}},
        {Mouse(5, 3, 0, kConMouseMoved), false, 0, 0, {}},  // same cell: nothing new
        {Mouse(5, 3, 1), true, evMouseDown, mbLeftButton, {5, 3}},
        {Mouse(6, 3, 1, kConMouseMoved), true, evMouseMove, mbLeftButton, {6, 3}},
        {Mouse(6, 4, 3), true, evMouseDown, mbLeftButton | mbRightButton, {6, 4}},
        {Mouse(6, 4, 1), true, evMouseUp, mbLeftButton, {6, 4}},
        {Mouse(6, 4, 0), true, evMouseUp, 0, {6, 4}},
        // The console flags the second press of a double click; the framework
        // pairs clicks itself and wants a plain press.
        {Mouse(6, 4, 1, kConDoubleClick), true, evMouseDown, mbLeftButton, {6, 4}},
        {Mouse(6, 4, 0), true, evMouseUp, 0, {6, 4}},
    };
    int i = 0;
    for (const auto& s : steps) {
        TEvent event;
        bool decoded = decoder.DecodeMouse(s.Record, event);
        // Stops at the first mismatch, since the later steps build on the state this one leaves.
        ASSERT_EQ(decoded, s.Event) << "step " << i;
        if (decoded) {
            EXPECT_EQ(event.What, s.What) << "step " << i;
            EXPECT_EQ(event.Mouse.Buttons, s.Buttons) << "step " << i;
            EXPECT_EQ(event.Mouse.Where, s.Where) << "step " << i;
            EXPECT_FALSE(event.Mouse.Double) << "step " << i;
        }
        ++i;
    }
}

TEST(ConsoleInputDecoder, MouseWheelAndModifiers) {
    TConsoleInputDecoder decoder;
    TEvent event;
    // The wheel's turn is a signed number in the high 16 bits: 0x0078 is 120, away from the user,
    // and 0xFF88 below is -120. A turn of 0 gives no event.
    ASSERT_TRUE(decoder.DecodeMouse(Mouse(10, 8, 0x00780000u, kConMouseWheeled), event));
    EXPECT_EQ(event.What, evMouseWheel);
    EXPECT_EQ(event.Mouse.Wheel, mwUp);
    EXPECT_EQ(event.Mouse.Where, (TPoint{10, 8}));
    ASSERT_TRUE(decoder.DecodeMouse(Mouse(10, 8, 0xFF880000u, kConMouseWheeled), event));
    EXPECT_EQ(event.Mouse.Wheel, mwDown);
    ASSERT_TRUE(decoder.DecodeMouse(Mouse(10, 8, 0x00780000u, kConMouseHWheeled), event));
    EXPECT_EQ(event.Mouse.Wheel, mwRight);
    EXPECT_FALSE(decoder.DecodeMouse(Mouse(10, 8, 0, kConMouseWheeled), event));

    // Right Ctrl must come out as the same kbCtrlDown that left Ctrl gives for keys. The button is
    // left held on purpose, for the Reset below to forget.
    ASSERT_TRUE(decoder.DecodeMouse(Mouse(1, 1, 1, 0, kConRightCtrl | kConShift), event));
    EXPECT_EQ(event.Mouse.ControlKeyState, kbCtrlDown | kbLeftShiftDown);

    // After a child had the console, a held button is forgotten: the next
    // report of it is a fresh press.
    decoder.Reset();
    ASSERT_TRUE(decoder.DecodeMouse(Mouse(1, 1, 1), event));
    EXPECT_EQ(event.What, evMouseDown);
}
