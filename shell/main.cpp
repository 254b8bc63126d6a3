// The shell's main routine: records the program's identity, takes the screen
// over, opens the short help file and runs the desktop until the user quits.
#include <cstdio>
#include <memory>
#include <optional>

#include "app/screen.h"
#include "drivers/driver.h"
#include "shell/shell_app.h"
#include "shell/shell_commands.h"
#include "util/program_identity.h"
#include "viewer/view_file.h"

namespace {
// The one application object, in static storage for the whole run.
std::optional<TShellApp> shellApp;
}  // namespace

int main() {
    InitUtilities();
    ProgName = "Tavrin";
    ProgName += "/Win32";

    std::unique_ptr<TDriver> driver(CreatePlatformDriver());
    std::string error;
    if (!driver->Start(error)) {
        std::fprintf(stderr, "tavrin: %s\n", error.c_str());
        return 1;
    }
    SetDriver(driver.get());

    shellApp.emplace();
    if (!HiResScreen) TView::DisableCommands(TCommandSet{cmVideoMode});
    ViewFile("tavrin.txt");
    shellApp->Run();
    shellApp.reset();

    driver->Stop();
    SetDriver(nullptr);
    return 0;
}
