/*
 * Joins terminfo capabilities and constant strings into whole control sequences, without doing any
 * output. Missing capabilities get their xterm form, except the alternate-screen pair, which is
 * then left out.
 */
#include "drivers/posix/terminal_sequences.h"

namespace {

// Returns a reference to an argument, so a literal fallback lasts only until the calling
// expression ends.
const std::string& Or(const std::string& cap, const std::string& fallback) { return cap.empty() ? fallback : cap; }

// Mouse reports, and bracketed paste so that pasted text arrives as text.
const std::string kInputModesOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[?2004h";
const std::string kInputModesOff = "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1000l";

}  // namespace

std::string TakeOverSequence(const TTerminfo& info) {
    return info.EnterCa + kInputModesOn + Or(info.AutowrapOff, "\x1b[?7l") + Or(info.HideCursor, "\x1b[?25l") +
           Or(info.ResetAttrs, "\x1b[m") + ClearSequence();
}

std::string HandBackSequence(const TTerminfo& info) {
    return kInputModesOff + Or(info.ResetAttrs, "\x1b[m") + Or(info.AutowrapOn, "\x1b[?7h") +
           Or(info.ShowCursor, "\x1b[?25h") + info.ExitCa;
}

std::string ClearSequence() { return "\x1b[H\x1b[2J"; }

std::string WindowSizeRequest(TPoint size) {
    // Rows go first: X 80, Y 25 gives ESC [8;25;80t.
    return "\x1b[8;" + std::to_string(size.Y) + ";" + std::to_string(size.X) + "t";
}
