// What the terminal's terminfo entry says, read once at start-up: the strings
// that take the terminal over and hand it back, those that show a frame
// (cursor addressing, colours, attributes, the alternate character set), its
// size and colours, and the key strings. One description for the whole
// driver; the output encoder's options follow from it and the locale's
// character set (output/output_options.h).
#pragma once

#include <string>
#include <vector>

#include "drivers/posix/input/terminfo_keys.h"

struct TTerminalDescription {
    std::string EnterCa, ExitCa;                     // smcup, rmcup (alternate screen)
    std::string HideCursor, ShowCursor;              // civis, cnorm
    std::string AutowrapOff, AutowrapOn;             // rmam, smam
    std::string CursorAddress;                       // cup
    std::string ColumnAddress;                       // hpa
    std::string Clear;                               // clear
    std::string Acsc, EnterAcs, ExitAcs, EnableAcs;  // acsc, smacs, rmacs, enacs
    std::string Reset, Bold, Underline, Reverse;     // sgr0, bold, smul, rev
    int Colors = 0;                                  // colors (0: none)
    int Columns = 0, Lines = 0;                      // cols, lines
    std::vector<TKeyString> Keys;
    bool XtermFamily = false;   // the type is one of xterm's (input/alt_key_prefix.h)
    bool LinuxConsole = false;  // the type is linux or one of its kin (output/glyph_table.h)
    // The type the database lacked when the built-in description stands in
    // for it (terminfo/builtin_terminal.h); empty when the entry was found.
    std::string MissingType;

    // The terminal understands the ANSI control sequences (its cursor
    // addressing is CSI row;col H): the fallbacks of the xterm family may be
    // sent to it.
    bool Ansi() const;
};

// Loads the entry for term. A type of the xterm family that the database
// lacks gets the built-in description. False with a reason when there is no
// entry otherwise, or when it cannot position the cursor (dumb terminals,
// printers).
bool LoadTerminfo(const std::string& term, TTerminalDescription& info, std::string& error);

// A capability string without its delay marks ("$<5>"), which only matter to
// real serial terminals.
std::string StripPadding(const std::string& s);

// What to tell the user after the hand-back when the built-in description
// stood in for a missing type; empty when the entry was found.
std::string MissingTypeNote(const TTerminalDescription& info);
