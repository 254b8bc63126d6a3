// The command interpreter that runs the command shell and batch files.
#pragma once

#include <string>

// COMSPEC; where it is not set on a system whose interpreter is not a COMSPEC
// one (POSIX), SHELL, else /bin/sh.
std::string CommandInterpreter();
