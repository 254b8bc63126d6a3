// The program's event loop driven through the headless driver: idle passes,
// the command-set broadcast, quitting, following the screen's size, and the
// return from a child program.
#include <gtest/gtest.h>

#include <atomic>

#include "app/application.h"
#include "app/headless_session.h"
#include "app/screen.h"
#include "support/kit/test_os.h"
#include "support/test_app.h"
#include "views/desktop.h"

namespace {

constexpr TCommand cmTestDisable = 3000;
constexpr TCommand cmTestRefuseQuit = 3001;

std::atomic<int> idlePasses{0};
std::atomic<int> setChangedBroadcasts{0};

// Counts the broadcasts it sees.
class TListener : public TView {
public:
    TListener() : TView(TRect(0, 0, 1, 1)) { EventMask |= evBroadcast; }
    void HandleEvent(TEvent& e) override {
        if (e.What == evBroadcast && e.Message.Command == cmCommandSetChanged) ++setChangedBroadcasts;
    }
};

class TRefuseQuit : public TView {
public:
    TRefuseQuit() : TView(TRect(0, 0, 1, 1)) {}
    bool Valid(TCommand c) override { return c != cmQuit; }
};

// The tests' application with a broadcast listener, counting its idle
// passes, and acting on cmTestDisable and cmTestRefuseQuit.
THeadlessSession::TFactory MakeApp() {
    TTestAppHooks hooks;
    hooks.Started = [](TApplication& app) { app.Insert(new TListener); };
    hooks.Idle = [] { ++idlePasses; };
    hooks.Handle = [](TEvent& e) {
        if (e.What != evCommand) return false;
        if (e.Message.Command == cmTestDisable) TView::DisableCommands({cmTile});
        else if (e.Message.Command == cmTestRefuseQuit) Application->Insert(new TRefuseQuit);
        else return false;
        return true;
    };
    return TestApp(hooks);
}

}  // namespace

TEST(EventLoop, DesktopFillsTheScreenBetweenTheBars) {
    THeadlessSession s(MakeApp());
    EXPECT_EQ(Desktop->GetBounds(), TRect(0, 1, 80, 24));
    EXPECT_EQ(s.Row(1), std::string(80, char(0xB1)));
    EXPECT_EQ(s.Driver().AttrAt(0, 1), 0x71);
    EXPECT_GT(idlePasses.load(), 0);
}

TEST(EventLoop, CommandSetChangeIsBroadcastOnceOnTheNextIdlePass) {
    TView::EnableCommands({cmTile});
    THeadlessSession s(MakeApp());
    int before = setChangedBroadcasts;
    s.Send(TEvent::Command(cmTestDisable));
    EXPECT_EQ(setChangedBroadcasts - before, 1);
    s.Send(TEvent::Command(cmTestDisable));  // no real change: no broadcast
    EXPECT_EQ(setChangedBroadcasts - before, 1);
    TView::EnableCommands({cmTile});
}

TEST(EventLoop, QuitEndsTheLoopUnlessAMemberRefuses) {
    {
        THeadlessSession s(MakeApp());
        s.Send(TEvent::Command(cmQuit));
        EXPECT_TRUE(s.Finished());
    }
    {
        THeadlessSession s(MakeApp());
        s.Send(TEvent::Command(cmTestRefuseQuit));
        s.Send(TEvent::Command(cmQuit));
        EXPECT_FALSE(s.Finished());
    }
}

TEST(EventLoop, FollowsTheScreenSize) {
    THeadlessSession s(MakeApp());
    s.Resize(100, 30);
    EXPECT_EQ(ScreenWidth, 100);
    EXPECT_EQ(ScreenHeight, 30);
    EXPECT_EQ(Desktop->GetBounds(), TRect(0, 1, 100, 29));
    EXPECT_EQ(s.Row(28), std::string(100, char(0xB1)));
    EXPECT_EQ(s.Driver().Screen().Width(), 100);
}

TEST(EventLoop, LineSwitchReadsTheNewModeBack) {
    THeadlessSession s(MakeApp());
    EXPECT_TRUE(HiResScreen);
    EXPECT_EQ(ScreenMode & smFont8x8, 0);
    s.Resize(80, 50);
    EXPECT_EQ(ScreenMode & smFont8x8, smFont8x8);
    EXPECT_EQ(ShadowSize.X, 1);
}

