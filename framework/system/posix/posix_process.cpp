// Child programs. A program runs from an argument vector, never through a
// shell, so that no blank, quote or other character of a path or parameter
// can turn into code. It shares the terminal, the environment and the
// current directory, and the shell waits for it. While it runs, Ctrl-C and
// Ctrl-\ reach the child alone: the shell ignores SIGINT and SIGQUIT and the
// child starts with the default dispositions and no blocked signals.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "system/posix/posix_os.h"

extern char** environ;

namespace {

// Ignores SIGINT and SIGQUIT for its lifetime and puts the previous
// dispositions back afterwards.
class TInterruptsIgnored {
public:
    TInterruptsIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGINT, &ignore, &oldInt_);
        ::sigaction(SIGQUIT, &ignore, &oldQuit_);
    }
    ~TInterruptsIgnored() {
        ::sigaction(SIGINT, &oldInt_, nullptr);
        ::sigaction(SIGQUIT, &oldQuit_, nullptr);
    }
    TInterruptsIgnored(const TInterruptsIgnored&) = delete;
    TInterruptsIgnored& operator=(const TInterruptsIgnored&) = delete;

private:
    struct sigaction oldInt_ {};
    struct sigaction oldQuit_ {};
};

// Signals that the shell (or its terminal driver) may ignore and that an
// exec would pass on ignored; a child program gets their default actions.
constexpr int kDefaultSignals[] = {SIGINT, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD};

std::uint32_t Spawn(const std::vector<std::string>& args) {
    if (args.empty() || args[0].empty()) return ENOENT;
    std::string program = args[0];
    std::replace(program.begin(), program.end(), '\\', '/');

    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawnattr_t attr;
    if (int rc = ::posix_spawnattr_init(&attr); rc != 0) return std::uint32_t(rc);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    for (int sig : kDefaultSignals) sigaddset(&defaults, sig);
    sigemptyset(&none);
    ::posix_spawnattr_setsigdefault(&attr, &defaults);
    ::posix_spawnattr_setsigmask(&attr, &none);
    ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    // Ignored from before the start, so that an early Ctrl-C cannot end the
    // shell instead of the child.
    TInterruptsIgnored ignored;
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, program.c_str(), nullptr, &attr, argv.data(), environ);
    ::posix_spawnattr_destroy(&attr);
    if (rc != 0) return std::uint32_t(rc);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    // Any other failure of waitpid (ECHILD where SIGCHLD is ignored and the
    // child was reaped for us) still means that the child has ended.
    return 0;
}

}  // namespace

std::uint32_t TPosixOs::Execute(const std::string& path, const std::string& params) {
    std::vector<std::string> argv{path};
    for (auto& piece : SplitAtBlanks(params)) argv.push_back(std::move(piece));
    return Spawn(argv);
}

std::uint32_t TPosixOs::ExecuteArgv(const std::vector<std::string>& argv) { return Spawn(argv); }
