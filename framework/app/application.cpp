#include "app/application.h"

#include "app/screen.h"
#include "app/system_init.h"
#include "system/environment.h"
#include "system/os_services.h"
#include "views/desktop.h"

TApplication::TApplication() {
    InitMemory();
    InitVideo();
    InitEvents();
    InitSysError();
    InitHistory();
}

TApplication::~TApplication() {
    DestroyViews();
    DoneHistory();
    DoneSysError();
    DoneEvents();
    DoneVideo();
    DoneMemory();
}

void TApplication::HandleEvent(TEvent& event) {
    TProgram::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
    case cmTile: Tile(); break;
    case cmCascade: Cascade(); break;
    case cmDosShell: DosShell(); break;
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

void TApplication::Suspend() {
    DoneSysError();
    DoneEvents();
    DoneVideo();
    DoneMemory();
}

void TApplication::Resume() {
    InitMemory();
    InitVideo();
    InitEvents();
    InitSysError();
    // The screen may have changed size meanwhile.
    ChangeBounds(TRect(0, 0, ScreenWidth, ScreenHeight));
}

void TApplication::DosShell() {
    Suspend();
    WriteShellMsg();
    Os().Execute(CommandInterpreter(), "");
    Resume();
    Redraw();
}

void TApplication::WriteShellMsg() { CurrentDriver().ConsoleWrite("\r\nType EXIT to return...\r\n"); }

std::string CommandInterpreter() {
    std::string comspec = EnvValue("COMSPEC");
    if (!comspec.empty()) return comspec;
    // Where COMSPEC is not set (POSIX systems), the user's own shell.
    std::string shell = EnvValue("SHELL");
    if (!shell.empty()) return shell;
    return "/bin/sh";
}
