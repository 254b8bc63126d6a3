// Operating-system services for the utilities' tests: every answer is set by
// the test.
#pragma once

#include <functional>
#include <string>

#include "support/kit/test_os.h"

class TStubOs : public TTestOs {
public:
    std::function<std::string(const std::string&)> FullPathOf = [](const std::string& p) { return p; };
    std::string Cwd = "/work/dir";
    std::string Module;

    std::string FullPath(const std::string& path) override { return FullPathOf(path); }
    std::string CurrentDirectory() override { return Cwd; }
    std::string ModulePath() override { return Module; }
    std::uint64_t AvailableMemory() override { return 0; }
};
