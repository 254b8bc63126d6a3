// Fills the parameters into a terminfo string capability, as the terminal's
// entry describes (cup, hpa, cuf ...): the parameter language of terminfo
// for the numbers and characters that cursor addressing uses. Pure, so that
// the cursor moves of any terminal can be tested without its database.
#pragma once

#include <string>
#include <string_view>

// cap with p1 and p2 filled in. Operators it does not know end the output
// there; a capability with none comes back as it is.
std::string FillParams(std::string_view cap, int p1, int p2 = 0);
// Whether cap is the ANSI cursor position CSI row;col H (with %i).
bool IsAnsiCursorAddress(std::string_view cap);
