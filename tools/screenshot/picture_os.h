// TPictureOs: the OS services the desktop picture runs on. It passes
// everything to the platform's services but shows the folder that holds the
// help file under a fixed name (the installed suite folder) and stops the
// clock at a fixed time, so that the picture is the same on every machine
// and every run. It owns nothing; the platform's services outlive it.
#pragma once

#include <string>

#include "system/os_services.h"

class TPictureOs : public TOsServices {
public:
    // realDir: an absolute folder holding the help file, which becomes the
    // current directory; shownDir: the name it is shown under, also the
    // folder of the program file.
    TPictureOs(TOsServices& platform, std::string realDir, std::string shownDir, TTimeOfDay time);

    bool FindEntry(const std::string& path, TDirEntry& entry) override;
    std::string FullPath(const std::string& path) override;
    std::string CurrentDirectory() override;
    std::string ModulePath() override;
    std::unique_ptr<TFileReader> OpenForReading(const std::string& path) override;
    std::vector<std::string> EnvironmentStrings() override;
    // The picture never runs a program.
    TRunResult Execute(const std::string& path, const std::string& params) override;
    bool BatchUsesSwitch() override { return platform_.BatchUsesSwitch(); }
    char PathListSeparator() override { return platform_.PathListSeparator(); }
    std::uint64_t AvailableMemory() override { return platform_.AvailableMemory(); }
    TTimeOfDay LocalTime() override { return time_; }
    std::int64_t MonotonicMs() override { return platform_.MonotonicMs(); }
    // Unknown, so start-up writes nothing to standard output.
    int ConsoleCursorColumn() override { return 0; }
    void WriteStdout(const std::string& text) override { platform_.WriteStdout(text); }

    // The path with a leading shown folder replaced by the real one, and the
    // other way round; other paths come back unchanged.
    std::string ToReal(const std::string& path) const;
    std::string ToShown(const std::string& path) const;

private:
    TOsServices& platform_;
    std::string realDir_;
    std::string shownDir_;
    TTimeOfDay time_;
};
