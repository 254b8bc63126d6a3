// TPictureOs: the OS services the desktop picture runs on. It passes
// everything to the platform's services but shows the folder that holds the
// help file under a fixed name (the installed suite folder) and stops the
// clock at a fixed time, so that the picture is the same on every machine
// and every run. It owns nothing; the platform's services outlive it.
#pragma once

#include <string>

#include "support/kit/test_os.h"

class TPictureOs : public TTestOs {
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
    // The picture never runs a program.
    TRunResult RunAndWait(const std::string& path, const std::string& params) override;
    TTimeOfDay LocalTime() override { return time_; }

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
