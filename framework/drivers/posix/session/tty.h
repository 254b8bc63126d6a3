// Small wrappers around the POSIX terminal calls the driver makes: raw mode,
// window size, writing everything, draining input, a monotonic clock.
#pragma once

#include <termios.h>

#include <cstdint>
#include <string_view>

#include "core/geometry.h"
#include "system/posix/posix_io.h"

namespace tty {

// The raw mode of the desktop derived from the start-up settings: no echo, no
// line editing, no signals from keys (Ctrl-C, Ctrl-Z arrive as keys), no
// flow control, no output processing, 8-bit bytes, reads return at once, and
// TOSTOP: a process left behind by a tool that writes to the terminal is
// stopped (or, orphaned, refused) as a shell's background job is, instead of
// scrolling the desktop.
termios RawMode(const termios& cooked);

// Writes all bytes, waiting where the terminal is slow. False when the
// terminal is gone.
using posix_io::WriteAll;

// The window size in cells, cut to the bounds of drivers/screen_limits.h;
// false when the terminal does not say or says zero.
bool WindowSize(int fd, TPoint& size);

// Reads and drops input until none has arrived for quietMs or maxMs have
// passed, then discards what the kernel still holds.
void DrainInput(int fd, int quietMs, int maxMs);

// Reads and drops what is waiting now, without waiting.
void DiscardWaitingInput(int fd);

// Milliseconds of a clock that never goes back.
using posix_io::MonotonicMs;

}  // namespace tty
