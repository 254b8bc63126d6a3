#include "app/system_init.h"

#include <memory>

#include "app/screen.h"
#include "views/view.h"

namespace {
bool videoSuspended = false;
// A reserve given back to the heap when memory runs out, so that the program
// can still show its low-memory box.
std::unique_ptr<char[]> safetyPool;
constexpr std::size_t kSafetyPoolSize = 64 * 1024;
}  // namespace

void InitMemory() {
    if (!safetyPool) safetyPool.reset(new (std::nothrow) char[kSafetyPoolSize]);
}
void DoneMemory() { safetyPool.reset(); }
bool SafetyPoolExhausted() { return !safetyPool; }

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

// Keyboard, mouse and the console guards are the driver's, taken over and
// handed back together with the screen.
void InitEvents() {}
void DoneEvents() {}
void InitSysError() {}
void DoneSysError() {}
void InitHistory() {}
void DoneHistory() {}
void ShowMouse() {}
void HideMouse() {}
