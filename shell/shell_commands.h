// The shell's own command numbers, beside the framework's standard ones.
// Commands above 255 cannot be disabled, so cmShell, cmViewFile and
// cmRunProgram are always available.
#pragma once

#include "core/commands.h"

enum : TCommand {
    cmAbout = 102,        // the description box
    cmMemory = 103,       // the free-memory box
    cmCopyright = 104,    // the version and copyright box
    cmVideoMode = 105,    // switch between the normal and the high line count
    cmShell = 2001,       // open a command shell
    cmViewFile = 2002,    // show the file named by the chosen item's parameter
    cmRunProgram = 2003,  // run the command line in the chosen item's parameter
};
