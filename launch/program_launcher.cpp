#include "launch/program_launcher.h"

#include <algorithm>

#include "app/screen.h"
#include "app/suspension.h"
#include "dialogs/message_box.h"
#include "launch/command_interpreter.h"
#include "launch/launch_texts.h"
#include "launch/program_search.h"
#include "system/os_services.h"
#include "util/text_routines.h"

TCommandSplit SplitCommandLine(const std::string& commandLine, const std::string& defaultParams) {
    const std::size_t blank = commandLine.find(' ');
    if (blank == std::string::npos || blank == 0) return {commandLine, defaultParams};
    return {commandLine.substr(0, blank), commandLine.substr(blank + 1)};
}

std::string BatchSwitchParams(const std::string& batch, const std::string& params) {
    // With /s the interpreter drops the first and the last quote of what
    // follows /c and runs the rest as it stands: the batch file's path, in
    // quotes of its own, keeps blanks, "&", "|", "^" and brackets as text.
    return "/s /c \"\"" + batch + "\" " + params + "\"";
}

TLaunchPlan PlanLaunch(const std::string& program, const std::string& params) {
    TLaunchPlan plan;
    // Only the file name's own extension counts (a folder "Y.BAT" holds
    // native tools too), and upper case only: a batch file stored as
    // "run.bat" is started directly.
    if (!program.ends_with(".BAT")) {
        plan.Shown = plan.Path = program;
        plan.Params = params;
        return plan;
    }
    const std::string interpreter = CommandInterpreter();
    plan.ViaInterpreter = true;
    if (Os().BatchUsesSwitch()) {
        // An empty interpreter cannot start: the run reports it.
        plan.Shown = interpreter + " /c " + program;
        plan.Path = interpreter;
        plan.Params = BatchSwitchParams(program, params);
        return plan;
    }
    plan.Shown = interpreter + " " + program;
    plan.Argv = {interpreter, program};
    for (auto& piece : SplitAtBlanks(params)) plan.Argv.push_back(std::move(piece));
    return plan;
}

TRunResult ExecProgram(const std::string& path, const std::string& params) { return Os().RunAndWait(path, params); }

namespace {

// The line about the run, on a line of its own below what the program left.
void WriteReport(TDriver& console, const std::string& line) {
    if (line.empty()) return;
    console.ConsoleStartLine();
    console.ConsoleWrite(line + "\r\n");
}

// The prompt at the start of the last line, however much the program wrote;
// a key ends it. Where the console keeps what children wrote, it stays
// there to be shown again.
void WaitAtPrompt(TDriver& console) {
    console.ConsoleGotoRow(std::max(0, console.ConsoleHeight() - 2));
    console.ConsoleWrite("\r\n");
    console.ConsoleWrite(KeyPromptText());
    console.ConsoleWaitKey();
    if (!console.KeepsConsole()) console.ConsoleClear();
}

}  // namespace

std::optional<TRunResult> RunProgram(std::string commandLine, std::string defaultParams) {
    TCommandSplit split = SplitCommandLine(commandLine, defaultParams);
    std::string& program = split.Program;
    if (!FindProgram(program, program)) {
        MessageBox(ProgramNotFoundText(Os().DisplayName(program)), mfError | mfOKButton);
        return std::nullopt;
    }

    TSuspendedFramework suspended;
    const TLaunchPlan plan = PlanLaunch(program, split.Params);
    TDriver& console = CurrentDriver();
    console.ConsoleWrite(ProgramLineText(Os().DisplayName(plan.Shown), split.Params) + "\r\n");
    TRunResult run = plan.Argv.empty() ? ExecProgram(plan.Path, plan.Params) : Os().RunArgvAndWait(plan.Argv);
    console.ConsoleChildEnded();
    // What a batch file's run cannot find is its interpreter (COMSPEC empty
    // or naming no program): the interpreter itself tells of a missing batch
    // file.
    if (plan.ViaInterpreter && run.Error != 0 && run.Failure == TStartError::NotFound)
        run.Failure = TStartError::NoInterpreter;
    WriteReport(console, RunReportLine(run));
    WaitAtPrompt(console);
    return run;
}

void ReportShellEnd(const TRunResult& run) {
    if (run.Error == 0 && run.Signal == 0) return;
    TDriver& console = CurrentDriver();
    console.ConsoleChildEnded();
    TRunResult told = run;
    if (told.Failure == TStartError::NotFound) told.Failure = TStartError::NoInterpreter;
    WriteReport(console, RunReportLine(told));
    WaitAtPrompt(console);
}
