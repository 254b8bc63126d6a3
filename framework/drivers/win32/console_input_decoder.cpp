#include "drivers/win32/console_input_decoder.h"

#include <array>

#include "core/codepage437.h"

namespace {

// Windows virtual-key codes of the keys that need a table entry. They are
// part of the Windows ABI; the console driver checks them against the
// system's headers.
enum : std::uint16_t {
    vkBack = 0x08,
    vkTab = 0x09,
    vkReturn = 0x0D,
    vkShift = 0x10,
    vkControl = 0x11,
    vkMenu = 0x12,
    vkPause = 0x13,
    vkCapital = 0x14,
    vkEscape = 0x1B,
    vkSpace = 0x20,
    vkPrior = 0x21,
    vkNext = 0x22,
    vkEnd = 0x23,
    vkHome = 0x24,
    vkLeft = 0x25,
    vkUp = 0x26,
    vkRight = 0x27,
    vkDown = 0x28,
    vkInsert = 0x2D,
    vkDelete = 0x2E,
    vkLWin = 0x5B,
    vkRWin = 0x5C,
    vkApps = 0x5D,
    vkNumpad0 = 0x60,
    vkNumpad9 = 0x69,
    vkF1 = 0x70,
    vkF12 = 0x7B,
    vkNumLock = 0x90,
    vkScroll = 0x91,
    vkLShift = 0xA0,
    vkRMenu = 0xA5,
};

// A key whose code depends on the modifier held, as the PC keyboard BIOS
// reports it: plain, with Shift, with Ctrl, with Alt.
struct TKeyRow {
    std::uint16_t VirtualKey;
    std::array<TKeyCode, 4> Codes;
};

constexpr TKeyRow kKeyTable[] = {
    {vkF1 + 0, {kbF1, kbShiftF1, kbCtrlF1, kbAltF1}},
    {vkF1 + 1, {kbF2, kbShiftF2, kbCtrlF2, kbAltF2}},
    {vkF1 + 2, {kbF3, kbShiftF3, kbCtrlF3, kbAltF3}},
    {vkF1 + 3, {kbF4, kbShiftF4, kbCtrlF4, kbAltF4}},
    {vkF1 + 4, {kbF5, kbShiftF5, kbCtrlF5, kbAltF5}},
    {vkF1 + 5, {kbF6, kbShiftF6, kbCtrlF6, kbAltF6}},
    {vkF1 + 6, {kbF7, kbShiftF7, kbCtrlF7, kbAltF7}},
    {vkF1 + 7, {kbF8, kbShiftF8, kbCtrlF8, kbAltF8}},
    {vkF1 + 8, {kbF9, kbShiftF9, kbCtrlF9, kbAltF9}},
    {vkF1 + 9, {kbF10, kbShiftF10, kbCtrlF10, kbAltF10}},
    {vkF1 + 10, {kbF11, kbShiftF11, kbCtrlF11, kbAltF11}},
    {vkF12, {kbF12, kbShiftF12, kbCtrlF12, kbAltF12}},
    {vkUp, {kbUp, kbUp, 0x8D00, 0x9800}},
    {vkDown, {kbDown, kbDown, 0x9100, 0xA000}},
    {vkLeft, {kbLeft, kbLeft, kbCtrlLeft, 0x9B00}},
    {vkRight, {kbRight, kbRight, kbCtrlRight, 0x9D00}},
    {vkHome, {kbHome, kbHome, kbCtrlHome, 0x9700}},
    {vkEnd, {kbEnd, kbEnd, kbCtrlEnd, 0x9F00}},
    {vkPrior, {kbPgUp, kbPgUp, kbCtrlPgUp, 0x9900}},
    {vkNext, {kbPgDn, kbPgDn, kbCtrlPgDn, 0xA100}},
    {vkInsert, {kbIns, kbShiftIns, kbCtrlIns, 0xA200}},
    {vkDelete, {kbDel, kbShiftDel, kbCtrlDel, 0xA300}},
    {vkEscape, {kbEsc, kbEsc, kbEsc, 0x0100}},
    {vkBack, {kbBack, kbBack, 0x0E7F, 0x0E00}},
    {vkTab, {kbTab, kbShiftTab, 0x9400, 0xA500}},
    {vkReturn, {kbEnter, kbEnter, kbCtrlEnter, 0x1C00}},
    {vkSpace, {kbSpace, kbSpace, kbSpace, kbAltSpace}},
};

bool IsModifierKey(std::uint16_t vk) {
    return vk == vkShift || vk == vkControl || vk == vkMenu || vk == vkCapital || vk == vkNumLock || vk == vkScroll ||
           vk == vkLWin || vk == vkRWin || vk == vkApps || vk == vkPause || (vk >= vkLShift && vk <= vkRMenu);
}

bool AltHeld(std::uint32_t s) { return (s & (kConLeftAlt | kConRightAlt)) != 0; }
bool CtrlHeld(std::uint32_t s) { return (s & (kConLeftCtrl | kConRightCtrl)) != 0; }

// The code page 437 byte of a typed character; false when the code page has
// none. Control characters (Ctrl+letter, Enter, Tab) keep their values.
bool CharToCp437(char16_t ch, std::uint8_t& byte) {
    if (ch < 0x80) {
        byte = std::uint8_t(ch);
        return true;
    }
    if (ch >= 0xD800 && ch <= 0xDFFF) return false;  // half of a pair outside the BMP
    byte = UnicodeToCp437(ch);
    return byte != '?';
}

}  // namespace

