#include "app/background_work.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "system/os_services.h"

int BackgroundBudgetMs = 10;

namespace {

// The work taking part, in the order it started. A piece that stops while a
// pass goes over the list leaves a hole, filled in once no pass is running.
std::vector<TBackgroundWork*>& Registry() {
    static std::vector<TBackgroundWork*> works;
    return works;
}
int passDepth = 0;

// The work whose slices are running now, innermost last: left out of a
// nested pass. Only compared, never followed: a slice may destroy its work.
std::vector<const TBackgroundWork*>& Slicing() {
    static std::vector<const TBackgroundWork*> works;
    return works;
}
bool IsSlicing(const TBackgroundWork* work) {
    const auto& slicing = Slicing();
    return std::find(slicing.begin(), slicing.end(), work) != slicing.end();
}

void Compact() {
    auto& works = Registry();
    works.erase(std::remove(works.begin(), works.end(), nullptr), works.end());
}

}  // namespace

TBackgroundWork::~TBackgroundWork() { Stop(); }

void TBackgroundWork::Start() {
    if (running_) return;
    running_ = true;
    Registry().push_back(this);
}

void TBackgroundWork::Stop() {
    if (!running_) return;
    running_ = false;
    auto& works = Registry();
    std::replace(works.begin(), works.end(), this, static_cast<TBackgroundWork*>(nullptr));
    if (passDepth == 0) Compact();
}

bool BackgroundWorkPending() {
    for (const TBackgroundWork* work : Registry())
        if (work && !IsSlicing(work)) return true;
    return false;
}

bool RunBackgroundWork(int budgetMs) {
    const std::int64_t start = Os().MonotonicMs();
    ++passDepth;
    bool ran = true;
    while (ran) {
        ran = false;
        // By index: a slice may start or stop work, which changes the list.
        for (std::size_t i = 0; i < Registry().size(); ++i) {
            TBackgroundWork* work = Registry()[i];
            if (!work || IsSlicing(work)) continue;
            Slicing().push_back(work);
            const bool more = work->RunSlice();
            Slicing().pop_back();
            // The slice may have stopped, even destroyed, its work: only the
            // registry tells whether it is still there. Stopped and started
            // again, it takes part anew.
            if (i < Registry().size() && Registry()[i] == work && !more) work->Stop();
            ran = true;
        }
        if (Os().MonotonicMs() - start >= budgetMs) break;
    }
    if (--passDepth == 0) Compact();
    return BackgroundWorkPending();
}
