// The control strings that take a terminal over for the desktop and hand it
// back, built from its terminfo entry with the xterm forms where the entry
// has none. Pure, so that exactly what goes to the terminal can be tested.
#pragma once

#include <string>

#include "core/geometry.h"
#include "drivers/posix/terminfo.h"

// Alternate screen, mouse reporting (clicks, drags, SGR coordinates),
// autowrap off, cursor hidden, colours reset, screen cleared.
std::string TakeOverSequence(const TTerminfo& info);
// The reverse of TakeOverSequence, in reverse order: mouse off, colours
// reset, autowrap on, cursor visible, normal screen.
std::string HandBackSequence(const TTerminfo& info);
// Cursor to the top-left corner and the screen cleared.
std::string ClearSequence();
// Asks an xterm-compatible terminal to resize its window to size cells.
std::string WindowSizeRequest(TPoint size);
