#include "shell/shell_app.h"

#include <optional>
#include <string>

#include "app/screen.h"
#include "launch/command_interpreter.h"
#include "launch/program_launcher.h"
#include "menus/menu_bar.h"
#include "menus/status_line.h"
#include "shell/chosen_item.h"
#include "shell/clock/time_view.h"
#include "shell/info_boxes.h"
#include "shell/last_output.h"
#include "shell/menu_table.h"
#include "shell/run_output.h"
#include "shell/shell_commands.h"
#include "shell/shell_texts.h"
#include "viewer/low_memory_box.h"
#include "viewer/view_file.h"
#include "views/desktop.h"

const TCommandSet TileCommands{cmZoom, cmResize, cmTile, cmCascade};

TShellApp::TShellApp() {
    InitViews();
    TRect r = GetExtent();
    r.A.X = r.B.X - kClockWidth;
    r.B.Y = r.A.Y + 1;
    Clock = new TTimeView(r);
    // A terminal can change its width at any time: the clock places itself
    // on the nine right-most columns after every change.
    Insert(Clock);
}

void TShellApp::InitStatusLine() {
    TRect r = GetExtent();
    r.A.Y = r.B.Y - 1;
    StatusLine = NewShellStatusLine(r).release();  // inserted into the application, which owns it
}

void TShellApp::InitMenuBar() {
    TRect r = GetExtent();
    r.B.Y = r.A.Y + 1;
    MenuBar = NewShellMenuBar(r).release();
}

void TShellApp::Idle() {
    TApplication::Idle();
    Clock->Update();
    bool tileable = Desktop && Desktop->FirstThat([](TView* p) { return (p->Options & ofTileable) != 0; });
    if (tileable) EnableCommands(TileCommands);
    else DisableCommands(TileCommands);
}

void TShellApp::OutOfMemory() { ShowLowMemory(); }

void TShellApp::ToggleVideoMode() {
    if (HiResScreen) {
        // More than 25 lines (50, or the most a small display gave when 50
        // was asked) go back to 25; 25 or fewer ask for 50 again.
        const int heightBefore = ScreenHeight;
        const int shadowBefore = ShadowSize.X;
        NewMode = ScreenHeight > 25 ? ScreenMode & ~smFont8x8 : ScreenMode | smFont8x8;
        ShadowSize.X = (NewMode & smFont8x8) ? 1 : 2;
        SetScreenMode(std::uint16_t(NewMode));
        if (ScreenHeight == heightBefore) {
            // The terminal kept its size (an xterm that takes no size
            // requests): the desktop stays as it was.
            ShadowSize.X = shadowBefore;
            ShowLinesNotSwitched();
            return;
        }
    }
    if (Desktop) Desktop->Cascade(Desktop->GetExtent());
}

void TShellApp::ShellEnded(const TRunResult& run) {
    // The exit code a shell ends with is its last command's, not a fault of
    // the shell's: only a signal shows in the title.
    Runs.Add(RunTitle(ShellRunName(), run, false), run);
    ReportShellEnd(run);
}

void TShellApp::HandleEvent(TEvent& event) {
    TApplication::HandleEvent(event);
    if (event.What == evKeyDown && event.KeyDown.KeyCode == kbCtrlO) {
        ShowLastOutput();
        ClearEvent(event);
        return;
    }
    if (event.What == evKeyDown && event.KeyDown.KeyCode == kbAltO) {
        ShowRunOutput(Runs);
        ClearEvent(event);
        return;
    }
    if (event.What != evCommand) return;
    std::string param;
    switch (event.Message.Command) {
    case cmAbout: ShowAbout(); break;
    case cmMemory: ShowFreeMemory(); break;
    case cmCopyright: ShowCopyright(); break;
    case cmVideoMode: ToggleVideoMode(); break;
    case cmShell: DosShell(CommandInterpreter()); break;
    case cmViewFile:
        // A broken path to the chosen item leaves nothing to show.
        if (ChosenItemParam(param)) ViewFile(param);
        break;
    case cmRunProgram:
        // Where a tool ran, the end of its suspension asks for the whole screen.
        if (ChosenItemParam(param))
            if (const std::optional<TRunResult> run = RunProgram(param, "")) Runs.Add(RunTitle(param, *run), *run);
        break;
    default: return;
    }
    ClearEvent(event);
}
