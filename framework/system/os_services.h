// The second seam to the platform: files, environment, processes, memory and
// time. Portable code asks Os(); each platform implements TOsServices in its
// own folder (posix/, win32/), and tests install a fake with SetOs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A directory entry as the platform's directory search reports it.
struct TDirEntry {
    std::string Name;  // the name as the file system stores it
    bool IsDirectory = false;
    bool IsRegular = false;  // a plain file (not a device, FIFO, socket, ...)
    std::uint64_t Size = 0;  // in bytes, for regular files
    // Where the file system distinguishes letter case, the path of the entry
    // with every directory component as stored, filled when the look-up had
    // to match a directory component without regard to case (the path as
    // asked would not open). Empty otherwise: the asked directory part, with
    // Name as its last component, names the entry.
    std::string StoredPath;
};

struct TTimeOfDay {
    int Hour = 0, Minute = 0, Second = 0, Hundredths = 0;
};

// The bytes of a file in memory, writable: a copy-on-write mapping of the file
// or memory it was read into. Changes stay in this process; the file is never
// written.
class TFileImage {
public:
    virtual ~TFileImage() = default;
    virtual char* Data() = 0;
    virtual std::size_t Size() const = 0;
    // A hint that the bytes from offset on, size of them, are read next: a
    // mapping may start fetching them from disk meanwhile.
    virtual void WillNeed(std::size_t /*offset*/, std::size_t /*size*/) {}
};

// Memory taken from the system for a large table, given back with the object.
class TMemoryBlock {
public:
    virtual ~TMemoryBlock() = default;
    virtual void* Data() = 0;
};

// A file opened for reading. Read returns the number of bytes read, 0 at the
// end, -1 on an error.
class TFileReader {
public:
    virtual ~TFileReader() = default;
    virtual long long Read(char* buffer, std::size_t size) = 0;
    // Reads from `offset` on, leaving the position of Read alone; safe to call
    // from several threads at once, so that parts of a file can be read side
    // by side. Only where ReadsAnywhere() says so.
    virtual bool ReadsAnywhere() const { return false; }
    virtual long long ReadAt(std::uint64_t /*offset*/, char* /*buffer*/, std::size_t /*size*/) { return -1; }
    // Maps the first `size` bytes of the file (fewer if the file is shorter
    // now) copy-on-write, without reading them yet; nullptr where the file is
    // not to be mapped, and the caller reads it instead. The
    // image stays valid after the reader is gone. A file that another program
    // cuts shorter while it is mapped reads as zero bytes from the cut on.
    virtual std::unique_ptr<TFileImage> Map(std::uint64_t /*size*/) { return nullptr; }
};

// Why a program could not be started, as far as the shell tells reasons
// apart.
enum class TStartError {
    None,
    NotFound,       // the file is gone (since it was found)
    NoPermission,   // the file may not be run
    BadFormat,      // not a format this system runs
    NoInterpreter,  // the interpreter it names (a batch file's, a script's) is missing
    OutOfMemory,
    Other,
};

// What a program run put on the screen, as the user saw it there: its lines
// in code page 437, each ended by '\n', those that scrolled off included,
// a progress counter in its last state, no colours. Kept per run so that the
// desktop can show it as a document.
struct TRunOutput {
    // Runs keep at most this much text; a longer one keeps its end.
    static constexpr std::size_t MaxBytes = std::size_t(64) << 20;
    enum class TLoss {
        None,
        ConsoleBuffer,  // the console's buffer no longer held the run's first lines
        Cap,            // the run printed more than MaxBytes; its first lines were dropped
    };
    bool Recorded = false;  // false: Failure says why nothing was kept
    std::string Failure;    // one sentence for a box (code page 437)
    std::string Text;
    TLoss Loss = TLoss::None;
};

// How a program run went: whether it started, and how it ended.
struct TRunResult {
    std::uint32_t Error = 0;  // 0: started and ended; else the platform's error code
    TStartError Failure = TStartError::None;
    // The program's exit code (on Windows also the code of an exception
    // that ended it, 0xC0000005 and the like).
    std::uint32_t ExitCode = 0;
    int Signal = 0;          // the signal that ended it (POSIX), 0 for none
    std::string SignalName;  // its name, "SIGTERM"
    // What it printed; null where the platform records nothing (test fakes).
    std::shared_ptr<const TRunOutput> Output;
};

// The result of a program that could not be started.
inline TRunResult NotStarted(std::uint32_t error, TStartError why) {
    TRunResult run;
    run.Error = error;
    run.Failure = why;
    return run;
}

// The platform's services, one interface a job, so that code that needs only
// one of them (the memory for a table, the clock) takes only that.

class TFileServices {
public:
    virtual ~TFileServices() = default;
    // The directory search for one path (no wildcards): true when an entry
    // matches, by the platform's name rules, with that entry.
    virtual bool FindEntry(const std::string& path, TDirEntry& entry) = 0;
    // Full-path resolution against the current directory; the empty string
    // when it fails.
    virtual std::string FullPath(const std::string& path) = 0;
    virtual std::string CurrentDirectory() = 0;
    // The absolute path of the running program's file.
    virtual std::string ModulePath() = 0;
    // A name or path as the file system stores it, in code page 437 for the
    // screen. Only for showing: the stored form is the one that opens it.
    virtual std::string DisplayName(const std::string& name) { return name; }
    // Opens a regular file for reading without ever blocking; nullptr when it
    // cannot be opened.
    virtual std::unique_ptr<TFileReader> OpenForReading(const std::string& path) = 0;
};

