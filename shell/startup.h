// The start-up steps that follow the construction of the application object:
// the video-mode command is given up where the screen cannot switch its line
// count, and the short help file is opened.
#pragma once

// The shell's short help file, found beside the program.
inline constexpr const char* kHelpFileName = "tavrin.txt";

// Sets ProgName as the status line and the launcher show it.
void InitProgramName();
// Runs after TShellApp is constructed, before its event loop.
void StartShell();
