// The whole shell on the headless driver: start-up, the idle pass switching
// the window commands, the clock's place, the line-count switch and quitting.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/headless_session.h"
#include "app/screen.h"
#include "shell/shell_app.h"
#include "shell/shell_commands.h"
#include "shell/startup.h"
#include "support/golden_screen.h"
#include "support/kit/forwarding_os.h"
#include "support/kit/temp_folder.h"
#include "util/program_identity.h"
#include "views/desktop.h"

namespace fs = std::filesystem;

namespace {

// Runs the shell in a temporary directory that may hold a help file, with a
// fixed time of day and the given environment.
class ShellTest : public ::testing::Test {
protected:
    class TShellOs : public TForwardingOs {
    public:
        TTimeOfDay LocalTime() override { return {9, 5, 3, 0}; }
        std::vector<std::string> EnvironmentStrings() override { return Env; }
        std::string ModulePath() override { return ModuleDir + "/tavrin"; }
        // A clock the test moves on where it sets one.
        std::int64_t MonotonicMs() override {
            const std::int64_t now = NowMs;
            return now >= 0 ? now : TForwardingOs::MonotonicMs();
        }
        std::atomic<std::int64_t> NowMs{-1};
        std::vector<std::string> Env;
        std::string ModuleDir;
    };

    void SetUp() override {
        // Short, so that the help window's title shows the file's name.
        old_ = fs::current_path();
        fs::current_path(dir_);
        os_.ModuleDir = (dir_ / "prog").string();
        fs::create_directories(os_.ModuleDir);
        os_.Env = {"PATH=" + (dir_ / "nowhere").string(), "COMSPEC=/bin/true"};
        InitProgramName();
        ProgPath = os_.ModuleDir + "/tavrin";
        TView::EnableCommands({cmVideoMode});
    }
    void TearDown() override {
        session_.reset();
        fs::current_path(old_);
    }

    // ModuleDir is UTF-8, as the OS services keep names.
    void WriteHelpFile(const std::string& text) {
        std::ofstream(fs::path(std::u8string(os_.ModuleDir.begin(), os_.ModuleDir.end())) / "tavrin.txt") << text;
    }

    THeadlessSession& Start(int width = 80, int height = 25, bool canSwitch = true, bool mono = false) {
        session_ = std::make_unique<THeadlessSession>(
            [mono] {
                static_cast<THeadlessDriver&>(CurrentDriver()).SetMonochrome(mono);
                auto app = std::make_unique<TShellApp>();
                StartShell();
                return app;
            },
            width, height, canSwitch);
        return *session_;
    }

    TTempFolder folder_{"tvs"};
    fs::path dir_ = folder_.Path(), old_;
    TShellOs os_;
    std::unique_ptr<THeadlessSession> session_;
};

bool TileCommandsEnabled() {
    return TView::CommandEnabled(cmZoom) && TView::CommandEnabled(cmResize) && TView::CommandEnabled(cmTile) &&
           TView::CommandEnabled(cmCascade);
}
bool TileCommandsDisabled() {
    return !TView::CommandEnabled(cmZoom) && !TView::CommandEnabled(cmResize) && !TView::CommandEnabled(cmTile) &&
           !TView::CommandEnabled(cmCascade);
}

}  // namespace

TEST_F(ShellTest, MissingHelpFileLeavesAnEmptyDesktopWithTheWindowCommandsOff) {
    auto& s = Start();
    EXPECT_NE(s.Text().find("Datei TAVRIN.TXT existiert nicht!"), std::string::npos) << s.Text();
    s.Press(kbEnter);
    EXPECT_EQ(s.Text().find("TAVRIN.TXT"), std::string::npos);
    EXPECT_TRUE(TileCommandsDisabled());
    s.Press(kbShiftF5);  // cascade does nothing, nothing breaks
    EXPECT_FALSE(s.Finished());
}

