// TApplication: a program that takes the screen, keyboard and memory reserve
// over for its lifetime, tiles and cascades the desktop's windows, and can
// suspend itself for a command shell.
#pragma once

#include <string>

#include "app/program.h"
#include "system/os_services.h"

class TApplication : public TProgram {
public:
    TApplication();
    ~TApplication() override;

    void HandleEvent(TEvent& event) override;
    virtual TRect GetTileRect();
    void Tile();
    void Cascade();
    // Suspends the desktop, runs the command interpreter (the program at
    // that path) and comes back.
    void DosShell(const std::string& interpreter);
    virtual void WriteShellMsg();
    // Called with how the command interpreter's run went, while the desktop
    // is still suspended; does nothing here.
    virtual void ShellEnded(const TRunResult& run);
};
