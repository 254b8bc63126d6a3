// TWin32Os: the platform services on Windows, each a thin use of the Win32
// call the program has always relied on (FindFirstFileA, GetFullPathNameA,
// GetEnvironmentStrings, CreateProcess, ...). Names are in the console's OEM
// code page, the one the screen shows: the file calls are switched to it
// (SetFileApisToOEM), and the environment and child programs' command lines
// are converted between it and the system's own characters. It holds no
// state; every call asks the system afresh.
#pragma once

#include "system/os_services.h"

class TWin32Os : public TOsServices {
public:
    TWin32Os();

    bool FindEntry(const std::string& path, TDirEntry& entry) override;
    std::string FullPath(const std::string& path) override;
    std::string CurrentDirectory() override;
    std::string ModulePath() override;
    std::unique_ptr<TFileReader> OpenForReading(const std::string& path) override;

    std::vector<std::string> EnvironmentStrings() override;

    TRunResult Execute(const std::string& path, const std::string& params) override;

    std::uint64_t AvailableMemory() override;
    TTimeOfDay LocalTime() override;
    std::int64_t MonotonicMs() override;
    int ConsoleCursorColumn() override;
    void WriteStdout(const std::string& text) override;

    // The command line Execute hands to CreateProcessA: the path in double
    // quotes, one blank, the parameters as they are.
    static std::string CommandLine(const std::string& path, const std::string& params);
};
