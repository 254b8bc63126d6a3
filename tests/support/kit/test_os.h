// TTestOs: the OS services every test fake builds on. Made with other
// services it passes each call on to them (the platform's, say), made without
// it gives neutral answers: no files, no environment, no program starts, the
// clock at 0. A fake overrides only the calls its test is
// about, so a new call on the seam needs a default here and nowhere else.
#pragma once

#include "system/os_services.h"

class TTestOs : public TOsServices {
public:
    TTestOs() = default;
    explicit TTestOs(TOsServices& next) : next_(&next) {}

    bool FindEntry(const std::string& path, TDirEntry& entry) override {
        return next_ && next_->FindEntry(path, entry);
    }
    std::string FullPath(const std::string& path) override { return next_ ? next_->FullPath(path) : path; }
    std::string CurrentDirectory() override { return next_ ? next_->CurrentDirectory() : "/"; }
    std::string ModulePath() override { return next_ ? next_->ModulePath() : "/bin/tavrin"; }
    std::string DisplayName(const std::string& name) override { return next_ ? next_->DisplayName(name) : name; }
    std::unique_ptr<TFileReader> OpenForReading(const std::string& path) override {
        return next_ ? next_->OpenForReading(path) : nullptr;
    }

    std::vector<std::string> EnvironmentStrings() override {
        return next_ ? next_->EnvironmentStrings() : std::vector<std::string>{};
    }
    TRunResult RunAndWait(const std::string& path, const std::string& params) override {
        return next_ ? next_->RunAndWait(path, params) : NotStarted(2, TStartError::NotFound);
    }
    TRunResult RunArgvAndWait(const std::vector<std::string>& argv) override {
        return next_ ? next_->RunArgvAndWait(argv) : TOsServices::RunArgvAndWait(argv);
    }
    bool BatchUsesSwitch() override { return next_ ? next_->BatchUsesSwitch() : TOsServices::BatchUsesSwitch(); }
    char PathListSeparator() override { return next_ ? next_->PathListSeparator() : TOsServices::PathListSeparator(); }
    std::string ShellExitCommand() override {
        return next_ ? next_->ShellExitCommand() : TOsServices::ShellExitCommand();
    }

    std::uint64_t AvailableMemory() override { return next_ ? next_->AvailableMemory() : std::uint64_t(1) << 40; }
    std::unique_ptr<TMemoryBlock> AllocateTable(std::size_t bytes) override {
        return next_ ? next_->AllocateTable(bytes) : TOsServices::AllocateTable(bytes);
    }
    std::unique_ptr<TMemoryBlock> AllocateText(std::size_t bytes) override {
        return next_ ? next_->AllocateText(bytes) : TOsServices::AllocateText(bytes);
    }

    TTimeOfDay LocalTime() override { return next_ ? next_->LocalTime() : TTimeOfDay{}; }
    std::int64_t MonotonicMs() override { return next_ ? next_->MonotonicMs() : 0; }

private:
    TOsServices* next_ = nullptr;
};

// Installs services for one test and restores the platform's afterwards.
class TInstalledOs {
public:
    explicit TInstalledOs(TOsServices& os) { SetOs(&os); }
    ~TInstalledOs() { SetOs(nullptr); }
    TInstalledOs(const TInstalledOs&) = delete;
    TInstalledOs& operator=(const TInstalledOs&) = delete;
};
