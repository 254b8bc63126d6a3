// Keeps the terminal recoverable however the process ends or stops. Holds a
// prepared copy of everything needed to hand the terminal back (start-up
// termios, the bytes that leave the desktop) and to take it over again, and
// installs the signal handlers that use it. The handlers make only
// async-signal-safe calls (write, tcsetattr, sigaction, raise, _exit), with
// SIGTTOU blocked, so that a terminal another process group has is handed
// back without the program being stopped.
//
//   SIGTERM, SIGHUP              hand back (or, while a child program had
//                                the terminal, hang up the tool that has
//                                its foreground, reset what it left set and
//                                put the start-up termios back), end quietly
//                                with status 0
//   SIGINT, SIGQUIT              hand back, end by the signal (ignored while
//                                a child program has the terminal)
//   every other signal whose     as SIGTERM, then end by the signal as the
//   default ends the process     default action would: crashes (SIGSEGV,
//   (ending_signals.h)           SIGBUS, SIGFPE, SIGILL, SIGABRT, ...), and
//                                whatever comes from outside (SIGPIPE, the
//                                user and real-time signals, SIGIO, timers,
//                                CPU and file-size limits)
//   SIGTSTP                      hand back, stop
//   SIGCONT                      take over again, report 'C' on the wake fd
//   SIGWINCH                     report 'W' on the wake fd
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <string_view>

// Records how to hand back and take over the terminal and, with
// installHandlers, installs the handlers above (the previous ones are kept
// for DisarmTerminalRescue). Bytes longer than the prepared buffers are cut.
void ArmTerminalRescue(int inFd, int outFd, const termios& cooked, const termios& raw, std::string_view handBack,
                       std::string_view takeOver, int wakeFd, bool installHandlers);
// New bytes for handing back and taking over (after a change of line count).
void UpdateTerminalRescueBytes(std::string_view handBack, std::string_view takeOver);
// Tells whether the desktop holds the terminal (false while suspended for a
// child program: then nothing is restored, SIGINT and SIGQUIT are ignored,
// and SIGCONT takes nothing over).
void SetTerminalTaken(bool taken);
// The hand-back at the end begins: from now on a stop (SIGTSTP, SIGTTIN,
// SIGTTOU) waits until DisarmTerminalRescue, and a continue takes nothing
// over, so that the terminal stays handed back whatever comes meanwhile.
// Tells whether the desktop still holds the terminal: after a stop that
// handed it back (and no continue in the foreground since) it is the shell's.
bool BeginFinalHandBack();
// Puts the previous signal handlers (and, after BeginFinalHandBack, the
// signal mask) back and forgets the terminal.
void DisarmTerminalRescue();

// Hands the terminal back if the desktop holds it: the hand-back bytes, then
// the start-up termios. Async-signal-safe; also registered with atexit.
void TerminalEmergencyRestore();

// The terminal is gone (hang-up seen on reading or writing): ends the
// process with status 0, as SIGHUP does.
[[noreturn]] void EndForLostTerminal();
