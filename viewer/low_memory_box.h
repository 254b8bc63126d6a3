// The one report of exhausted memory: an error box that asks the user to
// close other applications (its text: LowMemoryText, viewer_messages.h).
#pragma once

// Shows the box and returns when it is closed.
void ShowLowMemory();
