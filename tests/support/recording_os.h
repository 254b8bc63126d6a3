// Operating-system services with Windows habits for the search and launcher
// tests: the file system is a table of candidates, the environment a list,
// and every look-up and program run is recorded.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/kit/test_os.h"

class TRecordingOs : public TTestOs {
public:
    std::vector<std::string> Env;
    char Separator = ';';
    // Candidate as asked -> name as stored.
    std::map<std::string, std::string> Existing;
    std::vector<std::string> Asked;

    bool FindEntry(const std::string& path, TDirEntry& entry) override {
        Asked.push_back(path);
        const auto it = Existing.find(path);
        if (it == Existing.end()) return false;
        entry = TDirEntry{};
        entry.Name = it->second;
        entry.IsRegular = true;
        return true;
    }
    std::string FullPath(const std::string& path) override {
        if (path.empty() || path == "?") return "";
        if (path[0] == '/' || path[0] == '\\' || (path.size() >= 2 && path[1] == ':')) return path;
        return "C:\\CWD\\" + path;
    }
    std::string CurrentDirectory() override { return "C:\\CWD"; }
    std::string ModulePath() override { return "C:\\SHELL\\TAVRIN.EXE"; }
    std::vector<std::string> EnvironmentStrings() override { return Env; }
    // Each program run: the path and the parameters, or the argument vector
    // joined with '|'.
    std::vector<std::string> Runs;
    TRunResult ExecuteResult;
    bool UsesSwitch = true;

    TRunResult RunAndWait(const std::string& path, const std::string& params) override {
        Runs.push_back(path + " <" + params + ">");
        return ExecuteResult;
    }
    TRunResult RunArgvAndWait(const std::vector<std::string>& argv) override {
        std::string joined;
        for (const auto& a : argv) joined += (joined.empty() ? "" : "|") + a;
        Runs.push_back(joined);
        return ExecuteResult;
    }
    bool BatchUsesSwitch() override { return UsesSwitch; }
    char PathListSeparator() override { return Separator; }
    std::uint64_t AvailableMemory() override { return 0; }
};
