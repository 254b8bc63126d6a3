// Every box text of the shell: the information boxes (description, version
// and copyright notice, free memory, the line count the terminal kept) and the
// boxes of the last output. Code page 437; 13 ends a line, 3 at a line's
// start centres it; each holds at most 255 characters.
#pragma once

#include <string>

#include "system/os_services.h"

std::string AboutText();
// Seven lines, of which the box's six rows show the first six.
std::string CopyrightText();
std::string FreeMemoryText();
// The terminal kept its line count when asked for the other one.
std::string LinesNotSwitchedText();

// No program has handed the console over yet.
std::string NothingRunYetText();
// The terminal does not keep what programs wrote.
std::string OutputNotKeptText();

// The box for a run whose output was not kept: the reason, centred.
std::string NotRecordedText(const std::string& failure);
// Why a run has no output to show: it never started, or nothing recorded it.
std::string NotStartedFailure();
std::string NotRecordedFailure();
// The first line of a run's window when its first lines are gone: the
// history kept only its end, or the console's buffer had lost them.
std::string NotKeptNote();
std::string ConsoleBufferNote();

// "Ausgabe: <what ran>", followed by " (Code <n>)" for a tool that ended with
// an exit code other than 0 (exitCodeShown) or " (Signal <n>)" for one that
// a signal ended.
std::string RunTitle(const std::string& what, const TRunResult& run, bool exitCodeShown = true);
// What ran for the command shell, in its window's title.
std::string ShellRunName();
