// TWin32Os: the platform services on Windows, each a thin use of a Win32
// call (FindFirstFileW, GetFullPathNameW, GetEnvironmentStringsW,
// CreateProcessW, ...). Names are kept in UTF-8, as on POSIX, and go to and
// from the system as UTF-16 through the wide calls: the 8-bit calls see a
// name through the console's code page, and a folder "São" or "Łódź" that
// code page lacks would name no file. Names meet the console's code page
// only on the screen (DisplayName). It holds no state but the address
// space kept for documents' texts (win32_text_memory.cpp); every other call
// asks the system afresh.
#pragma once

#include "system/os_services.h"

class TWin32Os : public TOsServices {
public:
    bool FindEntry(const std::string& path, TDirEntry& entry) override;
    std::string FullPath(const std::string& path) override;
    std::string CurrentDirectory() override;
    std::string ModulePath() override;
    std::string DisplayName(const std::string& name) override;
    std::unique_ptr<TFileReader> OpenForReading(const std::string& path) override;

    std::vector<std::string> EnvironmentStrings() override;

    TRunResult RunAndWait(const std::string& path, const std::string& params) override;

    std::uint64_t AvailableMemory() override;
    std::unique_ptr<TMemoryBlock> AllocateText(std::size_t bytes) override;
    TTimeOfDay LocalTime() override;
    std::int64_t MonotonicMs() override;

    // The command line RunAndWait hands to CreateProcessW: the path in double
    // quotes, one blank, the parameters as they are.
    static std::string CommandLine(const std::string& path, const std::string& params);
};
