// A child program run as a job of its own, the way a job-control shell runs
// one: in a process group of its own that owns the terminal while it runs
// (where the terminal is ours to give), so that keys, hang-ups and signals
// passed on reach the whole tool and nothing of it is left reading the
// terminal once the shell has ended. Owns the child's process id and the
// wake pipe that its wait listens to.
#pragma once

#include <sys/types.h>

#include <cstddef>

#include <string>
#include <vector>

namespace posix_job {

// How long a tool has to end after a signal or a hang-up was passed on.
constexpr int kGraceMs = 500;

// Runs argv[0] (a path) with argv and waits for it. While it runs, SIGTERM
// and SIGHUP are passed on to its process group, and a terminal that goes
// away hangs the group up (SIGHUP, SIGCONT); in both cases the wait ends
// kGraceMs later at the latest, and a signal received is raised again once
// the terminal is ours again. A tool stopped from the keyboard stops the
// shell too; both go on together. A file without a "#!" line that the system
// refuses to run (ENOEXEC) is run by /bin/sh, as shells do, unless it looks
// like a binary of a foreign format. Returns 0, or the error that kept the
// program from starting; waitStatus gets the child's wait status, or -1 when
// it is not known (the child was left running, or reaped elsewhere).
int RunAndWait(const std::vector<std::string>& argv, int& waitStatus);

// The first bytes of a file, as much as tells a script from a binary.
std::string FileStart(const std::string& path);

// A pipe whose reading end a poll waits on and whose writing end signal
// handlers write a byte to; both ends non-blocking and closed on exec.
class TWakePipe {
public:
    TWakePipe();
    ~TWakePipe();
    TWakePipe(const TWakePipe&) = delete;
    TWakePipe& operator=(const TWakePipe&) = delete;
    int ReadEnd() const { return fds_[0]; }
    int WriteEnd() const { return fds_[1]; }
    // The bytes written since the last call (each tells why it woke).
    std::string Drain() const;

private:
    int fds_[2] = {-1, -1};
};

// A program file that the system refused to run (ENOEXEC) is text for a shell
// when its first line holds no NUL byte (the test shells make).
bool LooksLikeShellScript(const char* start, std::size_t size);

}  // namespace posix_job
