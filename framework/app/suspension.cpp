#include "app/suspension.h"

#include "app/screen.h"
#include "core/framework_state.h"
#include "memory/low_memory.h"
#include "memory/memory_reserve.h"
#include "views/view.h"

namespace {

bool videoSuspended = false;

// The driver reports the screen taken back as changed (TDriver::Resume).
void ResumeVideo() {
    if (videoSuspended) {
        CurrentDriver().Resume();
        videoSuspended = false;
    }
}

}  // namespace

void InitVideo() {
    ResumeVideo();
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

bool ConsoleEverHandedOver() { return Framework.ConsoleEverHandedOver; }

TSuspendedFramework::TSuspendedFramework() {
    Framework.ConsoleEverHandedOver = true;
    DoneVideo();
    DoneMemory();
}

TSuspendedFramework::~TSuspendedFramework() {
    InitMemory();
    // No redraw is asked for here: the screen's change, which the driver
    // reports on taking the screen back, is the one request, and the
    // program's next pass fits the application to the screen and draws it.
    ResumeVideo();
    RefreshMemoryFigure();
}
