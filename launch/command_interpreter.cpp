/*
 * Picks the first non-empty of COMSPEC, SHELL and /bin/sh, but returns even an empty COMSPEC where
 * BatchUsesSwitch holds.
 */
#include "launch/command_interpreter.h"

#include "system/environment.h"
#include "system/os_services.h"

std::string CommandInterpreter() {
    std::string comspec = EnvValue("COMSPEC");
    if (!comspec.empty() || Os().BatchUsesSwitch()) return comspec;
    std::string shell = EnvValue("SHELL");
    if (!shell.empty()) return shell;
    return "/bin/sh";
}
