// The memory reserve that a failed allocation gives back, and the choice of
// the command interpreter that the command shell and batch files share.
#include "app/suspension.h"

#include <gtest/gtest.h>

#include <new>

#include "memory/low_memory.h"
#include "memory/memory_reserve.h"
#include "support/forwarding_os.h"

namespace {

TEST(MemoryReserve, AFailedAllocationGivesItBackAndMemoryCountsAsLow) {
    InitMemory();
    EXPECT_FALSE(SafetyPoolExhausted());
    std::new_handler handler = std::get_new_handler();
    ASSERT_NE(handler, nullptr);

    handler();  // what operator new does when it finds no memory
    EXPECT_TRUE(SafetyPoolExhausted());
    EXPECT_TRUE(LowMemory());
    handler();  // no reserve left: the next failure is a real one
    EXPECT_EQ(std::get_new_handler(), nullptr);

    InitMemory();  // set up again when the framework resumes
    EXPECT_FALSE(SafetyPoolExhausted());
    DoneMemory();
    EXPECT_EQ(std::get_new_handler(), nullptr);
    EXPECT_FALSE(SafetyPoolExhausted());
}

class TEnvironmentOs : public TForwardingOs {
public:
    std::vector<std::string> Environment;
    bool Switch = false;
    std::vector<std::string> EnvironmentStrings() override { return Environment; }
    bool BatchUsesSwitch() override { return Switch; }
};

TEST(CommandInterpreter, ComspecFirstThenTheUsersShellWhereThereIsNoComspecConvention) {
    struct TCase {
        std::vector<std::string> environment;
        bool batchUsesSwitch;
        std::string expected;
    } cases[] = {
        {{"COMSPEC=C:\\WINDOWS\\SYSTEM32\\CMD.EXE", "SHELL=/bin/zsh"}, true, "C:\\WINDOWS\\SYSTEM32\\CMD.EXE"},
        {{"ComSpec=/usr/bin/dash", "SHELL=/bin/zsh"}, false, "/usr/bin/dash"},
        {{"SHELL=/bin/zsh"}, false, "/bin/zsh"},
        {{"PATH=/bin"}, false, "/bin/sh"},
        // Windows without COMSPEC: nothing to start, no POSIX shell guessed.
        {{"SHELL=/bin/zsh"}, true, ""},
    };
    for (const TCase& c : cases) {
        TEnvironmentOs os;
        os.Environment = c.environment;
        os.Switch = c.batchUsesSwitch;
        EXPECT_EQ(CommandInterpreter(), c.expected) << c.environment.front();
    }
}

}  // namespace