TEST_F(ShellTest, HelpWindowSwitchesTheWindowCommandsOnAndClosingItOff) {
    WriteHelpFile("Kurzhilfe\n");
    auto& s = Start();
    EXPECT_NE(s.Row(1).find("tavrin.txt"), std::string::npos) << s.Row(1);
    EXPECT_NE(s.Row(2).find("Kurzhilfe"), std::string::npos) << s.Row(2);
    EXPECT_TRUE(TileCommandsEnabled());
    s.Press(kbAltF3);
    EXPECT_EQ(s.Row(1).find("tavrin.txt"), std::string::npos);
    EXPECT_TRUE(TileCommandsDisabled());
}

TEST_F(ShellTest, ClockTakesTheNineRightmostColumnsOfTheTopRow) {
    for (int width : {80, 100}) {
        auto& s = Start(width, 25);
        s.Press(kbEnter);  // the missing help file's box
        std::string row = s.Row(0);
        EXPECT_EQ(row.substr(width - 9), "09:05:03 ") << width;
        EXPECT_EQ(s.Driver().AttrAt(width - 9, 0), 0x70);
        session_.reset();
    }
}

TEST_F(ShellTest, ClockFollowsTheRightEdgeWhenTheScreenChangesWidth) {
    auto& s = Start(80, 25);
    s.Press(kbEnter);
    s.Resize(120, 30);
    EXPECT_EQ(s.Row(0).substr(111), "09:05:03 ");
    s.Resize(60, 20);
    EXPECT_EQ(s.Row(0).substr(51), "09:05:03 ");
}

TEST_F(ShellTest, ClockIsWholeAgainAfterTheScreenWasNarrowerThanIt) {
    auto& s = Start(80, 25);
    s.Press(kbEnter);
    for (int narrow : {8, 5, 1}) {
        s.Resize(narrow, 25);
        s.Resize(80, 25);
        EXPECT_EQ(s.Row(0).substr(71), "09:05:03 ") << "after " << narrow << " columns";
    }
    s.Resize(9, 25);
    EXPECT_EQ(s.Row(0), "09:05:03 ");
    s.Resize(40, 25);
    EXPECT_EQ(s.Row(0).substr(31), "09:05:03 ");
}

// However the menus were left open, a click on the help window's close box
// closes them and the window.
TEST_F(ShellTest, AClickOutsideTheMenusAlsoDoesWhatItDoesOnTheDesktop) {
    const std::vector<std::pair<const char*, std::vector<TKeyCode>>> ways = {
        {"the bar selected after Esc left a pull-down", {kbAltL, kbEsc}},
        {"a pull-down open", {kbAltL}},
        {"the bar selected with F10", {kbF10}},
    };
    WriteHelpFile("Kurzhilfe\n");
    for (const auto& [how, keys] : ways) {
        auto& s = Start();
        ASSERT_NE(s.Row(1).find("tavrin.txt"), std::string::npos) << s.Row(1);
        for (TKeyCode k : keys) s.Press(k);
        s.Click({3, 1});
        EXPECT_EQ(s.Row(1).find("tavrin.txt"), std::string::npos) << how << "\n" << s.Text();
        EXPECT_EQ(s.Driver().AttrAt(1, 0), 0x70) << how << ": the bar is no longer selected";
        session_.reset();
    }
}

// A screen without colours: the monochrome palette, whose menu bar,
// selection, desktop and boxes differ in brightness and reverse alone.
TEST_F(ShellTest, AScreenWithoutColoursGetsTheMonochromePalette) {
    auto& s = Start(80, 25, true, true);
    auto attrs = [&](int y) {
        std::set<int> a;
        for (int x = 0; x < 80; ++x) a.insert(s.Driver().AttrAt(x, y));
        return a;
    };
    for (int y = 0; y < 25; ++y)
        for (int a : attrs(y)) EXPECT_TRUE(a == 0x07 || a == 0x0F || a == 0x70 || a == 0x01) << y << ": " << a;
    EXPECT_EQ(s.Driver().AttrAt(20, 0), 0x07);  // the menu bar
    EXPECT_EQ(s.Driver().AttrAt(0, 12), 0x70);  // the desktop
    s.Press(kbEnter);
    s.Press(kbF10);
    EXPECT_EQ(s.Driver().AttrAt(1, 0), 0x70);  // the selection stands out of the bar
    EXPECT_EQ(s.Driver().AttrAt(2, 0), 0x70);
}

