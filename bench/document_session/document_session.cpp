// Runs the real program on a pseudo terminal with a large document as the
// help file it opens at start, and sets it side by side, in turns, with
// `less` on the same pseudo terminal and with `wc -l` on the same file.
//
//   document_session first-page PROGRAM DOC RUNS   first page: the program
//       with its small help file, with DOC, and less DOC; and wc -l DOC
//   document_session whole PROGRAM DOC RUNS        the whole of DOC known: the
//       program is sent Ctrl-End with its first frame and timed until DOC's
//       last line shows; memory while shown; and wc -l DOC
//   document_session cold PROGRAM DOC RUNS         DOC dropped from the page
//       cache before each run: first page, F1 answered, Alt-X obeyed
//
// PROGRAM is the built program; its help file is looked for beside it, so each
// run copies it into a folder of its own next to a link to DOC. DOC must end
// with the line "#END-OF-DOCUMENT#" (bench_viewer_load generate writes it).
// Every time is measured from the start of the process; each figure is printed
// as the median of the runs with the lowest and highest.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

constexpr const char* EndMarker = "#END-OF-DOCUMENT#";

// A program on a pseudo terminal of 80 x 25, its output gathered as it comes.
class TTerminalRun {
public:
    explicit TTerminalRun(const std::vector<std::string>& argv) {
        winsize size{25, 80, 0, 0};
        start_ = Clock::now();
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            setenv("TERM", "xterm-256color", 1);
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
    }
    ~TTerminalRun() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }

    // Milliseconds from the start until `text` has been written from byte
    // `from` of the output on, or -1 after timeoutMs. Answers the terminal's
    // cursor-position question as a terminal does.
    double WaitFor(const std::string& text, std::size_t from = 0, int timeoutMs = 30000) {
        const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (out_.find(text, from) != std::string::npos) return MsSince(start_);
            if (Clock::now() >= until) return -1;
            Read(1);
        }
    }
    void Send(const std::string& keys) {
        if (write(master_, keys.data(), keys.size()) != ssize_t(keys.size())) std::perror("write");
    }
    std::size_t Written() const { return out_.size(); }
    pid_t Pid() const { return pid_; }
    // Milliseconds from now until the process has ended, or -1.
    double WaitForExit(int timeoutMs = 30000) {
        const auto start = Clock::now();
        while (MsSince(start) < timeoutMs) {
            Read(1);
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return MsSince(start);
            }
        }
        return -1;
    }
    // Resident memory now, in bytes.
    long long ResidentBytes() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6) * 1024;
        return -1;
    }
    double MsSinceStart() const { return MsSince(start_); }

private:
    void Read(int timeoutMs) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return;
        char buffer[65536];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) return;
        out_.append(buffer, std::size_t(n));
        if (!answered_ && out_.find("\x1b[6n") != std::string::npos) answered_ = write(master_, "\x1b[1;1R", 6) == 6;
    }

    Clock::time_point start_;
    pid_t pid_ = -1;
    int master_ = -1;
    std::string out_;
    bool answered_ = false;
};

// A folder with a copy of the program and, as its help file, the given one.
std::string ProgramBeside(const std::string& program, const std::string& helpFile, const std::string& folder) {
    fs::create_directories(folder);
    const fs::path copy = fs::path(folder) / "tavrin";
    fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
    fs::remove(fs::path(folder) / "tavrin.txt");
    fs::create_symlink(fs::absolute(helpFile), fs::path(folder) / "tavrin.txt");
    return copy.string();
}

