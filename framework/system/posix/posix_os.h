// The operating-system services on POSIX systems: files looked up by the
// Windows name rules that the shell's menus rely on, the environment, child
// programs run without a shell, memory and time figures. Holds no state of
// its own; PlatformOs() returns one static instance.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "system/os_services.h"

class TPosixOs : public TOsServices {
public:
    bool FindEntry(const std::string& path, TDirEntry& entry) override;
    std::string FullPath(const std::string& path) override;
    std::string CurrentDirectory() override;
    std::string ModulePath() override;
    // Names are in the locale's character set (UTF-8, or Latin-1 where the
    // locale's is): their characters as code page 437 has them, '?' for the
    // rest.
    std::string DisplayName(const std::string& name) override;
    std::unique_ptr<TFileReader> OpenForReading(const std::string& path) override;

    std::vector<std::string> EnvironmentStrings() override;

    TRunResult RunAndWait(const std::string& path, const std::string& params) override;
    TRunResult RunArgvAndWait(const std::vector<std::string>& argv) override;
    bool BatchUsesSwitch() override { return false; }
    char PathListSeparator() override { return ':'; }
    std::string ShellExitCommand() override { return "exit"; }

    std::uint64_t AvailableMemory() override;
    std::unique_ptr<TMemoryBlock> AllocateTable(std::size_t bytes) override;
    void PreferLargePages(void* data, std::size_t size) override;
    void PreferSmallPages(void* data, std::size_t size) override;
    TTimeOfDay LocalTime() override;
    std::int64_t MonotonicMs() override;
};

// A copy-on-write mapping of the first `size` bytes of the regular file open
// on fd (fewer when the file is shorter), guarded against the file being cut
// under it; nullptr when it cannot be had. The mapping outlives fd.
std::unique_ptr<TFileImage> MapFileImage(int fd, std::uint64_t size);

// The pure parts, kept apart so that they can be tested without a file
// system or a terminal.

// The absolute form of path, worked out on its text alone: '\\' counts as a
// directory separator, a relative path is taken against cwd, "." and ".."
// components are resolved, and blanks and dots at the end of the last
// component are dropped (the Windows rule). A path that names a drive
// ("C:\\DOS") has no POSIX form: the result is then empty, as for an empty
// path.
std::string LexicalFullPath(const std::string& path, const std::string& cwd);

// The name of a signal as the system's headers spell it ("SIGTERM").
std::string SignalName(int signal);

// The memory a program may still take by the text of /proc/meminfo: its
// MemAvailable, else (older kernels) MemFree with Buffers and Cached;
// UINT64_MAX, unknown, when the text has neither (it could not be read).
std::uint64_t AvailableFromMeminfo(std::string_view meminfo);

// A file name as code page 437: read as UTF-8, or byte by byte as Latin-1.
std::string DisplayNameFor(const std::string& name, bool latin1);
// Whether the user's locale (LC_ALL, LC_CTYPE, LANG) has a Latin-1
// character set (ISO 8859-1 or -15), in which names are written there.
bool LocaleIsLatin1();
