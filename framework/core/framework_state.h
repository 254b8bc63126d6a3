// TFrameworkState: the framework's program-wide state in one place: the
// screen's size and mode, the frame the views draw into and the request for a
// new one, the command set, the shadow, and the hooks to the screen driver
// and the OS services. Each layer keeps reading its part through the names it
// always had (ScreenWidth, TView::DrawTarget, TView::CommandSetChanged,
// CurrentDriver(), Os() ...), which refer into this struct; tests put all of
// it back with ResetFrameworkState().
#pragma once

#include <cstdint>

#include "core/command_set.h"
#include "core/geometry.h"

class TDriver;
class TOsServices;
class TScreenBuffer;

// The set a program starts with: all but the window commands, which a window
// enables while it is selected.
TCommandSet InitialCommandSet();

struct TFrameworkState {
    // The screen (app/screen.h).
    int ScreenWidth = 80;
    int ScreenHeight = 25;
    std::uint16_t ScreenMode = 0x0003;  // smCO80
    bool HiResScreen = false;           // the screen can switch line counts
    bool ShowMarkers = false;
    // A child program has had the console at least once since start-up
    // (app/suspension.h); it stays true after the desktop is back.
    bool ConsoleEverHandedOver = false;

    // Drawing (views/view.h).
    TScreenBuffer* DrawTarget = nullptr;  // the frame being composed
    bool RedrawRequested = true;          // a new frame is due before the next wait
    TPoint ShadowSize{2, 1};
    std::uint8_t ShadowAttr = 0x08;

    // The one command set of the program (views/view.h).
    TCommandSet Commands = InitialCommandSet();
    bool CommandSetChanged = false;  // cleared by the idle pass after its broadcast

    // The hooks: the driver showing the screen (app/screen.h) and the OS
    // services installed in place of the platform's (system/os_services.h).
    TDriver* Driver = nullptr;
    TOsServices* Os = nullptr;
};

extern TFrameworkState Framework;

// Puts every field back to its start-up value, hooks included.
void ResetFrameworkState();
