// Background work in the idle pass: slices run between events until the work
// is done, the loop never blocks while some is left, and work that stops,
// ends or runs a nested pass inside a slice is left out as it should be.
#include "app/background_work.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/headless_session.h"
#include "support/test_app.h"

namespace {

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
    TCountedWork work(200);
    int runsWhenKeyCame = -1;
    TTestAppHooks hooks;
    hooks.Handle = [&](TEvent& e) {
        if (e.What != evKeyDown || e.KeyDown.KeyCode != kbF7) return false;
        runsWhenKeyCame = work.Runs;
        return true;
    };
    THeadlessSession session(TestApp(hooks));
    work.During = [&] {
        if (work.Runs == 1) session.Driver().PushKey(kbF7);
    };
    RunOnApp(session, [&] { work.Start(); });
    EXPECT_EQ(work.Runs, 200);
    EXPECT_FALSE(work.Running());
    EXPECT_FALSE(BackgroundWorkPending());
    EXPECT_EQ(runsWhenKeyCame, 1);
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

// Work that stops itself in a slice and is started again after it takes
// part again, to its end.
TEST_F(BackgroundWorkTest, WorkStoppedInItsSliceRunsAgainOnceStarted) {
    TCountedWork work(100);
    work.During = [&] {
        if (work.Runs == 2) work.Stop();
    };
    work.Start();
    while (RunBackgroundWork(0)) {}
    EXPECT_EQ(work.Runs, 2);
    work.During = nullptr;
    work.Start();
    EXPECT_TRUE(BackgroundWorkPending());
    while (RunBackgroundWork(0)) {}
    EXPECT_EQ(work.Runs, 100);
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
