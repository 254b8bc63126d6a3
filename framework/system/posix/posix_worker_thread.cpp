#include "system/worker_thread.h"

#include <pthread.h>
#include <signal.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The signals a thread raises by its own fault: blocked, they would end the
// process without its handler (and leave the terminal raw).
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT};

// Blocks the asynchronous signals on the calling thread for its lifetime; a
// thread started meanwhile keeps that mask from its first instruction on.
class TBlockedForNewThreads {
public:
    TBlockedForNewThreads() {
        sigset_t set;
        sigfillset(&set);
        for (int sig : kFaultSignals) sigdelset(&set, sig);
        ::pthread_sigmask(SIG_BLOCK, &set, &old_);
    }
    ~TBlockedForNewThreads() { ::pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
    TBlockedForNewThreads(const TBlockedForNewThreads&) = delete;
    TBlockedForNewThreads& operator=(const TBlockedForNewThreads&) = delete;

private:
    sigset_t old_;
};

}  // namespace

std::thread StartWorkerThread(std::function<void()> body) {
#if defined(__GLIBC__)
    // The threads take their tables from the system and allocate only a few
    // small blocks; a heap of its own would reserve 64 MiB of address space
    // for each, which counts against a limit on it (ulimit -v): how far a
    // document was read then depended on which thread allocated first.
    static const bool sharedHeap = ::mallopt(M_ARENA_MAX, 1) == 1;
    (void)sharedHeap;
#endif
    TBlockedForNewThreads blocked;
    return std::thread(std::move(body));
}

TProcessSignalsBlocked::TProcessSignalsBlocked() {
    static_assert(sizeof(sigset_t) <= sizeof saved_);
    sigset_t set;
    sigfillset(&set);
    for (int sig : kFaultSignals) sigdelset(&set, sig);
    ::pthread_sigmask(SIG_BLOCK, &set, reinterpret_cast<sigset_t*>(saved_));
}

TProcessSignalsBlocked::~TProcessSignalsBlocked() {
    ::pthread_sigmask(SIG_SETMASK, reinterpret_cast<const sigset_t*>(saved_), nullptr);
}
