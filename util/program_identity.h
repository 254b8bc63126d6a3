// The program's name as the status line and the launcher show it, the full
// path of its own program file, and the start-up step that records the path.
#pragma once

#include <string>

#include "util/short_string.h"

// Shown in the status line and in the launcher's prompt; at most 16
// characters. Start-up sets "Tavrin" and appends the platform ("/Win32").
extern TShortString<16> ProgName;

// The absolute path of the running program's file (not the current
// directory), set by InitUtilities. Kept whole, however long.
extern std::string ProgPath;

// Records ProgPath. Runs before the framework takes the screen.
void InitUtilities();