std::uint16_t TConsoleInputDecoder::ModifierState(std::uint32_t s) {
    std::uint16_t state = 0;
    if (s & kConShift) state |= kbLeftShiftDown;
    if (CtrlHeld(s)) state |= kbCtrlDown;
    if (AltHeld(s)) state |= kbAltDown;
    return state;
}

bool TConsoleInputDecoder::IsKeyPress(const TConsoleKeyRecord& r) { return r.KeyDown && !IsModifierKey(r.VirtualKey); }

bool TConsoleInputDecoder::DecodeKey(const TConsoleKeyRecord& r, TEvent& event) {
    if (r.VirtualKey == vkMenu) {
        // Alt repeats its press while held; only the first one starts over.
        if (r.KeyDown) {
            if (!altHeld_) composing_ = false;
            altHeld_ = true;
            return false;
        }
        // A character composed with Alt and the keypad digits arrives with
        // the release of Alt; the digits themselves are no keys of their own.
        bool composed = composing_ && r.Char != 0;
        altHeld_ = composing_ = false;
        std::uint8_t byte = 0;
        if (!composed || !CharToCp437(r.Char, byte)) return false;
        event = TEvent::Key(TKeyCode(byte), 0);
        return true;
    }
    if (!IsKeyPress(r)) return false;
    bool keypadDigit = r.VirtualKey >= vkNumpad0 && r.VirtualKey <= vkNumpad9;
    if (AltHeld(r.ControlKeyState) && keypadDigit) {
        composing_ = true;
        return false;
    }
    composing_ = false;  // any other key ends the composing
    return DecodePress(r, event);
}

bool TConsoleInputDecoder::DecodePress(const TConsoleKeyRecord& r, TEvent& event) {
    std::uint32_t s = r.ControlKeyState;
    // AltGr arrives as right Alt plus left Ctrl; when it types a character
    // ('@', '\' on German keyboards) that character is what was meant.
    bool altGrChar = (s & kConRightAlt) && (s & kConLeftCtrl) && r.Char >= 0x20;
    if (altGrChar) s &= ~(kConRightAlt | kConLeftCtrl);

    TKeyCode code = kbNoKey;
    for (const TKeyRow& row : kKeyTable) {
        if (row.VirtualKey != r.VirtualKey) continue;
        int column = AltHeld(s) ? 3 : CtrlHeld(s) ? 2 : (s & kConShift) ? 1 : 0;
        code = row.Codes[column];
        break;
    }
    if (code == kbNoKey && AltHeld(s)) {
        if ((r.VirtualKey >= 'A' && r.VirtualKey <= 'Z') || (r.VirtualKey >= '0' && r.VirtualKey <= '9'))
            code = GetAltCode(char(r.VirtualKey));
        else if (r.Char == '-') code = 0x8200;
        else if (r.Char == '=') code = 0x8300;
        else if (r.ScanCode != 0 && r.ScanCode < 0x80) code = TKeyCode(r.ScanCode << 8);
    }
    if (code == kbNoKey) {
        std::uint8_t byte = 0;
        if (r.Char != 0) {
            if (!CharToCp437(r.Char, byte)) return false;
        } else if (CtrlHeld(s) && r.VirtualKey >= 'A' && r.VirtualKey <= 'Z') {
            byte = std::uint8_t(r.VirtualKey - 'A' + 1);
        } else {
            return false;
        }
        code = TKeyCode(((r.ScanCode & 0xFF) << 8) | byte);
    }
    event = TEvent::Key(code, ModifierState(s));
    return true;
}

bool TConsoleInputDecoder::DecodeMouse(const TConsoleMouseRecord& r, TEvent& event) {
    TPoint where{r.X, r.Y};
    std::uint16_t state = ModifierState(r.ControlKeyState);
    if (r.EventFlags & (kConMouseWheeled | kConMouseHWheeled)) {
        auto delta = std::int16_t(r.ButtonState >> 16);
        if (delta == 0) return false;
        event = TEvent::MouseAt(evMouseWheel, where, buttons_);
        if (r.EventFlags & kConMouseWheeled) event.Mouse.Wheel = delta > 0 ? mwUp : mwDown;
        else event.Mouse.Wheel = delta > 0 ? mwRight : mwLeft;
        event.Mouse.ControlKeyState = state;
        return true;
    }

    // The console's left, right and middle button bits are the framework's.
    auto buttons = std::uint8_t(r.ButtonState & (mbLeftButton | mbRightButton | mbMiddleButton));
    std::uint16_t what;
    if (buttons & ~buttons_) what = evMouseDown;  // a double click is a press too; the framework times pairs itself
    else if (buttons_ & ~buttons) what = evMouseUp;
    else if (where != where_) what = evMouseMove;
    else return false;

    buttons_ = buttons;
    where_ = where;
    event = TEvent::MouseAt(what, where, buttons);
    event.Mouse.ControlKeyState = state;
    return true;
}
