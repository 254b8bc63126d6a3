// The shell's main routine: records the program's identity, takes the screen
// over, opens the short help file and runs the desktop until the user quits.
#include <cstdio>
#include <memory>
#include <optional>

#include "app/screen.h"
#include "drivers/driver.h"
#include "shell/shell_app.h"
#include "shell/startup.h"
#include "util/program_identity.h"

namespace {
// The one application object, in static storage for the whole run.
std::optional<TShellApp> shellApp;
}  // namespace

int main() {
    InitUtilities();
    InitProgramName();

    std::unique_ptr<TDriver> driver(CreatePlatformDriver());
    std::string error;
    if (!driver->Start(error)) {
        std::fprintf(stderr, "tavrin: %s\n", error.c_str());
        return 1;
    }
    SetDriver(driver.get());

    shellApp.emplace();
    StartShell();
    shellApp->Run();
    shellApp.reset();

    driver->Stop();
    SetDriver(nullptr);
    if (const std::string note = driver->EndNote(); !note.empty()) std::fprintf(stderr, "tavrin: %s\n", note.c_str());
    return 0;
}
