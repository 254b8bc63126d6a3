// Child programs. A program runs from an argument vector, never through a
// shell, so that no blank, quote or other character of a path or parameter
// can turn into code. It shares the environment and the current directory,
// and runs on a pseudo terminal of the program's own whose output is relayed
// to the user's terminal and recorded (posix_pty_job.h); where none can be
// had, on the user's terminal as a job of its own (posix_child_job.h), and
// nothing is recorded. Either way Ctrl-C and Ctrl-\ reach the child alone,
// SIGTERM and SIGHUP are passed on to it, and the child starts with the
// default dispositions and no blocked signals.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "system/posix/posix_child_job.h"
#include "system/posix/posix_os.h"
#include "system/posix/posix_pty_job.h"

namespace {

TStartError StartErrorOf(int error, const std::string& program) {
    switch (error) {
    case ENOENT:
    case ENOTDIR: {
        // The file is there and still "not found": the interpreter its "#!"
        // line names is missing.
        std::string path = program;
        std::replace(path.begin(), path.end(), '\\', '/');
        return !path.empty() && ::access(path.c_str(), F_OK) == 0 ? TStartError::NoInterpreter : TStartError::NotFound;
    }
    case EACCES:
    case EPERM: return TStartError::NoPermission;
    case ENOEXEC:
    case ELIBBAD: return TStartError::BadFormat;
    case ENOMEM:
    case EAGAIN: return TStartError::OutOfMemory;
    default: return TStartError::Other;
    }
}

TRunResult Spawn(const std::vector<std::string>& argv) {
    TRunResult result;
    int status = -1;
    int rc = 0;
    posix_job::TPtyRun onPty = posix_job::RunOnPty(argv);
    if (onPty.Started) {
        rc = onPty.Error;
        status = onPty.WaitStatus;
        result.Output = std::move(onPty.Output);
    } else {
        // Nothing to record with: the tool runs on this program's terminal.
        rc = posix_job::RunAndWait(argv, status);
        auto output = std::make_shared<TRunOutput>();
        output->Failure = std::move(onPty.Failure);
        result.Output = std::move(output);
    }
    if (!result.Output) result.Output = std::make_shared<TRunOutput>(TRunOutput{true, {}, {}, TRunOutput::TLoss::None});
    result.Error = std::uint32_t(rc);
    if (rc != 0) {
        result.Failure = StartErrorOf(rc, argv.empty() ? std::string() : argv[0]);
        return result;
    }
    if (status == -1) return result;
    if (WIFEXITED(status)) result.ExitCode = std::uint32_t(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) {
        result.Signal = WTERMSIG(status);
        result.SignalName = SignalName(result.Signal);
    }
    return result;
}

}  // namespace

std::string SignalName(int signal) {
    static const struct {
        int number;
        const char* name;
    } names[] = {
        {SIGHUP, "SIGHUP"},       {SIGINT, "SIGINT"},   {SIGQUIT, "SIGQUIT"},   {SIGILL, "SIGILL"},
        {SIGTRAP, "SIGTRAP"},     {SIGABRT, "SIGABRT"}, {SIGBUS, "SIGBUS"},     {SIGFPE, "SIGFPE"},
        {SIGKILL, "SIGKILL"},     {SIGUSR1, "SIGUSR1"}, {SIGSEGV, "SIGSEGV"},   {SIGUSR2, "SIGUSR2"},
        {SIGPIPE, "SIGPIPE"},     {SIGALRM, "SIGALRM"}, {SIGTERM, "SIGTERM"},   {SIGCHLD, "SIGCHLD"},
        {SIGCONT, "SIGCONT"},     {SIGSTOP, "SIGSTOP"}, {SIGTSTP, "SIGTSTP"},   {SIGTTIN, "SIGTTIN"},
        {SIGTTOU, "SIGTTOU"},     {SIGURG, "SIGURG"},   {SIGXCPU, "SIGXCPU"},   {SIGXFSZ, "SIGXFSZ"},
        {SIGVTALRM, "SIGVTALRM"}, {SIGPROF, "SIGPROF"}, {SIGWINCH, "SIGWINCH"}, {SIGSYS, "SIGSYS"},
    };
    for (const auto& n : names)
        if (n.number == signal) return n.name;
#if defined(SIGRTMIN)
    if (signal >= SIGRTMIN && signal <= SIGRTMAX) return "SIGRTMIN+" + std::to_string(signal - SIGRTMIN);
#endif
    return "SIG" + std::to_string(signal);
}

TRunResult TPosixOs::RunAndWait(const std::string& path, const std::string& params) {
    std::vector<std::string> argv{path};
    for (auto& piece : SplitAtBlanks(params)) argv.push_back(std::move(piece));
    return Spawn(argv);
}

TRunResult TPosixOs::RunArgvAndWait(const std::vector<std::string>& argv) { return Spawn(argv); }
