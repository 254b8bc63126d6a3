// Ctrl-O: the console as the last tool or command shell left it, until a key
// is pressed; then the desktop as it was. Where that cannot be shown, an
// information box says why (its texts are in shell_texts.h).
#pragma once

// Shows the last output, or the box that tells why there is none.
void ShowLastOutput();
