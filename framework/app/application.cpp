#include "app/application.h"

#include "app/screen.h"
#include "app/suspension.h"
#include "memory/memory_reserve.h"
#include "system/os_services.h"
#include "views/desktop.h"

TApplication::TApplication() {
    InitMemory();
    InitVideo();
}

// The screen stays taken: the driver's Stop hands it back at the very end,
// as the user had it when no program ran (suspending here would clear it).
TApplication::~TApplication() {
    DestroyViews();
    DoneMemory();
}

void TApplication::HandleEvent(TEvent& event) {
    TProgram::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
    case cmTile: Tile(); break;
    case cmCascade: Cascade(); break;
    default: return;
    }
    ClearEvent(event);
}

TRect TApplication::GetTileRect() { return Desktop ? Desktop->GetExtent() : TRect(); }

void TApplication::Tile() {
    if (Desktop) Desktop->Tile(GetTileRect());
}

void TApplication::Cascade() {
    if (Desktop) Desktop->Cascade(GetTileRect());
}

void TApplication::DosShell(const std::string& interpreter) {
    // The end of the suspension asks for the whole screen again.
    TSuspendedFramework suspended;
    WriteShellMsg();
    ShellEnded(Os().RunAndWait(interpreter, ""));
}

void TApplication::ShellEnded(const TRunResult&) {}

void TApplication::WriteShellMsg() {
    CurrentDriver().ConsoleWrite("\r\nType " + Os().ShellExitCommand() + " to return...\r\n");
}
