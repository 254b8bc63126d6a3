// TShellApp: the shell's application object. It builds the menu bar and the
// status line, puts the clock at the right end of the top row, keeps the
// window commands enabled exactly while a file window is open, and carries
// out the shell's own commands. It keeps the history of runs that Alt-O shows.
#pragma once

#include <cstdint>

#include "app/application.h"
#include "core/command_set.h"
#include "shell/run_history.h"

class TTimeView;

class TShellApp : public TApplication {
public:
    TShellApp();

    void HandleEvent(TEvent& event) override;
    void Idle() override;
    void OutOfMemory() override;
    void InitMenuBar() override;
    void InitStatusLine() override;
    // The command shell's start failure, or the signal that ended it, told
    // before the desktop comes back.
    void ShellEnded(const TRunResult& run) override;
    // Switches the screen between its normal and its high line count, then
    // cascades the windows over the desktop.
    virtual void ToggleVideoMode();

    std::uint32_t NewMode = 0;   // the mode the last toggle asked for
    TTimeView* Clock = nullptr;  // owned by the application group
    // The runs of tools and of the command shell, for Alt-O.
    TRunHistory Runs;
};

// The commands the idle pass enables while a tileable window is open.
extern const TCommandSet TileCommands;
