#include "application.h"

#include "screen.h"
#include "system/os_services.h"
#include "system_init.h"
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

namespace {
// The value of an environment variable, its name matched without regard to
// the case of the letters a to z; empty when it is not set.
std::string Environment(const std::string& name) {
    for (const std::string& entry : Os().EnvironmentStrings()) {
        if (entry.size() <= name.size() || entry[name.size()] != '=') continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) same = UpperAscii(entry[i]) == UpperAscii(name[i]);
        if (same) return entry.substr(name.size() + 1);
    }
    return {};
}
}  // namespace

std::string CommandInterpreter() {
    std::string comspec = Environment("COMSPEC");
    if (!comspec.empty()) return comspec;
    // Where COMSPEC is not set (POSIX systems), the user's own shell.
    std::string shell = Environment("SHELL");
    if (!shell.empty()) return shell;
    return "/bin/sh";
}
