// A child program run on a pseudo terminal of the program's own, so that
// what it prints can be recorded as the user saw it. The pseudo terminal is
// the tool's controlling terminal, with the user's terminal modes and size
// at the start (resizes passed on at once); the user's terminal stays raw
// and the bytes are relayed both ways as they come, so that keys, the
// terminal's answers to the tool's questions and the tool's output pass
// unchanged. Ctrl-C, Ctrl-\ and Ctrl-Z reach the tool's job alone through
// the pseudo terminal's line discipline; a tool stopped from the keyboard
// stops this program too, and both go on together.
//
// The tool runs below a small session leader of its own (a forked copy of
// this process that only waits): the tool's process group then has a parent
// in its session, so that its job-control stops take effect (a group whose
// parents are all outside its session is never stopped by Ctrl-Z).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "system/os_services.h"

namespace posix_job {

// How the run went, as RunAndWait tells it, and what it printed.
struct TPtyRun {
    bool Started = false;  // false: no pseudo terminal to be had; nothing ran
    std::string Failure;   // then why (code page 437)
    int Error = 0;         // the error that kept the program from starting
    int WaitStatus = -1;   // -1: not known (the tool was left running)
    std::shared_ptr<const TRunOutput> Output;
};

// Runs argv[0] (a path) with argv on a pseudo terminal and waits for it,
// as RunAndWait does: SIGTERM and SIGHUP are passed on to the tool's job
// (and the wait ends kGraceMs later at the latest, the signal raised again
// once the user's terminal is back in its modes), a terminal that goes away
// hangs the tool up, and the ENOEXEC rule for scripts holds. Does nothing
// and says why when standard input and output are not this program's
// terminal or no pseudo terminal or recording can be had.
TPtyRun RunOnPty(const std::vector<std::string>& argv);

}  // namespace posix_job
