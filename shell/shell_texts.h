// Every box text of the shell: the information boxes (description, version
// and copyright notice, free memory, the line count the terminal kept) and the
// boxes of the last output. Code page 437; 13 ends a line, 3 at a line's
// start centres it; each holds at most 255 characters.
#pragma once

#include <string>

std::string AboutText();
// Seven lines, of which the box's six rows show the first six.
std::string CopyrightText();
std::string FreeMemoryText();
// The terminal kept its line count when asked for the other one.
std::string LinesNotSwitchedText();

// No program has handed the console over yet.
std::string NothingRunYetText();
// The terminal does not keep what programs wrote.
std::string OutputNotKeptText();
