// The program's own threads take none of the signals sent to the process:
// the kernel gives such a signal to any thread that does not block it, and
// the terminal's handlers must run on the main thread.
#include "system/worker_thread.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>

namespace {

sigset_t MaskOfThisThread() {
    sigset_t mask;
    ::pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return mask;
}

TEST(WorkerThreadTest, BlocksTheSignalsSentToTheProcessButNotItsOwnFaults) {
    sigset_t none;
    sigemptyset(&none);
    sigset_t before;
    ::pthread_sigmask(SIG_SETMASK, &none, &before);

    sigset_t workerMask;
    StartWorkerThread([&] { workerMask = MaskOfThisThread(); }).join();

    for (int sig : {SIGWINCH, SIGCONT, SIGTSTP, SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGUSR1, SIGALRM, SIGCHLD})
        EXPECT_EQ(sigismember(&workerMask, sig), 1) << sigabbrev_np(sig);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        EXPECT_EQ(sigismember(&workerMask, sig), 0) << sigabbrev_np(sig);

    // The starting thread's own mask is as it was.
    const sigset_t after = MaskOfThisThread();
    for (int sig = 1; sig < 32; ++sig) EXPECT_EQ(sigismember(&after, sig), 0) << sig;
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

// The address space the process has reserved, in bytes.
std::uint64_t AddressSpace() {
    std::uint64_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages * std::uint64_t(::sysconf(_SC_PAGESIZE));
}

// A thread that allocates a small block takes no heap of its own, which
// would reserve 64 MiB of address space and count against a limit on it.
TEST(WorkerThreadTest, SmallAllocationsTakeNoHeapOfTheirOwn) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer brings its own heap and its own reservations";
#endif
    std::mutex mutex;
    std::condition_variable changed;
    bool allocated = false, measured = false;
    const std::uint64_t before = AddressSpace();
    std::thread worker = StartWorkerThread([&] {
        auto block = std::make_unique<char[]>(100);
        std::unique_lock lock(mutex);
        allocated = true;
        changed.notify_all();
        changed.wait(lock, [&] { return measured; });
    });
    std::uint64_t during = 0;
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return allocated; });
        during = AddressSpace();
        measured = true;
        changed.notify_all();
    }
    worker.join();
    // The thread's stack (8 MiB as a rule) and little else.
    EXPECT_LT(during - before, std::uint64_t(32) << 20) << (during - before) / 1024 << " KiB";
}

}  // namespace
