#include "launch/program_launcher.h"

#include <algorithm>

#include "app/screen.h"
#include "app/suspension.h"
#include "core/codepage437.h"
#include "dialogs/message_box.h"
#include "dialogs/message_text.h"
#include "launch/program_search.h"
#include "system/os_services.h"
#include "util/program_identity.h"
#include "util/text_routines.h"

namespace {

// A message text is a short string: at most 255 characters.
constexpr std::size_t kMessageLength = 255;

}  // namespace

TCommandSplit SplitCommandLine(const std::string& commandLine, const std::string& defaultParams) {
    const std::size_t blank = commandLine.find(' ');
    if (blank == std::string::npos || blank == 0) return {commandLine, defaultParams};
    return {commandLine.substr(0, blank), commandLine.substr(blank + 1)};
}

std::string ProgramNotFoundText(const std::string& name) {
    const std::string text = MessageText({"", CentredLine("Achtung:"), "",
                                          CentredLine("Programm " + UpStrGerman(name) + " existiert nicht!"),
                                          CentredLine("Bitte Pfadeinstellung kontrollieren!")});
    return text.substr(0, kMessageLength);
}

std::string BatchSwitchParams(const std::string& batch, const std::string& params) {
    // With /s the interpreter drops the first and the last quote of what
    // follows /c and runs the rest as it stands: the batch file's path, in
    // quotes of its own, keeps blanks, "&", "|", "^" and brackets as text.
    return "/s /c \"\"" + batch + "\" " + params + "\"";
}

TLaunchPlan PlanLaunch(const std::string& program, const std::string& params) {
    TLaunchPlan plan;
    // Upper case only: a batch file stored as "run.bat" is started directly.
    if (program.find(".BAT") == std::string::npos) {
        plan.Shown = plan.Path = program;
        plan.Params = params;
        return plan;
    }
    const std::string interpreter = CommandInterpreter();
    if (Os().BatchUsesSwitch()) {
        // An empty interpreter cannot start; the error is not shown.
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

std::uint32_t ExecProgram(const std::string& path, const std::string& params) { return Os().Execute(path, params); }

void RunProgram(std::string commandLine, std::string defaultParams) {
    TCommandSplit split = SplitCommandLine(commandLine, defaultParams);
    std::string& program = split.Program;
    if (!FindProgram(program, program)) {
        MessageBox(ProgramNotFoundText(Os().DisplayName(program)), mfError | mfOKButton);
        return;
    }

    TSuspendedFramework suspended;
    const TLaunchPlan plan = PlanLaunch(program, split.Params);
    TDriver& console = CurrentDriver();
    console.ConsoleWrite("Programm: " + Os().DisplayName(plan.Shown) + " Parameter: " + split.Params + "\r\n");
    // A program that cannot be started is not reported: the prompt follows
    // as after a run.
    if (plan.Argv.empty()) {
        ExecProgram(plan.Path, plan.Params);
    } else {
        Os().ExecuteArgv(plan.Argv);
    }

    // The prompt goes to the start of the last line, however much the
    // program wrote.
    console.ConsoleGotoRow(std::max(0, console.ConsoleHeight() - 2));
    console.ConsoleWrite("\r\n");
    console.ConsoleWrite(">> " + ProgName.Str() + " >>  Bitte eine Taste drücken ..."_oem);
    console.ConsoleWaitKey();
    console.ConsoleClear();
}
