// What the terminal's terminfo entry says, read once at start-up: the
// capabilities the driver uses and the key strings.
#pragma once

#include <string>
#include <vector>

#include "drivers/posix/input/terminfo_keys.h"
#include "drivers/posix/output/output_caps.h"

struct TTerminfo {
    std::string EnterCa, ExitCa;          // smcup, rmcup (alternate screen)
    std::string HideCursor, ShowCursor;   // civis, cnorm
    std::string ResetAttrs;               // sgr0
    std::string AutowrapOff, AutowrapOn;  // rmam, smam
    int Colors = 8;
    int Columns = 0, Lines = 0;
    bool Repeat = false;  // rep
    std::vector<TKeyString> Keys;
    TOutputCaps Output;
    bool XtermFamily = false;  // the type is one of xterm's (input/alt_key_prefix.h)
};

// Loads the entry for term. False with a reason when there is none, or when
// it cannot position the cursor (dumb terminals, printers).
bool LoadTerminfo(const std::string& term, TTerminfo& info, std::string& error);

// A capability string without its delay marks ("$<5>"), which only matter to
// real serial terminals.
std::string StripPadding(const std::string& s);
