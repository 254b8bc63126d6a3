// The line the launcher writes before its prompt when a program could not be
// started or did not end cleanly. Texts are code page 437; a clean run gets
// no line at all.
#pragma once

#include <string>

#include "system/os_services.h"

// The reason a program could not be started, in German: from the kind of
// failure, else "Fehler <code>".
std::string StartFailureReason(TStartError failure, std::uint32_t error);

// "Das Programm konnte nicht gestartet werden: <reason>".
std::string StartFailureLine(TStartError failure, std::uint32_t error);

// How a started program ended, when not cleanly: its exit code (codes with
// the top bit set, the exceptions of Windows, in hexadecimal), or the signal
// that ended it. Empty for a clean end.
std::string ProgramEndLine(const TRunResult& run);

// The line for a run: its start failure or how it ended; empty for a clean run.
std::string RunReportLine(const TRunResult& run);
