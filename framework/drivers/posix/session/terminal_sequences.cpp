#include "drivers/posix/session/terminal_sequences.h"

#include "drivers/posix/input/alt_key_prefix.h"
#include "drivers/posix/output/output_options.h"

namespace {

const std::string& Or(const std::string& cap, const std::string& fallback) { return cap.empty() ? fallback : cap; }

// Mouse reports, and bracketed paste so that pasted text arrives as text.
const std::string kInputModesOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[?2004h";
const std::string kInputModesOff = "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// An unfinished DCS, OSC, APC, PM or SOS string would swallow everything
// after it: CAN ends it (and any half-sent sequence), ST ends it where CAN
// does not. Both are ignored by a terminal in its ground state.
const std::string kEndControlString = "\x18\x1b\\";

// The keyboard flags a program pushed (CSI > flags u, the progressive
// keyboard protocol of kitty and the terminals that follow it) popped again.
// Each screen keeps a stack of its own, so the hand-back pops on the normal
// screen and the take-over before it leaves it. Other terminals ignore it.
const std::string kKeyboardFlagsPop = "\x1b[<u";

// What a program run on the terminal may leave set, each with its reset.
// None of them clears the screen or the history.
const char* const kModeResets[] = {
    "\x1b[m",       // colours and attributes
    "\x1b(B",       // G0 is ASCII (after ESC ( 0, line drawing)
    "\x0f",         // SI: G0 in use (after SO)
    "\x1b[4l",      // insert mode off
    "\x1b[?6l",     // origin mode off (homes the cursor)
    "\x1b[r",       // no scroll region (homes the cursor)
    "\x1b[?1l",     // cursor keys send their normal forms
    "\x1b>",        // numeric keypad
    "\x1b[?5l",     // screen not in reverse video
    "\x1b[?9l",     // X10 mouse reports off
    "\x1b[?1001l",  // highlight tracking off
    "\x1b[?1003l",  // any-motion reports off
    "\x1b[?1005l",  // UTF-8 mouse encoding off
    "\x1b[?1015l",  // urxvt mouse encoding off
    "\x1b[?1016l",  // SGR pixel mouse encoding off
    "\x1b[?1004l",  // focus reports off
    "\x1b[?2004l",  // bracketed paste off
    "\x1b[<u",      // the keyboard flags it pushed popped
};

}  // namespace

std::string ModeResetSequence() {
    std::string bytes = kEndControlString;
    for (const char* reset : kModeResets) bytes += reset;
    return bytes;
}

std::string PlainTextSequence() { return kEndControlString + "\x1b[m\x1b(B\x0f\x1b[4l\x1b[?7h\x1b[?25h"; }

std::string CursorPositionQuestion() { return "\x1b[6n" + DeviceAttributesQuestion(); }

std::string DeviceAttributesQuestion() { return "\x1b[c"; }

std::string TakeOverSequence(const TTerminalDescription& info) {
    // A terminal outside the ANSI family gets only what its entry names.
    if (!info.Ansi())
        return info.EnterCa + info.AutowrapOff + info.HideCursor + info.Reset + CharsetTakeOver(info) +
               ClearSequence(info);
    // The control string is ended first: inside one, the switch to the
    // alternate screen would be swallowed.
    return kEndControlString + kKeyboardFlagsPop + info.EnterCa + ModeResetSequence() + kInputModesOn +
           Or(info.AutowrapOff, "\x1b[?7l") + Or(info.HideCursor, "\x1b[?25l") + Or(info.Reset, "\x1b[m") +
           CharsetTakeOver(info) + AltKeyPrefixOn(info.XtermFamily) + ClearSequence();
}

std::string HandBackSequence(const TTerminalDescription& info) {
    if (!info.Ansi()) return CharsetHandBack(info) + info.Reset + info.AutowrapOn + info.ShowCursor + info.ExitCa;
    return kEndControlString + AltKeyPrefixOff(info.XtermFamily) + CharsetHandBack(info) + kInputModesOff +
           ModeResetSequence() + Or(info.Reset, "\x1b[m") + Or(info.AutowrapOn, "\x1b[?7h") +
           Or(info.ShowCursor, "\x1b[?25h") + info.ExitCa + kKeyboardFlagsPop;
}

std::string ClearSequence() { return "\x1b[H\x1b[2J"; }

std::string ClearSequence(const TTerminalDescription& info) {
    if (info.Ansi() || info.Clear.empty()) return ClearSequence();
    return info.Clear;
}

std::string WindowSizeRequest(TPoint size) {
    return "\x1b[8;" + std::to_string(size.Y) + ";" + std::to_string(size.X) + "t";
}