// A folder with an umlaut and a character that code page 437 lacks: the
// title shows the umlaut and a stand-in, and the file opens by its bytes.
// Names are UTF-8 on every platform (on Windows whatever the console's code
// page).
TEST_F(ShellTest, NamesWithUmlautsAreShownAsTheirCharactersAndStillOpen) {
    const fs::path folder = dir_ / fs::path(u8"Pr\u00FCf\u20AC");
    fs::create_directories(folder);
    const std::u8string utf8 = folder.u8string();
    os_.ModuleDir.assign(utf8.begin(), utf8.end());
    ProgPath = os_.ModuleDir + "/tavrin";
    WriteHelpFile("Kurzhilfe\n");
    auto& s = Start();
    const std::size_t at = s.Row(1).find(
        "Pr\x81"
        "f?");
    EXPECT_NE(at, std::string::npos) << s.Row(1);
    EXPECT_NE(s.Row(1).find("tavrin.txt", at), std::string::npos) << s.Row(1);
    EXPECT_NE(s.Row(2).find("Kurzhilfe"), std::string::npos) << s.Row(2);
}

TEST_F(ShellTest, StatusLineNamesTheProgram) {
    auto& s = Start();
    EXPECT_EQ(s.Row(24).rfind(" Tavrin/Win32 \xB3", 0), 0u) << s.Row(24);
}

TEST_F(ShellTest, VideoModeTogglesBetween25And50LinesAndCascades) {
    WriteHelpFile("x\n");
    auto& s = Start();
    s.Press(kbAltV);
    EXPECT_EQ(ScreenHeight, 50);
    EXPECT_EQ(Desktop->GetBounds(), TRect(0, 1, 80, 49));
    EXPECT_EQ(Desktop->Current->GetBounds(), TRect(0, 0, 80, 48));  // cascaded over the desktop
    EXPECT_NE(s.Row(49).find("Tavrin/Win32"), std::string::npos);
    EXPECT_EQ(ShadowSize.X, 1);
    s.Press(kbAltV);
    EXPECT_EQ(ScreenHeight, 25);
    EXPECT_EQ(ShadowSize.X, 2);
}

// A console window on a small display has room for fewer than 50 lines: the
// switch gives the most it can and goes back to 25 from there, and a console
// made taller than 25 by hand goes back to 25 too.
TEST_F(ShellTest, VideoModeOnASmallDisplayGoesBackTo25) {
    WriteHelpFile("x\n");
    auto& s = Start();
    s.Driver().SetMostLines(36);
    const int heights[] = {36, 25, 36, 25};
    for (int height : heights) {
        s.Press(kbAltV);
        EXPECT_EQ(ScreenHeight, height);
        EXPECT_NE(s.Row(height - 1).find("Tavrin/Win32"), std::string::npos) << height;
    }
    s.Resize(97, 30);
    s.Press(kbAltV);
    EXPECT_EQ(ScreenHeight, 25);
}

