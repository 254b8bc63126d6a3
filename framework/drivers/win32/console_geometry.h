// Size changes of a Windows console screen buffer and its window. The console
// insists that the window always fits inside the buffer and within the
// largest window the display allows, so every change has to go in the right
// order; these routines own that order and nothing else.
#pragma once

#include "system/win32/win32_api.h"

namespace Win32Console {

// The visible window's width and height.
COORD WindowSize(const CONSOLE_SCREEN_BUFFER_INFO& info);

// Gives the buffer the size `buffer` and the window the rectangle `window`
// (buffer coordinates, inclusive), as far as the display allows: the window
// is first moved to the top-left corner and cut to fit the new buffer, then
// the buffer is resized, then the window is set, clamped to the buffer and to
// the largest possible window. False when the console refused the buffer.
bool Resize(HANDLE out, COORD buffer, SMALL_RECT window);

// Makes the buffer exactly as large as a cols x rows window at the top-left
// corner (no scroll-back), or as the largest window that fits, and returns the
// size reached.
COORD SetScreenSize(HANDLE out, SHORT cols, SHORT rows);

// Gives the cells a resize added to a buffer that had the size `before` (the
// columns right of its old width, the rows below its old height) the colours
// attr: the console fills them in its own grey on black whatever the buffer's
// colours are.
void ColourGrownCells(HANDLE out, COORD before, WORD attr);

// Clears what the window shows, as a user's console is cleared: the window
// moves to the line after the cursor's (the buffer scrolls up if it must), is
// blanked in attr, and the cursor goes to its top-left corner. The lines
// above stay in the buffer, for the user to scroll back to.
void ClearWindow(HANDLE out, WORD attr);

}  // namespace Win32Console
