// What a terminal's terminfo entry says about showing a frame (cursor
// addressing, colours, attributes, the alternate character set), and the
// output encoder's options that follow from it and the locale's character
// set. Pure, so that any terminal's options can be tested from its strings.
#pragma once

#include <string>

#include "drivers/posix/input/terminfo_keys.h"
#include "drivers/posix/output/glyph_table.h"
#include "drivers/posix/output/output_encoder.h"

struct TOutputCaps {
    std::string CursorAddress;                       // cup
    std::string ColumnAddress;                       // hpa
    std::string Clear;                               // clear
    std::string Acsc, EnterAcs, ExitAcs, EnableAcs;  // acsc, smacs, rmacs, enacs
    std::string Reset, Bold, Underline, Reverse;     // sgr0, bold, smul, rev
    int Colors = 0;                                  // colors (0: none)

    // The terminal understands the ANSI control sequences (its cursor
    // addressing is CSI row;col H): the fallbacks of the xterm family may be
    // sent to it.
    bool Ansi() const;
};

TOutputCaps OutputCapsFrom(const TCapabilityLookup& lookup, int colors);

// The encoder's options for a terminal of caps in a locale of charset; the
// repeat sequence stays off.
TOutputOptions OutputOptionsFor(const TOutputCaps& caps, TCharset charset);

// What readies the character sets when the terminal is taken (enacs), and
// what leaves the alternate set when it is handed back (rmacs).
std::string CharsetTakeOver(const TOutputCaps& caps);
std::string CharsetHandBack(const TOutputCaps& caps);
