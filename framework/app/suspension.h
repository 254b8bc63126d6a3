// Taking the console and the memory reserve (memory/memory_reserve.h) over,
// and handing them back. The application's constructor takes them over and
// its destructor gives the memory reserve back (the screen goes back with
// the driver's Stop); TSuspendedFramework hands both over to a child
// program (the command shell, a tool) for as long as it lives.
//
// Keyboard, mouse and the console's guards (what other frameworks call the
// event and system-error handlers) belong to the driver: they go and come
// with the screen.
#pragma once

#include <string>

void InitVideo();  // takes the screen over in the current mode
void DoneVideo();  // hands it back: start-up line count, cleared

// The framework suspended for a child program: the constructor hands the
// screen, input and memory reserve back (DoneVideo, DoneMemory), the
// destructor takes them over again (InitMemory, the driver's Resume) and
// makes the next memory question ask the system again. The screen, which may
// have changed size meanwhile, is redrawn once on the program's next pass:
// the driver reports it changed, and TProgram fits the application to it.
class TSuspendedFramework {
public:
    TSuspendedFramework();
    ~TSuspendedFramework();
    TSuspendedFramework(const TSuspendedFramework&) = delete;
    TSuspendedFramework& operator=(const TSuspendedFramework&) = delete;
};

// True once a child program (a tool, the command shell) has had the console
// handed over: from then on the console holds what the last one left.
bool ConsoleEverHandedOver();
