// The program's event loop driven through the headless driver: idle passes,
// the command-set broadcast, quitting, and following the screen's size.
#include <gtest/gtest.h>

#include <atomic>

#include "app/application.h"
#include "app/headless_session.h"
#include "app/screen.h"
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

class TTestApp : public TApplication {
public:
    TTestApp() {
        InitViews();
        Insert(new TListener);
    }
    void Idle() override {
        TApplication::Idle();
        ++idlePasses;
    }
    void HandleEvent(TEvent& e) override {
        TApplication::HandleEvent(e);
        if (e.What != evCommand) return;
        if (e.Message.Command == cmTestDisable) DisableCommand(cmTile);
        else if (e.Message.Command == cmTestRefuseQuit) Insert(new TRefuseQuit);
        else return;
        ClearEvent(e);
    }
};

std::unique_ptr<TProgram> MakeApp() { return std::make_unique<TTestApp>(); }

}  // namespace

TEST(EventLoop, DesktopFillsTheScreenBetweenTheBars) {
    THeadlessSession s(MakeApp);
    EXPECT_EQ(Desktop->GetBounds(), TRect(0, 1, 80, 24));
    EXPECT_EQ(s.Row(1), std::string(80, char(0xB1)));
    EXPECT_EQ(s.Driver().AttrAt(0, 1), 0x71);
    EXPECT_GT(idlePasses.load(), 0);
}

TEST(EventLoop, CommandSetChangeIsBroadcastOnceOnTheNextIdlePass) {
    TView::EnableCommand(cmTile);
    THeadlessSession s(MakeApp);
    int before = setChangedBroadcasts;
    s.Send(TEvent::Command(cmTestDisable));
    EXPECT_EQ(setChangedBroadcasts - before, 1);
    s.Send(TEvent::Command(cmTestDisable));  // no real change: no broadcast
    EXPECT_EQ(setChangedBroadcasts - before, 1);
    TView::EnableCommand(cmTile);
}

TEST(EventLoop, QuitEndsTheLoopUnlessAMemberRefuses) {
    {
        THeadlessSession s(MakeApp);
        s.Send(TEvent::Command(cmQuit));
        EXPECT_TRUE(s.Finished());
    }
    {
        THeadlessSession s(MakeApp);
        s.Send(TEvent::Command(cmTestRefuseQuit));
        s.Send(TEvent::Command(cmQuit));
        EXPECT_FALSE(s.Finished());
    }
}

TEST(EventLoop, FollowsTheScreenSize) {
    THeadlessSession s(MakeApp);
    s.Resize(100, 30);
    EXPECT_EQ(ScreenWidth, 100);
    EXPECT_EQ(ScreenHeight, 30);
    EXPECT_EQ(Desktop->GetBounds(), TRect(0, 1, 100, 29));
    EXPECT_EQ(s.Row(28), std::string(100, char(0xB1)));
    EXPECT_EQ(s.Driver().Screen().Width(), 100);
}

TEST(EventLoop, LineSwitchReadsTheNewModeBack) {
    THeadlessSession s(MakeApp);
    EXPECT_TRUE(HiResScreen);
    EXPECT_EQ(ScreenMode & smFont8x8, 0);
    s.Resize(80, 50);
    EXPECT_EQ(ScreenMode & smFont8x8, smFont8x8);
    EXPECT_EQ(ShadowSize.X, 1);
}
