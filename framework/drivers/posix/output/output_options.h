// The output encoder's options for a terminal: what its description
// (terminfo/terminal_description.h) says about showing a frame, in the
// locale's character set. Pure, so that any terminal's options can be tested
// from its strings.
#pragma once

#include <string>

#include "drivers/posix/output/glyph_table.h"
#include "drivers/posix/output/output_encoder.h"
#include "drivers/posix/terminfo/terminal_description.h"

// The encoder's options for the terminal described by caps in a locale of
// charset; the repeat sequence stays off.
TOutputOptions OutputOptionsFor(const TTerminalDescription& caps, TCharset charset);

// What readies the character sets when the terminal is taken (enacs), and
// what leaves the alternate set when it is handed back (rmacs).
std::string CharsetTakeOver(const TTerminalDescription& caps);
std::string CharsetHandBack(const TTerminalDescription& caps);
