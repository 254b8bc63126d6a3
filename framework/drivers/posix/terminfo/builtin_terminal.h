// A description of the xterm family built into the program, for a terminal
// type that the terminfo database here lacks. Terminals such as kitty,
// alacritty, foot, wezterm or ghostty bring entries of their own, which a
// host reached over ssh often does not have; all of them speak xterm's
// control sequences, so the desktop works with xterm's.
#pragma once

#include <string>
#include <string_view>

// The name the built-in description stands for.
inline constexpr std::string_view kBuiltinTerminalName = "xterm-256color";

// Whether a type missing from the database may be shown with the built-in
// description: the xterm-named types and the terminals named above. Others
// (dumb, printers, old serial terminals) might not understand it.
bool MayUseBuiltinTerminal(std::string_view term);

// The built-in description's string and number capabilities, as terminfo
// names them; empty / -1 where it has none.
std::string BuiltinTerminalString(const char* name);
int BuiltinTerminalNumber(const char* name);
