#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "system/posix/posix_os.h"

namespace {

TEST(AvailableMemory, IsBoundedByTheAddressSpaceLimit) {
    TPosixOs os;
    EXPECT_GT(os.AvailableMemory(), 0u);

    // In a child, so that the limit stays there.
    const pid_t pid = ::fork();
    if (pid == 0) {
        unsigned long long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t room = 64ull << 20;
        const rlimit limit{pages * ::sysconf(_SC_PAGESIZE) + room, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(2);
        const std::uint64_t available = os.AvailableMemory();
        ::_exit(available > 0 && available <= room ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
