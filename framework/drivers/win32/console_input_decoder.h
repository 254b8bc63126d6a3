// TConsoleInputDecoder turns Windows console input records (key and mouse
// events as ReadConsoleInputW reports them) into framework events: PC keyboard
// codes with their modifiers, and mouse presses, releases, moves and wheel
// turns. It owns only the mouse buttons held, which tell a press from a
// release, and whether Alt is composing a character on the keypad. It works
// on plain copies of the records, so tests can drive it without a console.
#pragma once

#include <cstdint>

#include "core/event.h"

// Values of the console's dwControlKeyState bits.
enum : std::uint32_t {
    kConRightAlt = 0x0001,
    kConLeftAlt = 0x0002,
    kConRightCtrl = 0x0004,
    kConLeftCtrl = 0x0008,
    kConShift = 0x0010,
    kConNumLock = 0x0020,
    kConScrollLock = 0x0040,
    kConCapsLock = 0x0080,
    kConEnhancedKey = 0x0100,
};

// Values of the console's mouse dwEventFlags.
enum : std::uint32_t {
    kConMouseMoved = 0x0001,
    kConDoubleClick = 0x0002,
    kConMouseWheeled = 0x0004,
    kConMouseHWheeled = 0x0008,
};

// The fields of a KEY_EVENT_RECORD.
struct TConsoleKeyRecord {
    bool KeyDown = true;
    std::uint16_t RepeatCount = 1;
    std::uint16_t VirtualKey = 0;
    std::uint16_t ScanCode = 0;
    char16_t Char = 0;
    std::uint32_t ControlKeyState = 0;
};

// The fields of a MOUSE_EVENT_RECORD; X and Y relative to the visible window.
struct TConsoleMouseRecord {
    int X = 0, Y = 0;
    std::uint32_t ButtonState = 0;  // low bits: buttons; high word: wheel delta
    std::uint32_t ControlKeyState = 0;
    std::uint32_t EventFlags = 0;
};

class TConsoleInputDecoder {
public:
    // The key event for a key record; false for key releases, lone modifier
    // keys and characters that code page 437 lacks. The one release that
    // gives a key is Alt's after keypad digits: the character they composed.
    // The repeat count is the caller's to honour.
    bool DecodeKey(const TConsoleKeyRecord& record, TEvent& event);
    // True for the press of a key other than a lone modifier (Shift, Ctrl,
    // Alt, the lock keys): what "press a key" means to a waiting prompt.
    static bool IsKeyPress(const TConsoleKeyRecord& record);
    // The framework's modifier bits for a console control key state.
    static std::uint16_t ModifierState(std::uint32_t controlKeyState);

    // The mouse event for a mouse record; false when it changes nothing the
    // framework sees.
    bool DecodeMouse(const TConsoleMouseRecord& record, TEvent& event);
    // Forgets the buttons and keys held (after the console was handed to a
    // child).
    void Reset() {
        buttons_ = 0;
        altHeld_ = composing_ = false;
    }

private:
    // Translates the press of a key, with the modifiers it was pressed with.
    static bool DecodePress(const TConsoleKeyRecord& record, TEvent& event);

    std::uint8_t buttons_ = 0;
    // Alt is down, and keypad digits were typed since it went down. The
    // console also reports a character with Alt's release when Alt was let
    // go before the letter of an Alt+letter; only composing makes it a key.
    bool altHeld_ = false;
    bool composing_ = false;
    TPoint where_{-1, -1};
};
