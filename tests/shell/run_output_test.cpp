// Alt-O through the whole shell on the headless driver: tools chosen from the
// menus and the command shell (F9) run against OS services that hand back
// what each run printed, and Alt-O opens it as a document window.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/headless_session.h"
#include "core/codepage437.h"
#include "dialogs/dialog.h"
#include "shell/shell_app.h"
#include "shell/shell_commands.h"
#include "shell/startup.h"
#include "support/kit/forwarding_os.h"
#include "support/kit/temp_folder.h"
#include "util/program_identity.h"
#include "viewer/match_list.h"
#include "viewer/output_window.h"
#include "viewer/text_viewer.h"
#include "views/desktop.h"

namespace fs = std::filesystem;

namespace {

// A run that printed `text`.
TRunResult Printed(const std::string& text, std::uint32_t exitCode = 0, int signal = 0,
                   TRunOutput::TLoss loss = TRunOutput::TLoss::None) {
    TRunResult run;
    run.ExitCode = exitCode;
    run.Signal = signal;
    auto output = std::make_shared<TRunOutput>();
    output->Recorded = true;
    output->Text = text;
    output->Loss = loss;
    run.Output = output;
    return run;
}

// The platform's files; each program run hands back the next result queued.
class TPrintingOs : public TForwardingOs {
public:
    std::deque<TRunResult> Results;
    std::string ModuleDir;

    TRunResult RunAndWait(const std::string&, const std::string&) override { return Next(); }
    TRunResult RunArgvAndWait(const std::vector<std::string>&) override { return Next(); }
    std::vector<std::string> EnvironmentStrings() override { return {"COMSPEC=/bin/sh"}; }
    std::string ModulePath() override { return ModuleDir + "/tavrin"; }
    TTimeOfDay LocalTime() override { return {10, 20, 30, 0}; }

private:
    TRunResult Next() {
        if (Results.empty()) return {};
        TRunResult run = Results.front();
        Results.pop_front();
        return run;
    }
};

class RunOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        fs::current_path(dir_);
        os_.ModuleDir = (dir_ / "prog").string();
        fs::create_directories(os_.ModuleDir);
        std::ofstream(dir_ / "prog" / "tavrin.txt") << "Kurzhilfe\n";
        std::ofstream(dir_ / "KALMOOR.EXE") << "";
        InitProgramName();
        ProgPath = os_.ModuleDir + "/tavrin";
        NextWindowNumber = 1;
        session_ = std::make_unique<THeadlessSession>([] {
            auto app = std::make_unique<TShellApp>();
            StartShell();
            return app;
        });
    }
    void TearDown() override {
        session_.reset();
        fs::current_path(old_);
    }

    THeadlessSession& S() { return *session_; }

    // "Kalmoor ~F~estplatte" from the Programme menu: KALMOOR.EXE C:, its
    // prompt answered.
    void RunKalmoor(TRunResult result) {
        os_.Results.push_back(std::move(result));
        S().Press(kbAltP, kbAltDown);
        S().Press(TKeyCode('f'));
        ASSERT_TRUE(S().Driver().Suspended()) << S().Text();
        S().Press(kbSpace);
        ASSERT_FALSE(S().Driver().Suspended());
    }
    void RunShell(TRunResult result) {
        os_.Results.push_back(std::move(result));
        S().Press(kbF9);
        if (S().Driver().Suspended()) S().Press(kbSpace);  // a signal's line and prompt
        ASSERT_FALSE(S().Driver().Suspended());
    }
    void AltO() { S().Press(kbAltO, kbAltDown); }

    static TOutputWindow* Front() { return dynamic_cast<TOutputWindow*>(Desktop->Current); }
    static int OutputWindows() {
        int n = 0;
        for (TView* v = Desktop->First(); v; v = v->NextView())
            if (dynamic_cast<TOutputWindow*>(v)) ++n;
        return n;
    }
    static bool BoxOpen() { return dynamic_cast<TDialog*>(Desktop->Current) != nullptr; }
    // Alt-O gives a box with this text, and Enter closes it.
    void AltOBoxSays(const std::string& utf8) {
        AltO();
        ASSERT_TRUE(BoxOpen());
        EXPECT_TRUE(Shows(utf8)) << S().Text();
        S().Press(kbEnter);
        EXPECT_FALSE(BoxOpen());
    }
    bool Shows(const std::string& utf8) { return S().Text().find(Cp437FromUtf8(utf8)) != std::string::npos; }
    void Type(const std::string& text) {
        for (char c : text) S().Press(TKeyCode(std::uint8_t(c)));
    }
    // The line is on screen with its first word marked apart from the rest.
    bool MarkedOnScreen(const std::string& line) {
        for (int y = 2; y < 23; ++y) {
            const std::size_t x = S().Row(y).find(line);
            if (x == std::string::npos) continue;
            return S().Driver().AttrAt(int(x), y) != S().Driver().AttrAt(int(x + line.size() - 1), y);
        }
        return false;
    }

    TTempFolder folder_{"tvro"};
    fs::path dir_ = folder_.Path(), old_;
    TPrintingOs os_;
    std::unique_ptr<THeadlessSession> session_;
};