// A terminal that takes no size requests keeps its line count: the user is
// told so, and the desktop stays as it was (no cascade, the same shadows).
TEST_F(ShellTest, VideoModeOnATerminalThatKeepsItsSizeSaysSoAndChangesNothing) {
    WriteHelpFile("x\n");
    auto& s = Start();
    const TRect before = Desktop->Current->GetBounds();
    s.Driver().SetIgnoresLineSwitch(true);
    s.Press(kbAltV);
    EXPECT_EQ(ScreenHeight, 25);
    EXPECT_EQ(ShadowSize.X, 2);
    EXPECT_NE(s.Row(7).find(" Information "), std::string::npos) << s.Text();
    EXPECT_NE(s.Row(10).find("\xBA       Das Terminal hat die Zeilenzahl nicht      \xBA"), std::string::npos)
        << s.Row(10);
    EXPECT_NE(s.Row(11).find("\xBA                    umgestellt.                   \xBA"), std::string::npos)
        << s.Row(11);
    s.Press(kbEnter);
    EXPECT_EQ(s.Text().find("Information"), std::string::npos);
    EXPECT_EQ(Desktop->Current->GetBounds(), before);
    s.Driver().SetIgnoresLineSwitch(false);
    s.Press(kbAltV);
    EXPECT_EQ(ScreenHeight, 50);
}

TEST_F(ShellTest, WithoutASecondLineCountTheVideoModeCommandIsGone) {
    auto& s = Start(80, 25, false);
    s.Press(kbEnter);
    EXPECT_FALSE(TView::CommandEnabled(cmVideoMode));
    s.Press(kbAltV);
    EXPECT_EQ(ScreenHeight, 25);
}

TEST_F(ShellTest, AltXQuits) {
    auto& s = Start();
    s.Press(kbEnter);
    s.Press(kbAltX);
    EXPECT_TRUE(s.Finished());
}

// Esc and then a letter or digit within a second acts as Alt with it on the
// bare desktop; where a box or menu is open Esc closes it, as always, and
// arms nothing.
TEST_F(ShellTest, EscThenALetterWithinASecondIsAnAltKeyOnTheBareDesktop) {
    os_.NowMs = 1000000;
    auto& s = Start();
    ASSERT_NE(s.Text().find("existiert nicht!"), std::string::npos);
    s.Press(kbEsc);  // closes the box
    EXPECT_EQ(s.Text().find("existiert nicht!"), std::string::npos);
    s.Press(TKeyCode(0x2D78));  // x
    EXPECT_FALSE(s.Finished());

    s.Press(kbEsc);
    s.Press(TKeyCode(0x266C));  // l: "Lesen" opens
    EXPECT_NE(s.Text().find("Kurzreferenz zu Kalmoor"), std::string::npos) << s.Text();
    s.Press(kbEsc);
    s.Press(kbEsc);
    EXPECT_EQ(s.Text().find("Kurzreferenz zu Kalmoor"), std::string::npos) << s.Text();
    s.Press(TKeyCode(0x2D78));
    EXPECT_FALSE(s.Finished());

    s.Press(kbEsc);
    os_.NowMs = 1001001;  // too late: the x is an x
    s.Press(TKeyCode(0x2D78));
    EXPECT_FALSE(s.Finished());
    s.Press(kbEsc);
    s.Press(TKeyCode(0x2D58));  // X, within the second: Alt-X
    EXPECT_TRUE(s.Finished());
}

TEST_F(ShellTest, CommandShellSuspendsAndRedraws) {
    auto& s = Start();
    s.Press(kbEnter);
    int before = s.Driver().SuspendCount();
    s.Press(kbF9);
    EXPECT_EQ(s.Driver().SuspendCount(), before + 1);
    EXPECT_FALSE(s.Driver().Suspended());
#ifdef _WIN32
    const std::string hint = "Type EXIT to return...";
#else
    const std::string hint = "Type exit to return...";  // POSIX shells know no EXIT
#endif
    EXPECT_NE(s.Driver().ConsoleText().find(hint), std::string::npos) << s.Driver().ConsoleText();
    EXPECT_NE(s.Row(24).find("Tavrin/Win32"), std::string::npos);
}

