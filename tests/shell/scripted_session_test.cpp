// A scripted session of the whole shell on the headless driver: every item
// of every pull-down chosen through the menu bar, each box closed, each tool
// prompt answered, documents opened, windows tiled, cascaded, zoomed, moved,
// resized and closed, the screen resized under open windows and boxes, the
// line count switched, and the program quit through its menu. No real
// program runs: the OS services record what would have been started. Built
// with -DTAVRIN_SANITIZE=ON, LeakSanitizer checks that the session leaves
// nothing behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "app/screen.h"
#include "dialogs/dialog.h"
#include "menus/menu.h"
#include "menus/menu_bar.h"
#include "shell/shell_app.h"
#include "shell/shell_commands.h"
#include "shell/startup.h"
#include "support/kit/forwarding_os.h"
#include "support/kit/temp_folder.h"
#include "util/program_identity.h"
#include "viewer/text_window.h"
#include "views/desktop.h"

namespace fs = std::filesystem;

namespace {

// The platform's file services, a fixed time of day and a small
// environment; programs are recorded, never started.
class TSessionOs : public TForwardingOs {
public:
    struct TRun {
        std::vector<std::string> Argv;
    };
    std::vector<TRun> Runs;
    std::vector<std::string> Env;
    std::string ModuleDir;

    TRunResult RunAndWait(const std::string& path, const std::string& params) override {
        std::vector<std::string> argv{path};
        for (auto& piece : SplitAtBlanks(params)) argv.push_back(piece);
        Runs.push_back({argv});
        return {};
    }
    TRunResult RunArgvAndWait(const std::vector<std::string>& argv) override {
        Runs.push_back({argv});
        return {};
    }
    std::vector<std::string> EnvironmentStrings() override { return Env; }
    std::string ModulePath() override { return ModuleDir + "/tavrin"; }
    TTimeOfDay LocalTime() override { return {10, 20, 30, 0}; }
};

// Where an item's command leaves the program once chosen.
enum class TAfter { Desktop, Box, Prompt };

class ScriptedSession : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "prog" / "TOOLS");
        fs::create_directories(dir_ / "TOOLS");
        fs::create_directories(dir_ / "DOKU");
        fs::create_directories(dir_ / "path");
        old_ = fs::current_path();
        fs::current_path(dir_);
        os_.ModuleDir = (dir_ / "prog").string();
        os_.Env = {"PATH=" + (dir_ / "path").string(), "COMSPEC=/nonexistent/interpreter"};
        InitProgramName();
        ProgPath = os_.ModuleDir + "/tavrin";
        TView::EnableCommands({cmVideoMode});

        Write(dir_ / "prog" / "tavrin.txt", Lines("Kurzhilfe", 40));
        // Tools in the three places the search looks (they are never run).
        for (const char* tool : {"KALMOOR.EXE", "TILMARES.COM"}) Write(dir_ / tool, "");
        Write(dir_ / "prog" / "FERNHOLD.EXE", "");
        Write(dir_ / "path" / "PELLMAR.EXE", "");
        for (const char* tool : {"DROCKAN.COM", "ZOK.COM"}) Write(dir_ / "TOOLS" / tool, "");
        for (const char* tool : {"GARNELOT.EXE", "WELMOTAR.EXE", "PRAVENOL.EXE"})
            Write(dir_ / "prog" / "TOOLS" / tool, "");
        // Every document but two, which give the not-found box.
        for (const char* doc :
             {"FERNHOLD.DOC", "PELLMAR.DOC", "KALMOOR.DOC", "BEXLORAN.DOC", "QUANDREL.DOC", "KALMOOR.EXT",
              "KALMOOR.TRJ", "KALMOOR.WSM", "KALMOOR.IRC", "KALMOOR.LST", "KALMHELP.TXT", "KALMOOR.TXT",
              "DOKU/SELTAMOR.DOC", "DOKU/NUVARTIK.DOC", "DOKU/OSKAMEL.TXT"})
            Write(dir_ / doc, Lines(doc, 120));
        missingDocs_ = {"KT.DOC", "DOKU\\JORVELT.DOC"};
    }
    void TearDown() override {
        session_.reset();
        fs::current_path(old_);
    }

    static std::string Lines(const std::string& title, int count) {
        std::string text = title + "\n";
        for (int i = 1; i < count; ++i)
            text += title + " Zeile " + std::to_string(i) + " " + std::string(i % 90, '.') + "\n";
        return text;
    }
    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    THeadlessSession& Start() {
        session_ = std::make_unique<THeadlessSession>([] {
            auto app = std::make_unique<TShellApp>();
            StartShell();
            return app;
        });
        return *session_;
    }
    THeadlessSession& S() { return *session_; }
    std::string Screen() const { return session_->Text(); }

    static int WindowCount() {
        int n = 0;
        for (TView* v = Desktop->First(); v; v = v->NextView())
            if (dynamic_cast<TTextWindow*>(v)) ++n;
        return n;
    }
    static bool BoxOpen() { return Desktop && dynamic_cast<TDialog*>(Desktop->Current) != nullptr; }

    // The top-level entries of the menu bar with the Alt key that opens each.
    static std::vector<std::pair<TKeyCode, TMenu*>> PullDowns() {
        std::vector<std::pair<TKeyCode, TMenu*>> result;
        const TKeyCode keys[] = {kbAltSpace, kbAltM, kbAltP, kbAltL, kbAltT, kbAltF};
        int i = 0;
        for (TMenuItem* p = MenuBar->Menu->Items.get(); p; p = p->Next.get())
            result.push_back({keys[i++], p->SubMenu.get()});
        return result;
    }

    // Opens the pull-down with altKey and chooses its item number n (from
    // the top, separators not counted).
    void Choose(TKeyCode altKey, int n) {
        S().Press(altKey);
        S().Press(kbHome);
        for (int i = 0; i < n; ++i) S().Press(kbDown);
        S().Press(kbEnter);
    }

    // Where the item's command leaves the program, and checks on the way.
    TAfter Expect(const TMenuItem& item) const {
        switch (item.Command) {
        case cmAbout:
        case cmCopyright:
        case cmMemory: return TAfter::Box;
        case cmRunProgram: return TAfter::Prompt;
        case cmViewFile:
            for (const auto& missing : missingDocs_)
                if (item.Param.rfind(missing, 0) == 0) return TAfter::Box;
            return TAfter::Desktop;
        default: return TAfter::Desktop;
        }
    }

    TTempFolder folder_{"tvss"};
    fs::path dir_ = folder_.Path(), old_;
    TSessionOs os_;
    std::unique_ptr<THeadlessSession> session_;
    std::vector<std::string> missingDocs_;
};

