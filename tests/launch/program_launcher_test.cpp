/*
 * Tests how a command line is split and planned, then runs programs against a recording system
 * layer and a headless console. The fixture puts both in place; a test states which files exist
 * and how the run ends, calls RunProgram and compares the recorded start and the console's text.
 * That text is a running log in which markers such as <ended>, <row 23> and <key> stand between
 * the written words, so the order of the steps is checked as well. Tests with several runs compare
 * only what was added since the last clear.
 */
#include "launch/program_launcher.h"

#include <gtest/gtest.h>

#include "app/screen.h"
#include "app/suspension.h"
#include "drivers/headless/headless_driver.h"
#include "support/recording_os.h"
#include "util/program_identity.h"

namespace {

// Only the one blank at the split is dropped: "DROCKAN.COM  /p" keeps " /p" as its parameters. A
// blank at the very start does not split, so " LEADING.EXE x" stays whole and takes the defaults.
// A blank at the end does split, so "TRAILING.EXE " has empty parameters and the defaults are not
// used.
TEST(SplitCommandLine, SplitsAtTheFirstBlank) {
    const struct {
        std::string line, defaults, program, params;
    } cases[] = {
        {"KALMOOR.EXE C:", "", "KALMOOR.EXE", "C:"},
        {"KALMOOR.EXE", "", "KALMOOR.EXE", ""},
        {"KALMOOR.EXE", "/auto", "KALMOOR.EXE", "/auto"},
        {"TOOLS\\DROCKAN.COM  /p", "", "TOOLS\\DROCKAN.COM", " /p"},
        {" LEADING.EXE x", "/d", " LEADING.EXE x", "/d"},
        {"TRAILING.EXE ", "/d", "TRAILING.EXE", ""},
        {"", "/d", "", "/d"},
    };
    for (const auto& c : cases) {
        const TCommandSplit split = SplitCommandLine(c.line, c.defaults);
        EXPECT_EQ(split.Program, c.program) << c.line;
        EXPECT_EQ(split.Params, c.params) << c.line;
    }
}

// Gives each test a started 80 by 25 console, a recording system layer and a fixed program path,
// below which relative program names are found.
class Launcher : public ::testing::Test {
protected:
    void SetUp() override {
        ProgPath = "C:\\SHELL\\TAVRIN.EXE";
        ProgName = "Tavrin";
        ProgName += "/Win32";
        std::string error;
        driver.Start(error);
        // The driver is started and set before InitVideo, and TearDown undoes the two in reverse,
        // so the video layer has its driver for as long as it is up.
        SetDriver(&driver);
        InitVideo();  // the screen as a running application holds it
    }
    void TearDown() override {
        DoneVideo();
        SetDriver(nullptr);
    }

