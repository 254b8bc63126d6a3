// The shell's information boxes: the description, the version and copyright
// notice, and the free memory. Each is one information message box with an
// OK button; the texts are separate so that they can be checked on their own.
#pragma once

#include <string>

// The message texts (code page 437; 13 ends a line, 3 at a line's start
// centres it).
std::string AboutText();
std::string CopyrightText();
std::string FreeMemoryText();

// Each shows its box and returns when the user closes it.
void ShowAbout();
void ShowCopyright();
void ShowFreeMemory();
// The terminal kept its line count when asked for the other one.
std::string LinesNotSwitchedText();
void ShowLinesNotSwitched();
