// The main of every test program: gtest with a listener that puts the
// program-wide state back before each test and after it, the framework's and
// that of the layers the program links (support/program_state.h), so that
// each test starts from the state a program starts with, whatever the test
// before it changed, and no hook outlives the fake it points to.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "core/framework_state.h"
#include "support/program_state.h"

namespace {

std::vector<std::function<void()>>& StateResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

void ResetProgramState() {
    ResetFrameworkState();
    for (auto& reset : StateResets()) reset();
}

class TFreshProgramState : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { ResetProgramState(); }
    void OnTestEnd(const ::testing::TestInfo&) override { ResetProgramState(); }
};

}  // namespace

bool AddStateReset(std::function<void()> reset) {
    StateResets().push_back(std::move(reset));
    return true;
}

// Read by LeakSanitizer in the sanitizer builds, unused elsewhere. glibc's
// newlocale() keeps the search path it builds from LOCPATH, which the tests of
// a Latin-1 locale set: a block of the C library's that no caller can free.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TFreshProgramState);
    return RUN_ALL_TESTS();
}