    // Declared before the object that installs it, so it is destroyed after that object.
    TRecordingOs os;
    TInstalledOs installed{os};
    THeadlessDriver driver{80, 25};
};

// With the switch, a path ending in ".BAT" is wrapped as /s /c ""file" params"; the outer quotes
// are there even without parameters, which leaves a blank before the last one. Without the switch
// the plan is an argument list instead: "/t/my dir/GO.BAT" stays one argument, while " x  y" is
// split at its blanks into x and y. The ending is compared by letter case, so "run.bat" is started
// directly.
TEST_F(Launcher, PlansBatchFilesForThePlatformsInterpreter) {
    const struct {
        bool usesSwitch;
        // With no COMSPEC and the switch on, the interpreter's path stays empty and the shown text
        // begins with the blank before /c.
        std::vector<std::string> env;
        std::string program, params;
        std::string shown, path, runParams, argv;  // argv joined with '|'
    } cases[] = {
        {true, {}, "C:\\T\\KALMOOR.EXE", "C:", "C:\\T\\KALMOOR.EXE", "C:\\T\\KALMOOR.EXE", "C:", ""},
        {true,
         {"ComSpec=C:\\CMD.EXE"},
         "C:\\T\\GO.BAT",
         "a  b",
         "C:\\CMD.EXE /c C:\\T\\GO.BAT",
         "C:\\CMD.EXE",
         "/s /c \"\"C:\\T\\GO.BAT\" a  b\"",
         ""},
        {true, {}, "C:\\T\\GO.BAT", "", " /c C:\\T\\GO.BAT", "", "/s /c \"\"C:\\T\\GO.BAT\" \"", ""},
        {true,
         {"COMSPEC=C:\\CMD.EXE"},
         "C:\\a b\\a&set&x (1)^|.BAT",
         "/p",
         "C:\\CMD.EXE /c C:\\a b\\a&set&x (1)^|.BAT",
         "C:\\CMD.EXE",
         "/s /c \"\"C:\\a b\\a&set&x (1)^|.BAT\" /p\"",
         ""},
        // A folder's ".BAT" is no batch file: its tools run directly.
        {true, {"COMSPEC=C:\\CMD.EXE"}, "C:\\X.BAT\\RUN.EXE", "", "C:\\X.BAT\\RUN.EXE", "C:\\X.BAT\\RUN.EXE", "", ""},
        {true, {"COMSPEC=C:\\CMD.EXE"}, "C:\\X.BAT.EXE", "", "C:\\X.BAT.EXE", "C:\\X.BAT.EXE", "", ""},
        {true,
         {"COMSPEC=C:\\CMD.EXE"},
         "C:\\Y.BAT\\GO.BAT",
         "",
         "C:\\CMD.EXE /c C:\\Y.BAT\\GO.BAT",
         "C:\\CMD.EXE",
         "/s /c \"\"C:\\Y.BAT\\GO.BAT\" \"",
         ""},
        {false, {"SHELL=/bin/bash"}, "/t/Y.BAT/kalmoor", "-auto", "/t/Y.BAT/kalmoor", "/t/Y.BAT/kalmoor", "-auto", ""},
        {true, {"COMSPEC=C:\\CMD.EXE"}, "C:\\T\\run.bat", "", "C:\\T\\run.bat", "C:\\T\\run.bat", "", ""},
        {false,
         {"COMSPEC=/bin/dash", "SHELL=/bin/bash"},
         "/t/my dir/GO.BAT",
         " x  y",
         "/bin/dash /t/my dir/GO.BAT",
         "",
         "",
         "/bin/dash|/t/my dir/GO.BAT|x|y"},
        {false, {"SHELL=/bin/bash"}, "/t/GO.BAT", "", "/bin/bash /t/GO.BAT", "", "", "/bin/bash|/t/GO.BAT"},
        {false, {}, "/t/$(x);GO.BAT", "", "/bin/sh /t/$(x);GO.BAT", "", "", "/bin/sh|/t/$(x);GO.BAT"},
    };
    for (const auto& c : cases) {
        os.UsesSwitch = c.usesSwitch;
        os.Env = c.env;
        const TLaunchPlan plan = PlanLaunch(c.program, c.params);
        std::string argv;
        for (const auto& a : plan.Argv) argv += (argv.empty() ? "" : "|") + a;
        EXPECT_EQ(plan.Shown, c.shown) << c.program;
        EXPECT_EQ(argv, c.argv) << c.program;
        // Path and Params count only for a plan without an argument list; the rows that expect a
        // list leave both empty and they are not compared.
        if (plan.Argv.empty()) {
            EXPECT_EQ(plan.Path, c.path) << c.program;
            EXPECT_EQ(plan.Params, c.runParams) << c.program;
        }
    }
}

// Row 23 is the console's 25 lines less two. The literal is split after \x81 because the c of
// "cken" is a hexadecimal digit and would otherwise be read as part of the escape.
const std::string kPrompt =
    "<row 23>\r\n>> Tavrin/Win32 >>  Bitte eine Taste dr\x81"
    "cken ...<key>";

TEST_F(Launcher, RunsTheFoundProgramBetweenProgramLineAndPrompt) {
    // Pairs the path that is looked up with the stored name of the file; the run and the program
    // line below show the stored capitals.
    os.Existing = {{"C:\\SHELL\\TOOLS\\drockan.com", "DROCKAN.COM"}};
    // Queued beforehand, because the prompt is shown and answered inside RunProgram.
    driver.PushKey(kbEnter);
    RunProgram("TOOLS\\drockan.com  /p", "");
    EXPECT_EQ(os.Runs, std::vector<std::string>{"C:\\SHELL\\TOOLS\\DROCKAN.COM < /p>"});
    // A clean run: nothing between the program line and the prompt but the
    // console told that the program ended (before anything is written), and
    // the console keeps the output (no clear after the key).
    EXPECT_EQ(driver.ConsoleText(), "Programm: C:\\SHELL\\TOOLS\\DROCKAN.COM Parameter:  /p\r\n<ended>" + kPrompt);
    // One suspension for the whole run, program and prompt together, and it is over when
    // RunProgram returns.
    EXPECT_EQ(driver.SuspendCount(), 1);
    EXPECT_FALSE(driver.Suspended());
}

TEST_F(Launcher, AToolInAFolderNamedLikeABatchFileRunsDirectly) {
    os.Existing = {{"C:\\Y.BAT\\KALMOOR.EXE", "KALMOOR.EXE"}};
    // An interpreter is available, so a direct start shows that the folder's ending was not taken
    // for the file's.
    os.Env = {"COMSPEC=C:\\CMD.EXE"};
    driver.PushKey(kbEnter);
    RunProgram("C:\\Y.BAT\\KALMOOR.EXE", "-auto");
    EXPECT_EQ(os.Runs, std::vector<std::string>{"C:\\Y.BAT\\KALMOOR.EXE <-auto>"});
}

// The prompt belongs on the console's last line as the program left it: a
// program that made the console taller (mode con) or shorter.
TEST_F(Launcher, ThePromptIsOnTheLastLineOfTheConsoleAsTheProgramLeftIt) {
    // Changes the console's height inside the run itself, after the program line is written and
    // before the prompt is placed. A height read before the start would put the prompt on the
    // wrong row.
    struct TResizingOs : TRecordingOs {
        THeadlessDriver* Console = nullptr;
        int Lines = 25;
        TRunResult RunAndWait(const std::string& path, const std::string& params) override {
            Console->Resize(80, Lines);
            return TRecordingOs::RunAndWait(path, params);
        }
    } resizing;
    resizing.Existing = {{"C:\\SHELL\\KALMOOR.EXE", "KALMOOR.EXE"}};
    resizing.Console = &driver;
    SetOs(&resizing);
    // 40 lines put the prompt at row 38 and 20 lines at row 18; the fixture's 25 would give 23
    // both times.
    for (const int lines : {40, 20}) {
        SCOPED_TRACE(lines);
        resizing.Lines = lines;
        driver.ConsoleClear();
        // The search starts here, so the prompt of the previous round cannot satisfy the check.
        const std::size_t before = driver.ConsoleText().size();
        driver.PushKey(kbEnter);
        RunProgram("KALMOOR.EXE", "");
        EXPECT_NE(driver.ConsoleText().find("<row " + std::to_string(lines - 2) + ">\r\n>> Tavrin", before),
                  std::string::npos)
            << driver.ConsoleText().substr(before);
    }
}

// The clear has to come after the key, or the user could not read the program's output.
TEST_F(Launcher, ClearsAConsoleThatCannotKeepTheOutput) {
    os.Existing = {{"C:\\SHELL\\KALMOOR.EXE", "KALMOOR.EXE"}};
    driver.SetKeepsConsole(false);
    RunProgram("KALMOOR.EXE", "");
    EXPECT_EQ(driver.ConsoleText(), "Programm: C:\\SHELL\\KALMOOR.EXE Parameter: \r\n<ended>" + kPrompt + "<clear>");
}

// A start error names its cause in words, and only the kind Other shows the number. Exit code 3 is
// told in decimal, 0xC0000005 in hexadecimal, and a signal with number and name. NotFound reads
// differently for GO.BAT than for KALMOOR.EXE, since what is started for a batch file is the
// interpreter.
TEST_F(Launcher, TellsAFailedStartAndAnUncleanEndBeforeThePrompt) {
    os.Existing = {{"C:\\SHELL\\KALMOOR.EXE", "KALMOOR.EXE"}, {"C:\\SHELL\\GO.BAT", "GO.BAT"}};
    os.Env = {"COMSPEC=C:\\CMD.EXE"};
    TRunResult killed;
    killed.Signal = 15;
    killed.SignalName = "SIGTERM";
    TRunResult code3, exception;
    code3.ExitCode = 3;
    exception.ExitCode = 0xC0000005u;
    const std::string failed = "Das Programm konnte nicht gestartet werden: ";
    const struct {
        std::string line;
        TRunResult run;
        std::string told;  // between the program line and the prompt
    } cases[] = {
        {"KALMOOR.EXE", NotStarted(2, TStartError::NotFound), failed + "Datei nicht mehr vorhanden"},
        {"KALMOOR.EXE", NotStarted(13, TStartError::NoPermission), failed + "keine Berechtigung zum Ausf\x81hren"},
        {"KALMOOR.EXE", NotStarted(193, TStartError::BadFormat), failed + "kein ausf\x81hrbares Dateiformat"},
        {"KALMOOR.EXE", NotStarted(2, TStartError::NoInterpreter), failed + "Interpreter nicht gefunden"},
        {"KALMOOR.EXE", NotStarted(8, TStartError::OutOfMemory), failed + "nicht genug Arbeitsspeicher"},
        {"KALMOOR.EXE", NotStarted(1234, TStartError::Other), failed + "Fehler 1234"},
        // A batch file whose interpreter is not there.
        {"GO.BAT", NotStarted(2, TStartError::NotFound), failed + "Interpreter nicht gefunden"},
        {"KALMOOR.EXE", code3, "Das Programm endete mit dem Code 3."},
        {"KALMOOR.EXE", exception, "Das Programm endete mit dem Code 0xC0000005."},
        {"KALMOOR.EXE", killed, "Das Programm wurde durch das Signal 15 (SIGTERM) beendet."},
    };
    for (const auto& c : cases) {
        // What the recording system layer reports as the outcome of the next run.
        os.ExecuteResult = c.run;
        driver.ConsoleClear();
        const std::size_t before = driver.ConsoleText().size();
        RunProgram(c.line, "");
        const std::string text = driver.ConsoleText().substr(before);
        const std::size_t lineEnd = text.find("\r\n");
        // Must stop the test here: npos plus 2 wraps round to 1, and the comparison below would
        // then use the text from its second character on.
        ASSERT_NE(lineEnd, std::string::npos) << c.told;
        EXPECT_EQ(text.substr(lineEnd + 2), "<ended><line>" + c.told + "\r\n" + kPrompt) << c.told;
        EXPECT_FALSE(driver.Suspended());
    }
}

TEST_F(Launcher, ABatchFileWithoutInterpreterStillShowsItsProgramLine) {
    os.Existing = {{"C:\\SHELL\\GO.BAT", "GO.BAT"}};
    os.ExecuteResult = NotStarted(3, TStartError::NotFound);  // COMSPEC not set
    RunProgram("GO.BAT", "");
    // The recorded path is empty, so the entry begins with the blank that stands before the
    // parameters.
    EXPECT_EQ(os.Runs, std::vector<std::string>{" </s /c \"\"C:\\SHELL\\GO.BAT\" \">"});
    EXPECT_EQ(driver.ConsoleText(),
              "Programm:  /c C:\\SHELL\\GO.BAT Parameter: \r\n<ended><line>"
              "Das Programm konnte nicht gestartet werden: Interpreter nicht gefunden\r\n" +
                  kPrompt);
}

// Unlike RunProgram, ReportShellEnd stays silent on any exit code tried here, 0 and 1, without
// even a prompt. A shell that did not start is told as a missing interpreter.
TEST_F(Launcher, TheCommandShellTellsOnlyAFailedStartOrASignal) {
    TRunResult code1, killed;
    code1.ExitCode = 1;
    killed.Signal = 9;
    killed.SignalName = "SIGKILL";
    ReportShellEnd(TRunResult{});
    ReportShellEnd(code1);  // the user's own "exit 1"
    // Checked before the next report, since the log keeps growing and would hide which call wrote
    // something.
    EXPECT_EQ(driver.ConsoleText(), "");
    ReportShellEnd(NotStarted(2, TStartError::NotFound));
    EXPECT_EQ(driver.ConsoleText(),
              "<ended><line>Das Programm konnte nicht gestartet werden: Interpreter nicht gefunden\r\n" + kPrompt);
    driver.ConsoleClear();
    const std::size_t before = driver.ConsoleText().size();
    ReportShellEnd(killed);
    EXPECT_EQ(driver.ConsoleText().substr(before),
              "<ended><line>Das Programm wurde durch das Signal 9 (SIGKILL) beendet.\r\n" + kPrompt);
}

}  // namespace
