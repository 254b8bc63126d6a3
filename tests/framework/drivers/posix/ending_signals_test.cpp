// The rescue's list of ending signals against what the system does: every
// signal whose default action kills a process is in it, and nothing else.
#include "drivers/posix/session/ending_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::string NameOf(int sig) {
    const char* name = sigabbrev_np(sig);
    return (name ? std::string("SIG") + name : std::string("signal")) + " (" + std::to_string(sig) + ")";
}

// Sends each signal to a child of its own that left the default action in
// place, and tells which of them ended their child.
std::vector<int> SignalsThatKillByDefault(const std::vector<int>& candidates) {
    std::vector<pid_t> children;
    for (int sig : candidates) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            struct sigaction dfl {};
            dfl.sa_handler = SIG_DFL;
            ::sigaction(sig, &dfl, nullptr);
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            for (int i = 0; i < 50; ++i) ::usleep(10000);  // half a second, then survived
            ::_exit(0);
        }
        children.push_back(pid);
    }
    std::this_thread::sleep_for(50ms);  // each child has its default action in place
    for (std::size_t i = 0; i < children.size(); ++i) ::kill(children[i], candidates[i]);
    std::vector<int> killed;
    for (std::size_t i = 0; i < children.size(); ++i) {
        int status = 0;
        ::waitpid(children[i], &status, WUNTRACED);
        if (WIFSTOPPED(status)) {  // a stop signal: it stopped, it did not end
            ::kill(children[i], SIGKILL);
            ::waitpid(children[i], &status, 0);
            continue;
        }
        if (WIFSIGNALED(status) && WTERMSIG(status) == candidates[i]) killed.push_back(candidates[i]);
    }
    return killed;
}

TEST(EndingSignalsTest, AreExactlyTheSignalsWhoseDefaultKills) {
    std::vector<int> every;
    for (int sig = 1; sig <= SIGRTMAX; ++sig) {
        struct sigaction current {};
        // SIGKILL ends the process with no handler first; the C library's
        // own signals (glibc's thread signals) take no handler either.
        if (sig != SIGKILL && ::sigaction(sig, nullptr, &current) == 0) every.push_back(sig);
    }
    const std::vector<int> killing = SignalsThatKillByDefault(every);
    const std::vector<int> list = EndingSignals();
    for (int sig : killing)
        EXPECT_TRUE(std::find(list.begin(), list.end(), sig) != list.end()) << NameOf(sig) << " is missing";
    for (int sig : list)
        EXPECT_TRUE(std::find(killing.begin(), killing.end(), sig) != killing.end())
            << NameOf(sig) << " does not end a process";
    // The ones the handlers were once missing, by name.
    for (int sig : {SIGRTMIN, SIGRTMAX, SIGIO, SIGBUS, SIGFPE, SIGILL})
        EXPECT_TRUE(std::find(list.begin(), list.end(), sig) != list.end()) << NameOf(sig);
}

}  // namespace