TEST_F(ShellTest, FileAndProgramCommandsFromNowhereTakeTheFirstItemsParameter) {
    auto& s = Start();
    s.Press(kbEnter);
    s.Send(TEvent::Command(cmViewFile));
    EXPECT_NE(s.Text().find("Datei F1 existiert nicht!"), std::string::npos) << s.Text();
    s.Press(kbEnter);
    s.Send(TEvent::Command(cmRunProgram));
    EXPECT_NE(s.Text().find("Programm F1 existiert nicht!"), std::string::npos) << s.Text();
    s.Press(kbEnter);
}

// Ctrl-O: the console as the last child left it, or a box that says why not.
TEST_F(ShellTest, CtrlOBeforeAnyRunSaysThatNothingRanYet) {
    auto& s = Start();
    s.Press(kbEnter);
    s.Press(kbCtrlO);
    EXPECT_TRUE(ScreenShows(s, {14, 7},
                            {
                                "╔═[■]══════════════ Information ═══════════════════╗",
                                "║                                                  ║",
                                "║                                                  ║",
                                "║      Es wurde noch kein Programm ausgeführt.     ║",
                            }));
    EXPECT_EQ(s.Driver().ShowConsoleCount(), 0);
    s.Press(kbEnter);
    EXPECT_EQ(s.Text().find("Es wurde noch kein"), std::string::npos);
}

TEST_F(ShellTest, CtrlOOnAConsoleThatLosesTheOutputSaysSo) {
    session_ = std::make_unique<THeadlessSession>([] {
        static_cast<THeadlessDriver&>(CurrentDriver()).SetKeepsConsole(false);
        auto app = std::make_unique<TShellApp>();
        StartShell();
        return app;
    });
    auto& s = *session_;
    s.Press(kbEnter);
    s.Press(kbF9);  // whatever ran: this console keeps nothing
    s.Press(kbCtrlO);
    EXPECT_TRUE(ScreenShows(s, {14, 9},
                            {
                                "║                                                  ║",
                                "║    Die letzte Ausgabe ist auf diesem Terminal    ║",
                                "║                 nicht verfügbar.                 ║",
                            }))
        << s.Text();
    EXPECT_EQ(s.Driver().ShowConsoleCount(), 0);
    s.Press(kbEnter);
}

TEST_F(ShellTest, CtrlOAfterTheCommandShellShowsTheConsoleAndBringsTheDesktopBackAsItWas) {
    WriteHelpFile("first line\nsecond line\n");
    auto& s = Start();
    s.Press(kbDown);
    s.Press(kbF9);
    const TScreenBuffer before = s.Driver().Screen();
    s.Press(kbCtrlO);
    EXPECT_EQ(s.Driver().ShowConsoleCount(), 0) << "waits for its key";
    s.Press(kbF10);  // the key that ends the view, used up by it
    EXPECT_EQ(s.Driver().ShowConsoleCount(), 1);
    EXPECT_NE(s.Driver().ConsoleText().find("<shown>"), std::string::npos);
    const TScreenBuffer after = s.Driver().Screen();
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 71; ++x)  // the clock may have moved on
            ASSERT_TRUE(before.At(x, y).Char == after.At(x, y).Char && before.At(x, y).Attr == after.At(x, y).Attr)
                << x << "," << y << "\n"
                << s.Text();
}

// Without colours the find box's input field still shows where it is: it is
// underlined inside the reverse dialog.
TEST_F(ShellTest, OnAScreenWithoutColoursTheInputFieldHasAVisibleExtent) {
    WriteHelpFile("Kurzhilfe\n");
    auto& s = Start(80, 25, true, true);
    s.Press(kbCtrlF);
    int row = -1;
    for (int y = 0; y < 25 && row < 0; ++y)
        if (s.Row(y).find("Suchtext") != std::string::npos) row = y;
    ASSERT_GE(row, 0) << s.Text();
    const int dialogAttr = s.Driver().AttrAt(40, row - 1);
    int field = 0;
    for (int x = 0; x < 80; ++x) field += s.Driver().AttrAt(x, row) == 0x01;
    EXPECT_EQ(dialogAttr, 0x70);
    EXPECT_GE(field, 20);
}
