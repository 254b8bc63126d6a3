// Operating-system services for the utilities' tests: every answer is set by
// the test, and standard output is recorded.
#pragma once

#include <functional>
#include <string>

#include "system/os_services.h"

class TStubOs : public TOsServices {
public:
    // The identity by default; a test swaps in its own resolver to normalise paths or to fail with
    // an empty string.
    std::function<std::string(const std::string&)> FullPathOf = [](const std::string& p) { return p; };
    std::string Cwd = "/work/dir";
    std::string Module;
    int CursorColumn = 0;
    std::string Written;

    bool FindEntry(const std::string&, TDirEntry&) override { return false; }
    std::string FullPath(const std::string& path) override { return FullPathOf(path); }
    std::string CurrentDirectory() override { return Cwd; }
    std::string ModulePath() override { return Module; }
    std::unique_ptr<TFileReader> OpenForReading(const std::string&) override { return nullptr; }
    std::vector<std::string> EnvironmentStrings() override { return {}; }
    TRunResult Execute(const std::string&, const std::string&) override { return NotStarted(2, TStartError::NotFound); }
    std::uint64_t AvailableMemory() override { return 0; }
    TTimeOfDay LocalTime() override { return {}; }
    std::int64_t MonotonicMs() override { return 0; }
    // Stays where the test put it: WriteStdout does not move it.
    int ConsoleCursorColumn() override { return CursorColumn; }
    // Appends, so several writes are compared as one string in the order they were made.
    void WriteStdout(const std::string& text) override { Written += text; }
};

// Installs services for one test and restores the platform's afterwards.
class TInstalledOs {
public:
    // Only the address is handed over, so the services must outlive this object: declare them
    // before it.
    explicit TInstalledOs(TOsServices& os) { SetOs(&os); }
    // Goes back to the platform's services, not to those installed before, so an inner installer
    // ending also ends the outer one's effect.
    ~TInstalledOs() { SetOs(nullptr); }
    // A copy's destructor would uninstall the services while the first object still stands.
    TInstalledOs(const TInstalledOs&) = delete;
    TInstalledOs& operator=(const TInstalledOs&) = delete;
};
