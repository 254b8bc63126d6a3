// The output capabilities of a few terminal types as their terminfo entries
// have them, for the output encoder's unit test and its fuzz target: xterm
// (with 256, 16, 8 or no colours), vt100 (shift-out line drawing, no column
// move) and vt52 (no ANSI cursor addressing).
#pragma once

#include "drivers/posix/terminfo/terminal_description.h"

inline TTerminalDescription XtermCaps(int colors = 256) {
    TTerminalDescription c;
    c.CursorAddress = "\x1b[%i%p1%d;%p2%dH";
    c.ColumnAddress = "\x1b[%i%p1%dG";
    c.Clear = "\x1b[H\x1b[2J";
    c.Acsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
    c.EnterAcs = "\x1b(0";
    c.ExitAcs = "\x1b(B";
    c.Reset = "\x1b(B\x1b[m";
    c.Bold = "\x1b[1m";
    c.Underline = "\x1b[4m";
    c.Reverse = "\x1b[7m";
    c.Colors = colors;
    return c;
}

inline TTerminalDescription Vt100Caps() {
    TTerminalDescription c = XtermCaps(0);
    c.ColumnAddress.clear();
    c.EnterAcs = "\x0e";
    c.ExitAcs = "\x0f";
    c.EnableAcs = "\x1b(B\x1b)0";
    c.Reset = "\x1b[m\x0f";
    return c;
}

inline TTerminalDescription Vt52Caps() {
    TTerminalDescription c;
    c.CursorAddress = "\x1bY%p1%' '%+%c%p2%' '%+%c";
    c.Clear = "\x1bH\x1bJ";
    c.Acsc = "+h.k0affggolpnqprrss";
    c.EnterAcs =
        "\x1b"
        "F";
    c.ExitAcs = "\x1bG";
    return c;
}
