/*
 * Turns keys and characters with tm modifier flags into key events that pair a PC key code with a
 * shift state. ModifiersFromParam, TildeKey and CursorKey read the pieces of an escape sequence;
 * NamedKeyEvent, CharKeyEvent and CodePointKey build the events. CodePointKey sorts its input and
 * hands it to the other event builders, and CharKeyEvent sends Enter, Tab, Esc and Back on to
 * NamedKeyEvent, so those keys get the same codes by either route. No state is kept between calls,
 * but TildeKey may add to the caller's mods, so it has to run before the event is built.
 */
#include "drivers/posix/input/pc_keys.h"

#include "core/codepage437.h"

namespace {

// Codes of the function keys: plain, Shift, Ctrl, Alt.
constexpr TKeyCode kFunctionKeys[12][4] = {
    {kbF1, kbShiftF1, kbCtrlF1, kbAltF1},     {kbF2, kbShiftF2, kbCtrlF2, kbAltF2},
    {kbF3, kbShiftF3, kbCtrlF3, kbAltF3},     {kbF4, kbShiftF4, kbCtrlF4, kbAltF4},
    {kbF5, kbShiftF5, kbCtrlF5, kbAltF5},     {kbF6, kbShiftF6, kbCtrlF6, kbAltF6},
    {kbF7, kbShiftF7, kbCtrlF7, kbAltF7},     {kbF8, kbShiftF8, kbCtrlF8, kbAltF8},
    {kbF9, kbShiftF9, kbCtrlF9, kbAltF9},     {kbF10, kbShiftF10, kbCtrlF10, kbAltF10},
    {kbF11, kbShiftF11, kbCtrlF11, kbAltF11}, {kbF12, kbShiftF12, kbCtrlF12, kbAltF12},
};

// Codes of the cursor block: plain, Ctrl, Shift. Alt keeps the plain code
// (the framework names no Alt variants); the shift state tells it apart.
struct TCursorKey {
    TTermKey key;
    TKeyCode plain, ctrl, shift;
};
// Only Ins and Del have a Shift code of their own; the other rows repeat the plain code, and Shift
// shows only in the shift state.
constexpr TCursorKey kCursorKeys[] = {
    {TTermKey::Up, kbUp, kbCtrlUpArrow, kbUp},     {TTermKey::Down, kbDown, kbCtrlDownArrow, kbDown},
    {TTermKey::Left, kbLeft, kbCtrlLeft, kbLeft},  {TTermKey::Right, kbRight, kbCtrlRight, kbRight},
    {TTermKey::Home, kbHome, kbCtrlHome, kbHome},  {TTermKey::End, kbEnd, kbCtrlEnd, kbEnd},
    {TTermKey::PgUp, kbPgUp, kbCtrlPgUp, kbPgUp},  {TTermKey::PgDn, kbPgDn, kbCtrlPgDn, kbPgDn},
    {TTermKey::Ins, kbIns, kbCtrlIns, kbShiftIns}, {TTermKey::Del, kbDel, kbCtrlDel, kbShiftDel},
};

TEvent KeyWith(TKeyCode code, std::uint8_t mods) { return TEvent::Key(code, ControlStateFor(mods)); }

}  // namespace

std::uint8_t ModifiersFromParam(int param) {
    // The parameter is 1 plus a mask of eight bits, so 256 is the highest taken. 6 gives bits 5,
    // which is Shift and Ctrl; mask bits above 8 are dropped.
    if (param < 2 || param > 256) return 0;
    const int bits = param - 1;
    std::uint8_t mods = 0;
    if (bits & 1) mods |= tmShift;
    if (bits & (2 | 8)) mods |= tmAlt;  // Alt, Meta
    if (bits & 4) mods |= tmCtrl;
    return mods;
}

std::uint16_t ControlStateFor(std::uint8_t mods) {
    std::uint16_t state = 0;
    if (mods & tmShift) state |= kbShiftDown;
    if (mods & tmCtrl) state |= kbCtrlDown;
    if (mods & tmAlt) state |= kbAltDown;
    return state;
}

TTermKey FunctionKey(int index) {
    if (index < 0 || index > 11) return TTermKey::None;
    // Counts on F1 to F12 standing next to each other in TTermKey, as does the table index in
    // NamedKeyEvent.
    return TTermKey(int(TTermKey::F1) + index);
}

TEvent NamedKeyEvent(TTermKey key, std::uint8_t mods) {
    if (key >= TTermKey::F1 && key <= TTermKey::F12) {
        const auto& codes = kFunctionKeys[int(key) - int(TTermKey::F1)];
        // One column has to win when several modifiers are held: Alt before Ctrl before Shift.
        // Ctrl-Alt-F4 gives kbAltF4, while the shift state still carries both bits.
        const int column = (mods & tmAlt) ? 3 : (mods & tmCtrl) ? 2 : (mods & tmShift) ? 1 : 0;
        return KeyWith(codes[column], mods);
    }
    for (const auto& k : kCursorKeys) {
        if (k.key != key) continue;
        // Ctrl wins over Shift here, so Ctrl-Shift-Ins gives kbCtrlIns with both bits in the
        // state.
        if (mods & tmCtrl) return KeyWith(k.ctrl, mods);
        if (mods & tmShift) return KeyWith(k.shift, mods);
        return KeyWith(k.plain, mods);
    }
    switch (key) {
    case TTermKey::Tab: return KeyWith((mods & tmShift) ? kbShiftTab : kbTab, mods);
    case TTermKey::Enter: return KeyWith((mods & tmCtrl) ? kbCtrlEnter : kbEnter, mods);
    case TTermKey::Back: return KeyWith(kbBack, mods);
    case TTermKey::Esc: return KeyWith(kbEsc, mods);
    // TTermKey::None ends here too, so a failed lookup can be passed straight in and yields an
    // empty event.
    default: return TEvent{};
    }
}

