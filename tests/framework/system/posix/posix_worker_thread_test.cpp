// The program's own threads take none of the signals sent to the process:
// the kernel gives such a signal to any thread that does not block it, and
// the terminal's handlers must run on the main thread.
#include "system/worker_thread.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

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

}  // namespace
