// The choice of the command interpreter that the command shell and batch
// files share.
#include "launch/command_interpreter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/kit/forwarding_os.h"

namespace {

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
