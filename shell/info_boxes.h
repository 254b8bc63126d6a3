// The shell's information boxes: the description, the version and copyright
// notice, and the free memory. Each is one information message box with an
// OK button; their texts are in shell_texts.h.
#pragma once

// Each shows its box and returns when the user closes it.
void ShowAbout();
void ShowCopyright();
void ShowFreeMemory();
// The terminal kept its line count when asked for the other one.
void ShowLinesNotSwitched();