// wc -l as a whole process, its output to /dev/null.
double WcMs(const std::string& doc) {
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        execl("/usr/bin/wc", "wc", "-l", doc.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? MsSince(start) : -1;
}

std::string FirstLine(const std::string& doc) {
    std::ifstream in(doc);
    std::string line;
    std::getline(in, line);
    return line.substr(0, 20);
}

// Drops the file's pages from the page cache, as `dd iflag=nocache count=0`.
void DropFromCache(const std::string& doc) {
    const int fd = open(doc.c_str(), O_RDONLY);
    if (fd < 0) return;
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
}

std::map<std::string, std::vector<double>> figures;
std::vector<std::string> order;

void Note(const std::string& name, double value) {
    if (!figures.count(name)) order.push_back(name);
    figures[name].push_back(value);
}

void Print() {
    for (const std::string& name : order) {
        std::vector<double> v = figures[name];
        std::sort(v.begin(), v.end());
        std::printf("%-44s median %10.1f   low %10.1f   high %10.1f   (%zu runs)\n", name.c_str(), v[v.size() / 2],
                    v.front(), v.back(), v.size());
    }
}

int FirstPage(const std::string& program, const std::string& doc, int runs, const std::string& work) {
    const std::string small = ProgramBeside(program, fs::path(program).parent_path() / "tavrin.txt", work + "/small");
    const std::string large = ProgramBeside(program, doc, work + "/large");
    const std::string first = FirstLine(doc);
    const std::string name = fs::path(doc).filename().string();
    for (int run = 0; run < runs; ++run) {
        {
            TTerminalRun shell({small});
            Note("program, small help file: first frame (ms)", shell.WaitFor("Ende"));
        }
        {
            TTerminalRun shell({large});
            // The status line's last key comes after the document's page.
            const double page = shell.WaitFor(first);
            const double frame = shell.WaitFor("Ende");
            Note("program, document: first page (ms)", std::max(page, frame));
        }
        {
            TTerminalRun less({"/usr/bin/less", doc});
            // The page, then less's prompt: the file's name.
            less.WaitFor(first);
            Note("less: first page (ms)", less.WaitFor(name));
        }
        Note("wc -l (ms)", WcMs(doc));
    }
    Print();
    return 0;
}

int Whole(const std::string& program, const std::string& doc, int runs, const std::string& work) {
    const std::string small = ProgramBeside(program, fs::path(program).parent_path() / "tavrin.txt", work + "/small");
    const std::string large = ProgramBeside(program, doc, work + "/large");
    const long long size = (long long)fs::file_size(doc);
    for (int run = 0; run < runs; ++run) {
        long long idle = 0;
        {
            TTerminalRun shell({small});
            shell.WaitFor("Ende");
            shell.WaitFor("\x1b", shell.Written() + 1, 200);
            idle = shell.ResidentBytes();
        }
        {
            TTerminalRun shell({large});
            shell.WaitFor("Ende");
            shell.Send("\x1b[1;5F");  // Ctrl-End
            const double known = shell.WaitFor(EndMarker);
            Note("program: whole document known (ms)", known);
            Note("memory while shown above the idle program (MB)", double(shell.ResidentBytes() - idle) / 1e6);
            shell.Send("\x1bx");
            shell.WaitForExit();
        }
        Note("wc -l (ms)", WcMs(doc));
    }
    Note("document size (MB)", double(size) / 1e6);
    Print();
    return 0;
}

int Cold(const std::string& program, const std::string& doc, int runs, const std::string& work) {
    const std::string large = ProgramBeside(program, doc, work + "/large");
    const std::string first = FirstLine(doc);
    for (int run = 0; run < runs; ++run) {
        for (const bool quit : {false, true}) {
            DropFromCache(doc);
            TTerminalRun shell({large});
            const double page = shell.WaitFor(first);
            const double frame = shell.WaitFor("Ende");
            Note("cold: desktop and first page (ms)", std::max(page, frame));
            if (!quit) {
                const double sent = shell.MsSinceStart();
                const std::size_t from = shell.Written();
                shell.Send("\x1bOP");  // F1
                Note("cold: F1 answered, after the key (ms)", shell.WaitFor("Kurzanleitung", from) - sent);
                const bool reading = shell.WaitFor(EndMarker, 0, 0) < 0;
                Note("cold: document still being read then (1 = yes)", reading ? 1 : 0);
            } else {
                shell.WaitFor("%", 0, 200);
                shell.Send("\x1bx");
                Note("cold: Alt-X mid-read, to the process's end (ms)", shell.WaitForExit());
            }
        }
    }
    Print();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s first-page|whole|cold PROGRAM DOC RUNS\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1], program = fs::absolute(argv[2]).string(), doc = fs::absolute(argv[3]).string();
    const int runs = std::atoi(argv[4]);
    const std::string work =
        (fs::temp_directory_path() / ("tavrin-document-session-" + std::to_string(getpid()))).string();
    int result = 2;
    if (mode == "first-page") result = FirstPage(program, doc, runs, work);
    if (mode == "whole") result = Whole(program, doc, runs, work);
    if (mode == "cold") result = Cold(program, doc, runs, work);
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return result;
}
