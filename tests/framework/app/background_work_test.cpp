// Background work in the idle pass: slices run between events until the work
// is done, the loop never blocks while some is left, and work that stops,
// ends or runs a nested pass inside a slice is left out as it should be.
#include "app/background_work.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/application.h"
#include "app/headless_session.h"

namespace {

constexpr TCommand cmTestStartWork = 3200;

// Work of a given number of slices; each slice may do something more.
class TCountedWork : public TBackgroundWork {
public:
    explicit TCountedWork(int slices) : left_(slices) {}
    bool RunSlice() override {
        ++Runs;
        if (During) During();
        return --left_ > 0;
    }
    using TBackgroundWork::Start;
    using TBackgroundWork::Stop;
    int Runs = 0;
    std::function<void()> During;

private:
    int left_;
};

class TWorkApp : public TApplication {
public:
    TWorkApp() { InitViews(); }
    void HandleEvent(TEvent& e) override {
        TApplication::HandleEvent(e);
        if (e.What == evCommand && e.Message.Command == cmTestStartWork) {
            Work.Start();
            ClearEvent(e);
        } else if (e.What == evKeyDown && e.KeyDown.KeyCode == kbF7) {
            RunsWhenKeyCame = Work.Runs;
            ClearEvent(e);
        }
    }
    TCountedWork Work{200};
    int RunsWhenKeyCame = -1;
};

class BackgroundWorkTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = BackgroundBudgetMs;
        BackgroundBudgetMs = 0;  // one round a pass
    }
    void TearDown() override { BackgroundBudgetMs = saved_; }

private:
    int saved_ = 0;
};

// The program waits for input only once the work is done, and a key that
// comes during a slice is answered right after it, long before the end.
TEST_F(BackgroundWorkTest, SlicesRunBetweenEventsUntilTheWorkIsDone) {
    TWorkApp* app = nullptr;
    THeadlessSession* running = nullptr;
    THeadlessSession session([&] {
        auto made = std::make_unique<TWorkApp>();
        app = made.get();
        app->Work.During = [&] {
            if (app->Work.Runs == 1) running->Driver().PushKey(kbF7);
        };
        return made;
    });
    running = &session;
    session.Send(TEvent::Command(cmTestStartWork));
    EXPECT_EQ(app->Work.Runs, 200);
    EXPECT_FALSE(app->Work.Running());
    EXPECT_FALSE(BackgroundWorkPending());
    EXPECT_EQ(app->RunsWhenKeyCame, 1);
}

// Work that a slice stops or destroys gets no slice after, and a slice that
// runs a pass of its own (a modal box does) is not entered again meanwhile.
TEST_F(BackgroundWorkTest, StoppedDestroyedAndNestedWorkIsLeftOut) {
    auto first = std::make_unique<TCountedWork>(3);
    auto second = std::make_unique<TCountedWork>(100);
    auto third = std::make_unique<TCountedWork>(100);
    first->During = [&] {
        if (first->Runs == 1) second->Stop();
        if (first->Runs == 2) third.reset();
        if (first->Runs == 3) RunBackgroundWork(0);
    };
    first->Start();
    second->Start();
    third->Start();
    std::vector<int> rounds;
    while (RunBackgroundWork(0)) rounds.push_back(first->Runs);
    EXPECT_EQ(first->Runs, 3);
    EXPECT_EQ(second->Runs, 0);
    EXPECT_EQ(third, nullptr);
    EXPECT_FALSE(BackgroundWorkPending());
    EXPECT_EQ(rounds, (std::vector<int>{1, 2}));
}

// A budget keeps a pass slicing; 0 gives each piece one slice.
TEST_F(BackgroundWorkTest, TheBudgetSetsTheSlicesOfAPass) {
    TCountedWork a(1 << 30), b(1 << 30);
    a.Start();
    b.Start();
    EXPECT_TRUE(RunBackgroundWork(0));
    EXPECT_EQ(a.Runs, 1);
    EXPECT_EQ(b.Runs, 1);
    EXPECT_TRUE(RunBackgroundWork(20));
    EXPECT_GT(a.Runs, 2);
    EXPECT_EQ(a.Runs, b.Runs);
}

}  // namespace
