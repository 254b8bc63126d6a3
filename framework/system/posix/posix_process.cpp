// Child programs. A program runs from an argument vector, never through a
// shell, so that no blank, quote or other character of a path or parameter
// can turn into code. It shares the terminal, the environment and the
// current directory, and the shell waits for it as a job of its own
// (posix_child_job.h): Ctrl-C and Ctrl-\ reach the child alone, SIGTERM and
// SIGHUP are passed on to it, and the child starts with the default
// dispositions and no blocked signals.

#include "system/posix/posix_child_job.h"
#include "system/posix/posix_os.h"

namespace {

std::uint32_t Spawn(const std::vector<std::string>& argv) { return std::uint32_t(posix_job::RunAndWait(argv)); }

}  // namespace

std::uint32_t TPosixOs::Execute(const std::string& path, const std::string& params) {
    std::vector<std::string> argv{path};
    for (auto& piece : SplitAtBlanks(params)) argv.push_back(std::move(piece));
    return Spawn(argv);
}

std::uint32_t TPosixOs::ExecuteArgv(const std::vector<std::string>& argv) { return Spawn(argv); }
