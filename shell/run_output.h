// Alt-O: what a run printed, as a document window. From the desktop or any
// other window, and from a run's window while the last run has none open, it
// shows the last run; from a run's window otherwise, the run before that
// one, back to the oldest kept. A run whose window is open already gets
// that window selected; a run that was not recorded, or none at all, gets a
// box that says why.
#pragma once

#include <string>

class TRunHistory;

void ShowRunOutput(const TRunHistory& history);
