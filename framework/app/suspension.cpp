#include "app/suspension.h"

#include "app/program.h"
#include "app/screen.h"
#include "core/framework_state.h"
#include "memory/low_memory.h"
#include "memory/memory_reserve.h"
#include "views/view.h"

namespace {

bool videoSuspended = false;

}  // namespace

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

bool ConsoleWasHandedOver() { return Framework.ConsoleHandedOver; }

TSuspendedFramework::TSuspendedFramework() {
    Framework.ConsoleHandedOver = true;
    DoneVideo();
    DoneMemory();
}

TSuspendedFramework::~TSuspendedFramework() {
    InitMemory();
    InitVideo();
    if (Application) Application->ChangeBounds(TRect(0, 0, ScreenWidth, ScreenHeight));
    RefreshMemoryFigure();
}
