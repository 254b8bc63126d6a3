// ViewFile: the one way a document gets onto the screen. It finds the file,
// checks that it is a document that fits in memory, and puts a file window
// for it on the desktop; every failure is told in a box and nothing else
// happens.
#pragma once

#include <string>

void ViewFile(std::string fileName);
