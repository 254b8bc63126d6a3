// Events: what the drivers deliver (keys, mouse) and what views send each
// other (commands, broadcasts). A handled event is cleared to evNothing.
#pragma once

#include <cstdint>

#include "core/commands.h"
#include "core/geometry.h"
#include "core/keys.h"

enum : std::uint16_t {
    evNothing = 0x0000,
    evMouseDown = 0x0001,
    evMouseUp = 0x0002,
    evMouseMove = 0x0004,
    evMouseAuto = 0x0008,
    evKeyDown = 0x0010,
    evMouseWheel = 0x0020,
    evCommand = 0x0100,
    evBroadcast = 0x0200,

    evMouse = evMouseDown | evMouseUp | evMouseMove | evMouseAuto | evMouseWheel,
    evKeyboard = evKeyDown,
    evMessage = 0xFF00,
};

// Mouse buttons (TMouseEvent::Buttons).
enum : std::uint8_t { mbLeftButton = 0x01, mbRightButton = 0x02, mbMiddleButton = 0x04 };
// Wheel directions (TMouseEvent::Wheel).
enum : std::uint8_t { mwNone = 0, mwUp = 1, mwDown = 2, mwLeft = 3, mwRight = 4 };

struct TKeyEvent {
    TKeyCode KeyCode = kbNoKey;
    std::uint16_t ControlKeyState = 0;  // kbShiftDown, kbCtrlDown, kbAltDown, kbPasted

    std::uint8_t CharCode() const { return std::uint8_t(KeyCode & 0xFF); }
    std::uint8_t ScanCode() const { return std::uint8_t(KeyCode >> 8); }
    // The code page 437 character this press types, or 0 when it types none:
    // a character from a blank up, or one below that which came as a glyph
    // (no scan code: 0x01 is the smiley, not Ctrl-A); never with Ctrl or Alt.
    std::uint8_t TypedChar() const {
        if (ControlKeyState & (kbCtrlDown | kbAltDown)) return 0;
        const std::uint8_t c = CharCode();
        return (c >= 0x20 || (c != 0 && ScanCode() == 0)) ? c : 0;
    }
};

struct TMouseEvent {
    TPoint Where;              // screen coordinates
    std::uint8_t Buttons = 0;  // buttons held after the event
    std::uint8_t Wheel = mwNone;
    bool Double = false;  // second press of a double click
    std::uint16_t ControlKeyState = 0;
};

struct TMessageEvent {
    TCommand Command = 0;
    void* InfoPtr = nullptr;
    long InfoInt = 0;
};

struct TEvent {
    std::uint16_t What = evNothing;
    TKeyEvent KeyDown;
    TMouseEvent Mouse;
    TMessageEvent Message;

    static TEvent Key(TKeyCode code, std::uint16_t state = 0) {
        TEvent e;
        e.What = evKeyDown;
        e.KeyDown = {code, state};
        return e;
    }
    static TEvent Command(TCommand cmd, void* info = nullptr) { return MessageOf(evCommand, cmd, info); }
    static TEvent Broadcast(TCommand cmd, void* info = nullptr) { return MessageOf(evBroadcast, cmd, info); }
    // A command or a broadcast (what) of cmd with info.
    static TEvent MessageOf(std::uint16_t what, TCommand cmd, void* info) {
        TEvent e;
        e.What = what;
        e.Message.Command = cmd;
        e.Message.InfoPtr = info;
        return e;
    }
    static TEvent MouseAt(std::uint16_t what, TPoint where, std::uint8_t buttons = mbLeftButton) {
        TEvent e;
        e.What = what;
        e.Mouse.Where = where;
        e.Mouse.Buttons = buttons;
        return e;
    }
};
