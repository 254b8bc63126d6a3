#include "app/suspension.h"

#include <memory>
#include <new>

#include "app/low_memory.h"
#include "app/program.h"
#include "app/screen.h"
#include "system/environment.h"
#include "system/os_services.h"
#include "views/view.h"

namespace {

bool videoSuspended = false;

// A reserve given back to the heap when an allocation fails, so that the
// program can still show its low-memory box.
std::unique_ptr<char[]> safetyPool;
bool safetyPoolGivenUp = false;
constexpr std::size_t kSafetyPoolSize = 64 * 1024;

// operator new calls this when it finds no memory: the first time it gives
// the reserve back and lets the allocation try again; without a reserve the
// allocation fails as usual.
void GiveReserveBack() {
    if (!safetyPool) {
        std::set_new_handler(nullptr);
        return;
    }
    safetyPool.reset();
    safetyPoolGivenUp = true;
}

}  // namespace

void InitMemory() {
    if (!safetyPool) safetyPool.reset(new (std::nothrow) char[kSafetyPoolSize]);
    safetyPoolGivenUp = !safetyPool;
    if (safetyPool) std::set_new_handler(GiveReserveBack);
}

void DoneMemory() {
    std::set_new_handler(nullptr);
    safetyPool.reset();
    safetyPoolGivenUp = false;
}

bool SafetyPoolExhausted() { return safetyPoolGivenUp; }

void InitVideo() {
    if (videoSuspended) {
        CurrentDriver().Resume();
        videoSuspended = false;
    }
    ReadScreenSize();
    CurrentDriver().Invalidate();
    TView::RedrawRequested = true;
}

void DoneVideo() {
    if (!videoSuspended && HasDriver()) {
        CurrentDriver().Suspend();
        videoSuspended = true;
    }
}

TSuspendedFramework::TSuspendedFramework() {
    DoneVideo();
    DoneMemory();
}

TSuspendedFramework::~TSuspendedFramework() {
    InitMemory();
    InitVideo();
    if (Application) Application->ChangeBounds(TRect(0, 0, ScreenWidth, ScreenHeight));
    RefreshMemoryFigure();
}

std::string CommandInterpreter() {
    std::string comspec = EnvValue("COMSPEC");
    if (!comspec.empty() || Os().BatchUsesSwitch()) return comspec;
    std::string shell = EnvValue("SHELL");
    if (!shell.empty()) return shell;
    return "/bin/sh";
}
