// Translation of what a terminal reports (a named key or a character, each
// with modifier flags) into the PC key codes and shift states the framework
// works with. Pure functions shared by the input decoder and the terminfo
// key table.
#pragma once

#include <cstdint>

#include "core/event.h"

// The keys that terminals report by escape sequence rather than by character.
enum class TTermKey : std::uint8_t {
    None,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PgUp,
    PgDn,
    Ins,
    Del,
    Tab,
    Enter,
    Back,
    Esc,
};

// Modifier flags as the decoder collects them.
enum : std::uint8_t { tmShift = 0x01, tmAlt = 0x02, tmCtrl = 0x04 };

// Key codes the PC keyboard reports for Ctrl with the vertical arrows; the
// framework has no names for them.
enum : TKeyCode { kbCtrlUpArrow = 0x8D00, kbCtrlDownArrow = 0x9100, kbCtrlSpace = 0x0300 };

// The flags of an xterm modifier parameter ("1;5A": 5 is 1 + Ctrl). Meta
// counts as Alt. Values below 2 mean no modifier.
std::uint8_t ModifiersFromParam(int param);

// The kbShiftDown / kbCtrlDown / kbAltDown bits for the flags.
std::uint16_t ControlStateFor(std::uint8_t mods);

// The function key F1 + index (0..11).
TTermKey FunctionKey(int index);

// A key press of a named key, e.g. (F4, tmShift) gives kbShiftF4 with kbShiftDown.
TEvent NamedKeyEvent(TTermKey key, std::uint8_t mods);

// A key press that arrived as one code page 437 character, control characters
// included ('\r' is Enter, 0x01 is Ctrl-A). Alt with a letter, digit or blank
// gives the Alt key codes (kbAltX, kbAlt1, kbAltSpace).
TEvent CharKeyEvent(std::uint8_t ch, std::uint8_t mods);

// A printable character that arrived as a Unicode glyph: its code page 437
// byte in the low byte, no scan code, even where the byte is a control code
// (the smiley U+263A is 0x01 as a character, not Ctrl-A).
TEvent GlyphKeyEvent(std::uint8_t ch, std::uint8_t mods);

// The key that a VT220-style "CSI n ~" sequence names (1 Home ... 24 F12);
// F13 to F20 of that keyboard are Shift-F3 to Shift-F10 and add tmShift to
// mods. TTermKey::None for numbers that name no key.
TTermKey TildeKey(int n, std::uint8_t& mods);

// The cursor key of an xterm "CSI A" .. "CSI F" or "SS3 A" .. "SS3 F" final
// byte (A up, B down, C right, D left, H home, F end).
TTermKey CursorKey(char final);

// A key reported by its Unicode code point (the "CSI code ; mods u" and
// "CSI 27 ; mods ; code ~" forms). An empty event for code points that are
// no key.
TEvent CodePointKey(int code, std::uint8_t mods);
