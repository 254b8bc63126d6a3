// The control strings that take a terminal over for the desktop and hand it
// back, built from its terminfo entry with the xterm forms where the entry
// has none. Pure, so that exactly what goes to the terminal can be tested.
#pragma once

#include <string>

#include "core/geometry.h"
#include "drivers/posix/terminfo/terminal_description.h"

// Puts back every mode a program may leave behind (the list in
// terminal_sequences.cpp): an unfinished control string ended, colours,
// character sets, scroll region, origin and insert mode, keypad and cursor-key
// modes, every mouse mode and encoding, bracketed paste, focus reports, the
// keyboard flags pushed last.
// Leaves the screen's contents and the terminal's history alone; homes the
// cursor (the scroll region's reset does).
std::string ModeResetSequence();
// What plain console text needs before it is written after a program ran,
// without moving the cursor: an unfinished control string ended, colours,
// character sets, insert mode off, autowrap on, the cursor shown.
std::string PlainTextSequence();
// Asks where the cursor stands, then asks for the device attributes, whose
// answer comes after the position's and so tells that none is coming.
std::string CursorPositionQuestion();
// Asks for the device attributes alone: every terminal of the ANSI family
// answers, and after the answers to everything asked before.
std::string DeviceAttributesQuestion();

// The keyboard flags a program pushed popped on the normal screen, alternate
// screen, every leftover mode reset, mouse reporting (clicks,
// drags, SGR coordinates), autowrap off, cursor hidden, colours reset, the
// character sets readied, Alt keys as an Esc prefix (xterm family), screen
// cleared. A terminal that is no ANSI terminal gets only the strings its
// entry has.
std::string TakeOverSequence(const TTerminalDescription& info);
// The reverse of TakeOverSequence: Alt keys as they were, the normal
// character set, mouse off, every leftover mode reset, colours reset,
// autowrap on, cursor visible, normal screen, its keyboard flags popped.
std::string HandBackSequence(const TTerminalDescription& info);
// Cursor to the top-left corner and the screen cleared.
std::string ClearSequence();
// The same in the terminal's own terms where it is no ANSI terminal.
std::string ClearSequence(const TTerminalDescription& info);
// Asks an xterm-compatible terminal to resize its window to size cells.
std::string WindowSizeRequest(TPoint size);