TEST_F(ScriptedSession, EveryMenuItemWindowsBoxesAndDocuments) {
    auto& s = Start();
    ASSERT_EQ(WindowCount(), 1) << Screen();  // the help file
    int itemsChosen = 0, boxes = 0, prompts = 0, windowsOpened = 0;
    TMenuItem* quitItem = nullptr;
    int quitMenu = -1, quitIndex = -1;

    const auto pullDowns = PullDowns();
    ASSERT_EQ(pullDowns.size(), 6u);
    for (int m = 0; m < int(pullDowns.size()); ++m) {
        int n = 0;
        for (TMenuItem* item = pullDowns[m].second->Items.get(); item; item = item->Next.get()) {
            if (item->IsSeparator()) continue;
            const int index = n++;
            if (item->Command == cmQuit) {
                quitItem = item, quitMenu = m, quitIndex = index;
                continue;
            }
            SCOPED_TRACE(item->Name + " " + item->Param);
            const int runsBefore = int(os_.Runs.size()), windowsBefore = WindowCount();
            const int suspendsBefore = s.Driver().SuspendCount();
            Choose(pullDowns[m].first, index);
            ++itemsChosen;
            switch (Expect(*item)) {
            case TAfter::Box:
                ASSERT_TRUE(BoxOpen()) << Screen();
                s.Press(kbEnter);
                EXPECT_FALSE(BoxOpen()) << Screen();
                ++boxes;
                break;
            case TAfter::Prompt: {
                // The console waits for the key after the tool.
                ASSERT_TRUE(s.Driver().Suspended()) << Screen();
                EXPECT_NE(s.Driver().ConsoleText().find(">> Tavrin/Win32 >>  Bitte eine Taste dr\x81"
                                                        "cken ..."),
                          std::string::npos);
                s.Press(kbSpace);
                ASSERT_EQ(int(os_.Runs.size()), runsBefore + 1);
                // The tool found where the search looks, with the parameters
                // after the first blank as its arguments.
                const std::size_t blank = item->Param.find(' ');
                const std::string program = item->Param.substr(0, blank);
                const std::vector<std::string>& argv = os_.Runs.back().Argv;
                EXPECT_EQ(fs::path(argv[0]).filename().string(), program.substr(program.find('\\') + 1));
                EXPECT_TRUE(fs::exists(argv[0])) << argv[0];
                const std::vector<std::string> args =
                    SplitAtBlanks(blank == std::string::npos ? "" : item->Param.substr(blank + 1));
                EXPECT_EQ(std::vector<std::string>(argv.begin() + 1, argv.end()), args);
                ++prompts;
                break;
            }
            case TAfter::Desktop: break;
            }
            EXPECT_FALSE(s.Driver().Suspended()) << Screen();
            EXPECT_FALSE(BoxOpen()) << Screen();
            if (item->Command == cmViewFile && Expect(*item) == TAfter::Desktop) {
                EXPECT_EQ(WindowCount(), windowsBefore + 1) << Screen();
                ++windowsOpened;
            }
            if (item->Command == cmShell) {
                EXPECT_EQ(int(os_.Runs.size()), runsBefore + 1);
                EXPECT_EQ(os_.Runs.back().Argv[0], "/nonexistent/interpreter");
                EXPECT_EQ(s.Driver().SuspendCount(), suspendsBefore + 1);
            }
            if (item->Command == cmResize) {
                // The front window is being moved: move it, grow it, leave.
                s.Press(kbRight);
                s.Press(kbDown);
                s.Press(kbLeft, kbLeftShiftDown);
                s.Press(kbUp, kbLeftShiftDown);
                s.Press(kbEnter);
            }
            if (item->Command == cmVideoMode) {
                EXPECT_EQ(ScreenHeight, 50);
                EXPECT_NE(s.Row(49).find("Tavrin/Win32"), std::string::npos);
                Choose(pullDowns[m].first, index);  // and back
                EXPECT_EQ(ScreenHeight, 25);
            }
            // The bars stay whole whatever the item did.
            EXPECT_EQ(s.Row(0).substr(71, 9), "10:20:30 ") << item->Name;
            EXPECT_EQ(s.Row(ScreenHeight - 1).rfind(" Tavrin/Win32 \xB3", 0), 0u) << item->Name;
        }
    }
    EXPECT_EQ(itemsChosen, 46);
    EXPECT_EQ(boxes, 5);  // three information boxes, two missing documents
    EXPECT_EQ(prompts, 17);
    EXPECT_EQ(windowsOpened, 16);  // fifteen documents and the short help

    // Windows with sixteen open: tile, cascade, walk, zoom, move by keys,
    // the screen resized under them (also very small), scroll, close.
    const int open = WindowCount();
    s.Press(kbShiftF4);
    s.Press(kbShiftF5);
    for (int i = 0; i < open; ++i) s.Press(kbF6);
    s.Press(kbF5);
    s.Press(kbF5);
    s.Press(kbCtrlF5);
    for (TKeyCode k : {kbLeft, kbLeft, kbUp}) s.Press(k);
    for (TKeyCode k : {kbRight, kbDown}) s.Press(k, kbLeftShiftDown);
    s.Press(kbEnter);
    s.Resize(132, 43);
    s.Press(kbShiftF4);
    s.Resize(20, 8);
    s.Press(kbShiftF5);
    s.Resize(80, 25);
    for (TKeyCode k : {kbPgDn, kbDown, kbCtrlPgDn, kbRight, kbEnd, kbHome, kbCtrlPgUp}) s.Press(k);
    s.Press(kbF1);  // a box across a resize
    s.Resize(100, 30);
    s.Press(kbEnter);
    s.Resize(80, 25);
    EXPECT_FALSE(BoxOpen());
    for (int i = 0; i < open; ++i) s.Press(kbAltF3);
    EXPECT_EQ(WindowCount(), 0) << Screen();

    // Quit through the menu.
    ASSERT_NE(quitItem, nullptr);
    Choose(pullDowns[quitMenu].first, quitIndex);
    EXPECT_TRUE(s.Finished());
}

