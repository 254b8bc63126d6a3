// The wait for a key press at the plain console (the prompt after a tool, and
// the view of the last output): the terminal's answers that arrive meanwhile
// are read and dropped (terminal_answers.h), keys typed ahead end it at once,
// and SIGINT or SIGQUIT sent meanwhile end it too, kept for the caller to
// act on once the desktop is back.
#pragma once

struct TKeyWait {
    int Signal = 0;          // SIGINT or SIGQUIT arrived (the first of them)
    bool Resized = false;    // the wake fd reported a size change
    bool Continued = false;  // the wake fd reported a continue: the desktop took the terminal
    bool Lost = false;       // the terminal went away
};

// Waits on inFd, which must be in raw mode, and on the wake pipe (wakeRead;
// the handlers write to wakeWrite). A sequence begun and not finished within
// escDelayMs (a control string: longer) is a key.
TKeyWait WaitForKeyPress(int inFd, int wakeRead, int wakeWrite, int escDelayMs);
