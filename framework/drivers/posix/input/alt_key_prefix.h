// Alt keys as an Esc prefix on terminals of the xterm family: by default
// xterm sends Alt with a letter as that letter with its eighth bit set,
// which in a UTF-8 locale arrives as another character (Alt-L as the
// character U+00EC). Mode 1036 (metaSendsEscape) makes it send Esc and the
// letter instead, as the other terminals do.
#pragma once

#include <string>
#include <string_view>

// Whether the terminal type is one of the xterm family (xterm, xterm-256color,
// xterm-mono ...), which knows mode 1036.
bool IsXtermFamily(std::string_view term);

// Saves the mode where the terminal can (XTSAVE) and switches it on.
std::string AltKeyPrefixOn(bool xtermFamily);
// Switches the mode off, then restores the saved state where the terminal
// saved it: a terminal without XTSAVE is left with the default, off.
std::string AltKeyPrefixOff(bool xtermFamily);
