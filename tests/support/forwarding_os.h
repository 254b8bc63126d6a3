// TForwardingOs: OS services that pass every call to the platform's, so that
// a test overrides only what it needs (the time, the environment, ...).
// Installed for the lifetime of the object.
#pragma once

#include "system/os_services.h"

// A test derives from this and overrides single methods; the rest keep the platform's behaviour.
// An override can still reach the real service by naming the base method, as ShellTest's clock
// does with TForwardingOs::MonotonicMs() while its NowMs is negative.
class TForwardingOs : public TOsServices {
public:
    // The object registers its own address, so it must outlive the code that uses the services
    // through it.
    TForwardingOs() { SetOs(this); }
    // Passes nullptr and not whatever was installed before, so these objects do not nest: keep one
    // alive at a time.
    ~TForwardingOs() override { SetOs(nullptr); }

    // The forwarders ask PlatformOs() and not the installed services, which are this very object:
    // going through those would call the same method again without end.
    bool FindEntry(const std::string& path, TDirEntry& entry) override { return PlatformOs().FindEntry(path, entry); }
    std::string FullPath(const std::string& path) override { return PlatformOs().FullPath(path); }
    std::string CurrentDirectory() override { return PlatformOs().CurrentDirectory(); }
    std::string ModulePath() override { return PlatformOs().ModulePath(); }
    std::string DisplayName(const std::string& name) override { return PlatformOs().DisplayName(name); }
    std::unique_ptr<TFileReader> OpenForReading(const std::string& path) override {
        return PlatformOs().OpenForReading(path);
    }
    std::vector<std::string> EnvironmentStrings() override { return PlatformOs().EnvironmentStrings(); }
    TRunResult Execute(const std::string& path, const std::string& params) override {
        return PlatformOs().Execute(path, params);
    }
    TRunResult ExecuteArgv(const std::vector<std::string>& argv) override { return PlatformOs().ExecuteArgv(argv); }
    bool BatchUsesSwitch() override { return PlatformOs().BatchUsesSwitch(); }
    char PathListSeparator() override { return PlatformOs().PathListSeparator(); }
    std::string ShellExitCommand() override { return PlatformOs().ShellExitCommand(); }
    std::uint64_t AvailableMemory() override { return PlatformOs().AvailableMemory(); }
    TTimeOfDay LocalTime() override { return PlatformOs().LocalTime(); }
    std::int64_t MonotonicMs() override { return PlatformOs().MonotonicMs(); }
    int ConsoleCursorColumn() override { return PlatformOs().ConsoleCursorColumn(); }
    void WriteStdout(const std::string& text) override { PlatformOs().WriteStdout(text); }
};
