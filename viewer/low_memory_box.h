// The one report of exhausted memory: an error box that asks the user to
// close other applications.
#pragma once

#include <string>

// The box's message: an empty line, then three centred lines, the last with
// the (fixed) free-memory figure.
std::string LowMemoryText();
// Shows the box and returns when it is closed.
void ShowLowMemory();