TEvent CharKeyEvent(std::uint8_t ch, std::uint8_t mods) {
    switch (ch) {
    case 0x1B: return NamedKeyEvent(TTermKey::Esc, mods);
    case '\r': return NamedKeyEvent(TTermKey::Enter, mods);
    case '\n': return NamedKeyEvent(TTermKey::Enter, mods | tmCtrl);
    case '\t': return NamedKeyEvent(TTermKey::Tab, mods);
    case 0x08:
    case 0x7F: return NamedKeyEvent(TTermKey::Back, mods);
    case 0x00: return KeyWith(kbCtrlSpace, mods | tmCtrl);
    default: break;
    }
    // The switch has already taken 0x00, 0x08, Tab, both line ends and Esc. With 0x1B gone, the
    // index ch - 0x1C stays within 0 to 3.
    if (ch < 0x20) {
        // Ctrl with a letter or with one of \ ] ^ _ : the scan code of that key.
        const std::uint8_t base = ch <= 0x1A ? std::uint8_t('a' + ch - 1) : std::uint8_t("\\]^_"[ch - 0x1C]);
        // The scan code goes in the high byte and the control character in the low one: 0x03 takes
        // the scan code of 'c' and keeps 3 as its character.
        return KeyWith(TKeyCode(ScanCodeOf(base) << 8 | ch), mods | tmCtrl);
    }
    if ((mods & tmAlt) && ch < 0x80) {
        // A character without an Alt code falls through to its ordinary code, and only kbAltDown
        // in the state marks the Alt.
        if (TKeyCode alt = GetAltCode(char(ch)); alt != kbNoKey) return KeyWith(alt, mods);
    }
    return KeyWith(TKeyCode(ScanCodeOf(ch) << 8 | ch), mods);
}

TEvent GlyphKeyEvent(std::uint8_t ch, std::uint8_t mods) { return KeyWith(ch, mods); }

TTermKey TildeKey(int n, std::uint8_t& mods) {
    switch (n) {
    case 1:
    case 7: return TTermKey::Home;
    case 2: return TTermKey::Ins;
    case 3: return TTermKey::Del;
    case 4:
    case 8: return TTermKey::End;
    case 5: return TTermKey::PgUp;
    case 6: return TTermKey::PgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    // The numbers skip 16, 22, 27 and 30, so the offset changes after each gap: 15 - 11 is index 4
    // (F5), 17 - 12 is index 5 (F6).
    case 15: return FunctionKey(n - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return FunctionKey(n - 12);
    case 23:
    case 24: return FunctionKey(n - 13);
    case 25:
    // 25 gives index 2, F3, with Shift added to whatever flags the caller already had.
    case 26: mods |= tmShift; return FunctionKey(n - 23);
    case 28:
    case 29: mods |= tmShift; return FunctionKey(n - 24);
    case 31:
    case 32:
    case 33:
    case 34: mods |= tmShift; return FunctionKey(n - 25);
    default: return TTermKey::None;
    }
}

TTermKey CursorKey(char final) {
    switch (final) {
    case 'A': return TTermKey::Up;
    case 'B': return TTermKey::Down;
    case 'C': return TTermKey::Right;
    case 'D': return TTermKey::Left;
    case 'H': return TTermKey::Home;
    case 'F': return TTermKey::End;
    default: return TTermKey::None;
    }
}

TEvent CodePointKey(int code, std::uint8_t mods) {
    switch (code) {
    case 9: return NamedKeyEvent(TTermKey::Tab, mods);
    case 13: return NamedKeyEvent(TTermKey::Enter, mods);
    case 27: return NamedKeyEvent(TTermKey::Esc, mods);
    case 8:
    case 127: return NamedKeyEvent(TTermKey::Back, mods);
    default: break;
    }
    if (code >= 0x20 && code < 0x7F) {
        char c = char(code);
        // Ctrl with a letter becomes the control character a terminal would send as a byte: 'c' is
        // raised to 'C' (0x43), less '@' (0x40) gives 3. Other characters keep their own code and
        // show Ctrl only in the state.
        if ((mods & tmCtrl) && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return CharKeyEvent(std::uint8_t(UpperAscii(c) - '@'), mods);
        return CharKeyEvent(std::uint8_t(c), mods);
    }
    if (code >= 0xA0 && code <= 0x10FFFF) {
        // A character that code page 437 lacks is not taken.
        const std::uint8_t c = UnicodeToCp437(char32_t(code));
        // '?' can only mean "not found" here, since a real question mark (0x3F) was handled in the
        // ASCII branch above.
        if (c != '?') return GlyphKeyEvent(c, mods);
    }
    return TEvent{};
}