namespace {

// How often the application is fitted to the screen and drawn.
std::atomic<int> fits{0}, draws{0};

THeadlessSession::TFactory CountingApp() {
    TTestAppHooks hooks;
    hooks.Fitted = [] { ++fits; };
    hooks.Drawn = [] { ++draws; };
    return TestApp(hooks);
}

// A child program during whose run the console is resized to each of Sizes;
// it starts the counts afresh.
class TResizingChildOs : public TTestOs {
public:
    TRunResult RunAndWait(const std::string&, const std::string&) override {
        auto& driver = static_cast<THeadlessDriver&>(CurrentDriver());
        fits = draws = 0;
        InvalidatesBefore = driver.InvalidateCount();
        FlushesBefore = driver.FlushCount();
        for (TPoint size : Sizes) driver.Resize(size.X, size.Y);
        return {};
    }
    std::vector<TPoint> Sizes;
    int InvalidatesBefore = 0, FlushesBefore = 0;
};

}  // namespace

// The return from a child program is one redraw, however often the console
// was resized meanwhile: the application is fitted to the screen once, asks
// once for every cell, draws once and sends one frame, in the size the
// screen has now.
TEST(EventLoop, TheReturnFromAChildProgramIsOneRedrawInTheSizeTheScreenHasNow) {
    const struct {
        const char* Name;
        std::vector<TPoint> Sizes;
        TPoint Screen;
        int ShadowWidth;
    } cases[] = {
        {"unchanged", {}, {80, 25}, 2},
        {"resized", {{100, 30}}, {100, 30}, 2},
        {"resized twice", {{100, 30}, {90, 28}}, {90, 28}, 2},
        {"to 50 lines", {{80, 50}}, {80, 50}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TResizingChildOs os;
        os.Sizes = c.Sizes;
        TInstalledOs installed(os);
        THeadlessSession s(CountingApp());
        RunOnApp(s, [] { static_cast<TApplication*>(Application)->DosShell("child"); });
        EXPECT_EQ(s.Driver().SuspendCount(), 1);
        EXPECT_EQ(fits, 1);
        EXPECT_EQ(draws, 1);
        EXPECT_EQ(s.Driver().InvalidateCount() - os.InvalidatesBefore, 1);
        EXPECT_EQ(s.Driver().FlushCount() - os.FlushesBefore, 1);
        EXPECT_EQ(TPoint(ScreenWidth, ScreenHeight), c.Screen);
        EXPECT_EQ(Desktop->GetBounds(), TRect(0, 1, c.Screen.X, c.Screen.Y - 1));
        EXPECT_EQ(s.Driver().Screen().Width(), c.Screen.X);
        EXPECT_EQ(s.Row(c.Screen.Y - 2), std::string(std::size_t(c.Screen.X), char(0xB1)));
        EXPECT_EQ(ShadowSize.X, c.ShadowWidth);
    }
}

// The repaint key, wherever it is pressed, asks once for every cell and draws
// once at the size the screen has, and no view sees it as a key. With a menu
// open (a loop of its own) the menu stays open.
TEST(EventLoop, TheRepaintKeyDrawsEverythingAgainAndIsNoKeyOfAView) {
    static std::atomic<int> keysSeen{0};
    keysSeen = 0;
    TTestAppHooks hooks;
    hooks.Drawn = [] { ++draws; };
    hooks.Handle = [](TEvent& e) {
        if (e.What == evKeyDown && e.KeyDown.KeyCode == kRepaintKey) ++keysSeen;
        return false;
    };
    THeadlessSession s(TestApp(hooks));
    for (const bool menuOpen : {false, true}) {
        SCOPED_TRACE(menuOpen ? "menu open" : "desktop");
        if (menuOpen) s.Press(kbF10);
        const std::string menuRow = s.Row(1);
        const int invalidates = s.Driver().InvalidateCount();
        draws = 0;
        s.Press(kRepaintKey);
        EXPECT_EQ(s.Driver().InvalidateCount() - invalidates, 1);
        EXPECT_EQ(draws, 1);
        EXPECT_EQ(s.Row(1), menuRow);
    }
    EXPECT_EQ(keysSeen, 0);
}