// The environment and the programs run from it.
class TProcessServices {
public:
    virtual ~TProcessServices() = default;
    // The process environment, one "name=value" string an entry, in order.
    virtual std::vector<std::string> EnvironmentStrings() = 0;
    // Runs a program in this console and waits for its end; tells whether it
    // started and how it ended. Where programs
    // take an argument vector (POSIX) the parameter string is split at
    // blanks, and no command interpreter sees it.
    virtual TRunResult RunAndWait(const std::string& path, const std::string& params) = 0;
    // Runs a program from an argument vector (argv[0] is the program's path)
    // without any command interpreter in between, like RunAndWait. Where
    // programs take one command line (Windows) the vector is joined with
    // blanks, each element as it is.
    virtual TRunResult RunArgvAndWait(const std::vector<std::string>& argv) {
        if (argv.empty()) return NotStarted(22, TStartError::Other);  // EINVAL, and ERROR_BAD_COMMAND on Windows
        std::string params;
        for (std::size_t i = 1; i < argv.size(); ++i) {
            if (i > 1) params += ' ';
            params += argv[i];
        }
        return RunAndWait(argv[0], params);
    }
    // How a batch file is run. True (Windows): the interpreter, "/c", the
    // batch file and its parameters in one command line. False (POSIX
    // shells): the interpreter gets the batch file and each parameter as
    // arguments of their own, and needs no switch.
    virtual bool BatchUsesSwitch() { return true; }
    // The character between the directories of PATH (';' on Windows, ':' on
    // POSIX).
    virtual char PathListSeparator() { return ';'; }
    // The command that leaves the command interpreter, as the user types it
    // ("EXIT" for the DOS-style interpreters; POSIX shells know only "exit").
    virtual std::string ShellExitCommand() { return "EXIT"; }
};

class TMemoryServices {
public:
    virtual ~TMemoryServices() = default;
    // Bytes this process may still take (physical memory available, and any
    // address-space limit on the process).
    virtual std::uint64_t AvailableMemory() = 0;
    // `bytes` of memory for a table that is filled from its start (the line
    // offsets of a document), in the largest pages the platform gives without
    // asking for rights, so that filling it costs few page faults; nullptr
    // when it cannot be had. By default plain heap memory.
    virtual std::unique_ptr<TMemoryBlock> AllocateTable(std::size_t bytes);
    // `bytes` of memory for a document's text, at any address; nullptr when
    // they cannot be had. A request too large fails on its own: it never
    // draws on the program's memory reserve, which is there for memory that
    // really runs out. By default from malloc.
    virtual std::unique_ptr<TMemoryBlock> AllocateText(std::size_t bytes);
    // A hint that the `size` bytes at `data`, fresh memory that is about to
    // be filled whole (a document's text), had best come in the largest pages
    // the platform gives without asking for rights. By default nothing.
    virtual void PreferLargePages(void* /*data*/, std::size_t /*size*/) {}
    // Takes that hint back for the `size` bytes at `data`, none of them
    // touched yet: where a huge page came slow (memory compacted for it, or
    // fetched back from a virtual machine's host) the others would too. By
    // default nothing.
    virtual void PreferSmallPages(void* /*data*/, std::size_t /*size*/) {}
};

class TClockServices {
public:
    virtual ~TClockServices() = default;
    virtual TTimeOfDay LocalTime() = 0;
    // A steady clock in milliseconds.
    virtual std::int64_t MonotonicMs() = 0;
};

// All of them: what a platform implements and Os() hands out.
class TOsServices : public TFileServices, public TProcessServices, public TMemoryServices, public TClockServices {};

// The pieces of a parameter string between blanks, empty pieces dropped: the
// arguments a program gets where programs take an argument vector.
inline std::vector<std::string> SplitAtBlanks(const std::string& params) {
    std::vector<std::string> pieces;
    std::size_t i = 0;
    while (i < params.size()) {
        if (params[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end = params.find(' ', i);
        if (end == std::string::npos) end = params.size();
        pieces.push_back(params.substr(i, end - i));
        i = end;
    }
    return pieces;
}

// `bytes` of plain heap memory as a block; nullptr when it cannot be had.
std::unique_ptr<TMemoryBlock> AllocateHeapBlock(std::size_t bytes);
// `bytes` from malloc as a block (at least one byte); nullptr when they
// cannot be had. Unlike operator new, malloc never draws on the program's
// memory reserve, so it fails on its own and is safe on any thread.
std::unique_ptr<TMemoryBlock> AllocateMallocBlock(std::size_t bytes);

// The services in use: the platform's unless a test installed others.
TOsServices& Os();
// Installs services (nullptr restores the platform's); the caller keeps
// ownership. For tests.
void SetOs(TOsServices* services);
// The platform's own services (chosen by the build).
TOsServices& PlatformOs();
