#include "shell/startup.h"

#include "app/screen.h"
#include "shell/shell_commands.h"
#include "util/program_identity.h"
#include "viewer/view_file.h"
#include "views/view.h"

void InitProgramName() {
    ProgName = "Tavrin";
    ProgName += "/Win32";
}

void StartShell() {
    // Nothing enables it again: without a second line count the command is
    // gone for the whole run.
    if (!HiResScreen) TView::DisableCommands(TCommandSet{cmVideoMode});
    ViewFile(kHelpFileName);
}
