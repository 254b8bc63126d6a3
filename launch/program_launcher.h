// Running a tool from a menu command line: the program is looked up, the
// desktop hands the console over, the program runs in it and is waited for,
// a prompt waits for a key, and the desktop takes the console back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "system/os_services.h"

// A command line's program name and parameter string.
struct TCommandSplit {
    std::string Program;
    std::string Params;
};

// Splits at the first blank: before it the program, after it the parameters
// (further blanks kept). Without a blank, or with the blank first, the whole
// line is the program and defaultParams are the parameters.
TCommandSplit SplitCommandLine(const std::string& commandLine, const std::string& defaultParams);

// How a found program is started.
struct TLaunchPlan {
    std::string Shown;              // the program as the program line shows it
    std::string Path, Params;       // for ExecProgram, when Argv is empty
    std::vector<std::string> Argv;  // a batch file run by a POSIX shell
    bool ViaInterpreter = false;    // a batch file, run by the command interpreter
};

// The interpreter's parameters for a batch file where it takes the /c switch:
// /s /c ""batch" parameters", the safe form, in which no character of the
// path is read as a command separator or redirection.
std::string BatchSwitchParams(const std::string& batch, const std::string& params);

// A program whose path holds ".BAT" runs through the command interpreter
// (COMSPEC): "interpreter /c batch parameters" where the platform's
// interpreter takes that switch; elsewhere the interpreter (COMSPEC, else
// SHELL, else /bin/sh) gets the batch file and each parameter as arguments
// of their own, so that no character of a path becomes shell code.
TLaunchPlan PlanLaunch(const std::string& program, const std::string& params);

// Starts the program in this console and waits for its end. Error is 0 when
// it was started and has ended, else the platform's error code; the rest
// tells how it ended.
TRunResult ExecProgram(const std::string& path, const std::string& params);

// Runs the command line's program as described at the top. A program that
// could not be started, or that ended with an exit code other than 0 or by a
// signal, gets a line saying so before the prompt. Returns how the run went,
// or nothing when no program was found to run.
std::optional<TRunResult> RunProgram(std::string commandLine, std::string defaultParams);

// After the command shell, still suspended: an interpreter that could not be
// started or that a signal ended is told, with the prompt; a shell that ended
// as the user asked (with any exit code) returns at once.
void ReportShellEnd(const TRunResult& run);
