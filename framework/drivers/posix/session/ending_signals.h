// The signals whose default action ends the process, as this system numbers
// them: the rescue catches each of them, so that whatever ends the program
// hands the terminal back first. Found by going through every signal number
// rather than listed by hand, so that the real-time signals and the ones a
// system adds of its own are never missed.
#pragma once

#include <vector>

// Every signal from 1 up to the highest this system has whose default action
// terminates the process (with or without a core dump), in rising order:
// all but the few whose default is to be ignored, to stop or to continue,
// SIGKILL (which cannot be caught) and those the C library keeps for itself
// (glibc's thread signals, which no handler may take).
std::vector<int> EndingSignals();
