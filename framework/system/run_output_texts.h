// Why a program run's output was not recorded, as the desktop tells it in a
// box (code page 437). Every such text of the platform's services is here,
// each once.
#pragma once

#include <string>

// Memory for the record could not be had.
std::string NotRecordedNoMemory();
// The thread that interprets the output could not be started.
std::string NotRecordedNoThread();
// The program itself was not started from a terminal.
std::string NotRecordedNoTerminal();
// The system gave no pseudo terminal for the run.
std::string NotRecordedNoPseudoTerminal();
// The console's buffer could not be read back.
std::string ConsoleNotReadBack();
