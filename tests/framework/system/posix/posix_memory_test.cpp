#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "system/posix/posix_os.h"

namespace {

// The page cache counts as available: a document being read fills it, and
// counting it as taken made the low-memory test trip with gigabytes to spare.
TEST(AvailableMemory, CountsThePageCacheAndNeverGuessesSmall) {
    const std::string modern =
        "MemTotal:       32000000 kB\nMemFree:           20000 kB\n"
        "MemAvailable:   20000000 kB\nBuffers:            1000 kB\nCached:         19000000 kB\n";
    EXPECT_EQ(AvailableFromMeminfo(modern), 20000000ull * 1024);
    const std::string old =
        "MemTotal:       32000000 kB\nMemFree:           20000 kB\nBuffers:            1000 kB\n"
        "Cached:         19000000 kB\nSwapCached:            0 kB\n";
    EXPECT_EQ(AvailableFromMeminfo(old), (20000ull + 1000 + 19000000) * 1024);
    EXPECT_EQ(AvailableFromMeminfo(""), UINT64_MAX);  // unreadable: unknown, not zero
}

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