TEST_F(RunOutputTest, BeforeAnyRunABoxSaysSo) {
    AltOBoxSays("Es wurde noch kein Programm ausgeführt.");
    EXPECT_EQ(OutputWindows(), 0);
}

TEST_F(RunOutputTest, TheWindowIsTitledAfterWhatRanAndHowItEnded) {
    const struct {
        bool shell;
        TRunResult run;
        std::string title;
    } cases[] = {
        {false,
         Printed("Pr\x81"
                 "fe C:\n"),
         "Ausgabe: KALMOOR.EXE C:"},
        {false, Printed("Virus!\n", 3), "Ausgabe: KALMOOR.EXE C: (Code 3)"},
        {false, Printed("halb\n", 0, 15), "Ausgabe: KALMOOR.EXE C: (Signal 15)"},
        {true, Printed("$ ls\n"), "Ausgabe: Befehlsshell"},
        // The shell's exit code is its last command's: no fault of its own.
        {true, Printed("$ false\n", 1), "Ausgabe: Befehlsshell"},
        {true, Printed("$ kill\n", 0, 9), "Ausgabe: Befehlsshell (Signal 9)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        if (c.shell) RunShell(c.run);
        else RunKalmoor(c.run);
        AltO();
        ASSERT_NE(Front(), nullptr) << S().Text();
        EXPECT_EQ(Front()->Title, c.title);
        EXPECT_TRUE(Front()->Options & ofTileable);
        EXPECT_NE(S().Row(1).find(" " + c.title + " "), std::string::npos) << S().Row(1);
        EXPECT_EQ(S().Row(2).substr(1, c.run.Output->Text.find('\n')),
                  c.run.Output->Text.substr(0, c.run.Output->Text.find('\n')));
        S().Press(kbAltF3);
    }
}

// Lines the console's buffer no longer held, or more than the history
// keeps: the window's first line says so, the last lines follow.
TEST_F(RunOutputTest, TheFirstLineTellsOfLinesLost) {
    RunKalmoor(Printed("Zeile 900\nZeile 901\n", 0, 0, TRunOutput::TLoss::ConsoleBuffer));
    AltO();
    ASSERT_NE(Front(), nullptr);
    EXPECT_EQ(S().Row(2).find("(Fr\x81here Zeilen sind nicht mehr im Puffer der Konsole.) "), 1u);
    EXPECT_EQ(S().Row(3).substr(1, 10), "Zeile 900 ");
    S().Press(kbAltF3);

    std::string flood;
    for (int i = 0; flood.size() <= TRunOutput::MaxBytes; ++i) flood += "Zeile " + std::to_string(i) + "\n";
    RunKalmoor(Printed(flood));
    AltO();
    ASSERT_NE(Front(), nullptr);
    EXPECT_EQ(S().Row(2).find("(Fr\x81here Zeilen sind nicht mehr gespeichert.) "), 1u);
    EXPECT_NE(S().Row(3).substr(1, 8), "Zeile 0 ");
    S().Press(kbCtrlEnd);
    EXPECT_NE(S().Text().find(flood.substr(flood.rfind('\n', flood.size() - 2) + 1, 12)), std::string::npos);
}

TEST_F(RunOutputTest, ARunThatWasNotRecordedGetsABoxWithTheReason) {
    TRunResult failed;
    auto output = std::make_shared<TRunOutput>();
    output->Failure = "Kein Pseudoterminal frei.";
    failed.Output = output;
    RunKalmoor(failed);
    AltOBoxSays("Kein Pseudoterminal frei.");
    // Services that record nothing at all.
    RunKalmoor(TRunResult{});
    AltOBoxSays("Die Ausgabe wurde nicht aufgezeichnet.");
    EXPECT_EQ(OutputWindows(), 0);
}

// Alt-O from another window shows the last run, and selects its window once
// it is open; from a run's window it goes back a run at a time to the oldest.
TEST_F(RunOutputTest, AltOWalksBackThroughTheRunsKept) {
    RunKalmoor(Printed("erster Lauf\n"));
    RunShell(Printed("zweiter Lauf\n"));
    RunKalmoor(Printed("dritter Lauf\n"));
    AltO();
    ASSERT_NE(Front(), nullptr);
    EXPECT_NE(S().Row(2).find("dritter Lauf"), std::string::npos);
    AltO();
    ASSERT_NE(Front(), nullptr);
    EXPECT_EQ(Front()->Title, "Ausgabe: Befehlsshell");
    AltO();
    ASSERT_NE(Front(), nullptr);
    EXPECT_NE(S().Row(2).find("erster Lauf"), std::string::npos);
    TView* oldest = Front();
    AltO();  // nothing older is kept
    EXPECT_EQ(Front(), oldest);
    EXPECT_EQ(OutputWindows(), 3);

    // From the help window: the last run's window, selected, not a fourth.
    S().Press(kbAlt1, kbAltDown);
    ASSERT_EQ(Front(), nullptr);
    AltO();
    ASSERT_NE(Front(), nullptr);
    EXPECT_NE(S().Row(2).find("dritter Lauf"), std::string::npos);
    EXPECT_EQ(OutputWindows(), 3);
    // Numbered as the other windows, after the help window's 1.
    EXPECT_EQ(Front()->Number, 2);
}

// A tool run while an older run's window is in front: Alt-O shows the new
// run, not the one before the window in front.
TEST_F(RunOutputTest, ANewRunIsShownFromAnOlderRunsWindow) {
    RunKalmoor(Printed("erster Lauf\n"));
    AltO();
    ASSERT_NE(Front(), nullptr);
    RunShell(Printed("zweiter Lauf\n"));
    ASSERT_NE(Front(), nullptr);
    EXPECT_NE(S().Row(2).find("erster Lauf"), std::string::npos);
    AltO();
    ASSERT_NE(Front(), nullptr);
    EXPECT_EQ(Front()->Title, "Ausgabe: Befehlsshell");
    EXPECT_EQ(OutputWindows(), 2);
    AltO();  // now open: back to the first run's window
    ASSERT_NE(Front(), nullptr);
    EXPECT_NE(S().Row(2).find("erster Lauf"), std::string::npos);
    EXPECT_EQ(OutputWindows(), 2);
}

// The output is a document like any other: find, the list of all matches,
// go to line.
TEST_F(RunOutputTest, FindAndTheListOfMatchesWorkInTheOutput) {
    std::string text;
    for (int i = 1; i <= 300; ++i)
        text += (i % 100 == 0 ? "Fund in Datei "
                              : "gepr\x81"
                                "ft ") +
                std::to_string(i) + "\n";
    RunKalmoor(Printed(text, 1));
    AltO();
    ASSERT_NE(Front(), nullptr);
    const TTextViewer* viewer = Front()->Viewer();

    S().Press(kbCtrlF);
    Type("fund");
    S().Press(kbEnter);
    EXPECT_TRUE(MarkedOnScreen("Fund in Datei 100")) << S().Text();
    S().Press(kbCtrlL);
    EXPECT_TRUE(MarkedOnScreen("Fund in Datei 200")) << S().Text();

    S().Press(kbCtrlF);
    Type("fund");
    S().Press(kbAltA, kbAltDown);
    S().Press(kbEnter);
    auto* list = dynamic_cast<TMatchListWindow*>(Desktop->Current);
    ASSERT_NE(list, nullptr) << S().Text();
    EXPECT_EQ(list->Title, "Treffer: fund (3)");
    // A row opened brings the output's window forward at its line.
    S().Press(kbDown);
    S().Press(kbDown);
    S().Press(kbEnter);
    ASSERT_NE(Front(), nullptr);
    EXPECT_TRUE(MarkedOnScreen("Fund in Datei 300")) << S().Text();

    S().Press(kbCtrlG);
    Type("42");
    S().Press(kbEnter);
    EXPECT_EQ(viewer->Delta.Y, 41) << S().Text();
}

}  // namespace
