/*
 * Recognises the xterm family by name and builds its mode 1036 sequences, empty for other
 * terminals.
 */
#include "drivers/posix/input/alt_key_prefix.h"

bool IsXtermFamily(std::string_view term) { return term == "xterm" || term.starts_with("xterm-"); }

std::string AltKeyPrefixOn(bool xtermFamily) { return xtermFamily ? "\x1b[?1036s\x1b[?1036h" : ""; }

std::string AltKeyPrefixOff(bool xtermFamily) { return xtermFamily ? "\x1b[?1036l\x1b[?1036r" : ""; }