// After a pull-down was open, a click on a window's scroll bar still scrolls.
TEST_F(ScriptedSession, MouseStillWorksAfterAPullDown) {
    auto& s = Start();
    ASSERT_EQ(s.Row(2).substr(1, 9), "Kurzhilfe");
    s.Click({79, 22});  // the down arrow of the vertical bar
    ASSERT_EQ(s.Row(2).substr(1, 17), "Kurzhilfe Zeile 1") << "a click on the arrow scrolls by one line";
    s.Press(kbF10);
    s.Press(kbDown);  // the first pull-down opens
    s.Press(kbEsc);
    s.Press(kbEsc);
    ASSERT_FALSE(BoxOpen());
    s.Click({79, 22});
    EXPECT_EQ(s.Row(2).substr(1, 17), "Kurzhilfe Zeile 2") << "the click after the pull-down did not scroll";
}

// Keys typed ahead, all queued before the first is handled: those behind the
// command shell act on the desktop once it is back; after a tool the first
// key answers its prompt and the keys waiting behind it go with it.
TEST_F(ScriptedSession, KeysTypedAheadAcrossTheShellAndATool) {
    const TEvent f9 = TEvent::Key(kbF9), altL = TEvent::Key(kbAltL), altP = TEvent::Key(kbAltP),
                 home = TEvent::Key(kbHome), enter = TEvent::Key(kbEnter), letter = TEvent::Key(TKeyCode('a'));
    struct TCase {
        const char* Name;
        std::vector<TEvent> Keys;
        int Runs;            // programs started: the interpreter, or the tool
        bool DocumentsOpen;  // the documents' pull-down shows at the end
    };
    const TCase cases[] = {
        {"the shell, then a menu", {f9, altL}, 1, true},
        {"the shell twice, then a menu", {f9, f9, altL}, 2, true},
        {"a tool, its key, then a menu and the shell", {altP, home, enter, letter, altL, f9}, 1, false},
        {"a tool whose prompt a menu key answers", {altP, home, enter, altL, f9}, 1, false},
        {"the shell, a tool, its key, then a menu", {f9, altP, home, enter, letter, altL}, 2, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        os_.Runs.clear();
        auto& s = Start();
        s.SendAll(c.Keys);
        EXPECT_FALSE(s.Driver().Suspended());
        EXPECT_EQ(int(os_.Runs.size()), c.Runs);
        EXPECT_EQ(Screen().find("Anleitung Fernhold") != std::string::npos, c.DocumentsOpen) << Screen();
        // The whole desktop is back.
        EXPECT_EQ(s.Row(0).substr(71, 9), "10:20:30 ");
        EXPECT_EQ(s.Row(24).rfind(" Tavrin/Win32 \xB3", 0), 0u);
        EXPECT_EQ(s.Row(2).substr(1, 9), "Kurzhilfe");
        session_.reset();
    }
}

// The terminal resized while a tool's prompt waits: the desktop comes back
// in the new size, clock and status line at its edges, fitted once.
TEST_F(ScriptedSession, AResizeAtAToolsPromptIsTheDesktopsSizeOnReturn) {
    auto& s = Start();
    s.SendAll({TEvent::Key(kbAltP), TEvent::Key(kbHome), TEvent::Key(kbEnter)});
    ASSERT_TRUE(s.Driver().Suspended());
    const int invalidates = s.Driver().InvalidateCount();
    s.Resize(100, 30);
    s.Press(TKeyCode('a'));
    EXPECT_FALSE(s.Driver().Suspended());
    EXPECT_EQ(os_.Runs.size(), 1u);
    EXPECT_EQ(s.Driver().InvalidateCount() - invalidates, 1);
    EXPECT_EQ(Desktop->GetBounds(), TRect(0, 1, 100, 29));
    EXPECT_EQ(s.Row(0).substr(91, 9), "10:20:30 ");
    EXPECT_EQ(s.Row(29).rfind(" Tavrin/Win32 \xB3", 0), 0u);
    EXPECT_EQ(s.Row(2).substr(1, 9), "Kurzhilfe");
}

}  // namespace
