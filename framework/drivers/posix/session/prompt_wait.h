// The wait for a key press at the plain console (the prompt after a tool, and
// the view of the last output): the terminal's answers that arrive meanwhile
// are read and dropped (terminal_answers.h), keys typed ahead end it at once,
// and SIGINT or SIGQUIT sent meanwhile end it too, kept for the caller to
// act on once the desktop is back. After a tool, the caller has asked the
// terminal for its device attributes: the wait then also lasts until that
// answer has come, so that a late answer to the tool's last question (a
// cursor report reads like F3) is dropped here instead of reaching the
// desktop as a key.
#pragma once

struct TKeyWait {
    int Signal = 0;          // SIGINT or SIGQUIT arrived (the first of them)
    bool Resized = false;    // the wake fd reported a size change
    bool Continued = false;  // the wake fd reported a continue: the desktop took the terminal
    bool Lost = false;       // the terminal went away
};

// Waits on inFd, which must be in raw mode, and on the wake pipe (wakeRead;
// the handlers write to wakeWrite). A sequence begun and not finished within
// escDelayMs (a control string: longer) is a key. With fenceMs above 0 the
// device attributes were asked: after the key the wait goes on until their
// answer, for at most fenceMs from the key (a terminal that never answers
// must not hold the desktop back), dropping whatever comes.
TKeyWait WaitForKeyPress(int inFd, int wakeRead, int wakeWrite, int escDelayMs, int fenceMs = 0);
