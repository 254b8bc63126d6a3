// Fuzzes the directory-list walk of the program search: SplitDirList,
// SearchDirList and FindProgram, against OS services whose file system is a
// small table built from the input (Windows habits: names compared without
// regard to case, relative paths under C:\CWD).
//
// Checked: the split matches a plain model of the list rules (empty entries
// skipped, a quoted entry may hold the separator); the search asks for the
// name and then each directory's candidate in order, stops at the first that
// exists and hands back that one, expanded; a result is always a path the
// table holds, and a name not found comes back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "launch/program_search.h"
#include "support/kit/test_os.h"
#include "util/program_identity.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "dir_list_fuzzer: %s\n", what);
    std::abort();
}

std::string Fold(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

bool IsDrivePrefix(const std::string& p) {
    return p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

// Where the last component of a path starts, as a directory search sees it.
std::size_t LastComponent(const std::string& p) {
    const std::size_t sep = p.find_last_of("\\/");
    if (sep != std::string::npos) return sep + 1;
    return IsDrivePrefix(p) ? 2 : 0;
}

class TTableOs : public TTestOs {
public:
    // Folded absolute path -> the path as stored.
    std::map<std::string, std::string> Files;
    bool GiveStoredPath = false;
    bool Recording = true;
    std::vector<std::string> Asked;
    std::vector<std::string> Env;
    char Separator = ';';

    static std::string Absolute(const std::string& p) {
        if (!p.empty() && (p[0] == '\\' || p[0] == '/')) return p;
        if (IsDrivePrefix(p)) return p;
        return "C:\\CWD\\" + p;
    }
    void Create(const std::string& path, std::uint64_t caseFlips) {
        std::string stored = Absolute(path);
        for (std::size_t i = 0; i < stored.size() && i < 64; ++i) {
            char& c = stored[i];
            if ((caseFlips >> i) & 1) {
                if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
                else if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
            }
        }
        if (LastComponent(stored) != stored.size()) Files.emplace(Fold(stored), stored);
    }
    // A path ending in a separator or a drive alone names no entry.
    const std::string* Lookup(const std::string& path) const {
        if (LastComponent(path) == path.size()) return nullptr;
        const auto it = Files.find(Fold(Absolute(path)));
        return it == Files.end() ? nullptr : &it->second;
    }

    bool FindEntry(const std::string& path, TDirEntry& entry) override {
        if (Recording) Asked.push_back(path);
        const std::string* stored = Lookup(path);
        if (!stored) return false;
        entry = TDirEntry{};
        entry.Name = stored->substr(LastComponent(*stored));
        entry.IsRegular = true;
        if (GiveStoredPath) entry.StoredPath = *stored;
        return true;
    }
    // A '?' makes the resolution fail, so that unresolved paths come up too.
    std::string FullPath(const std::string& path) override {
        return path.find('?') != std::string::npos ? std::string() : Absolute(path);
    }
    std::string CurrentDirectory() override { return "C:\\CWD"; }
    std::string ModulePath() override { return "C:\\SHELL\\TAVRIN.EXE"; }
    std::vector<std::string> EnvironmentStrings() override { return Env; }
    char PathListSeparator() override { return Separator; }
    std::uint64_t AvailableMemory() override { return std::uint64_t(1) << 30; }
};

// The list rules, one character at a time.
std::vector<std::string> ModelSplit(const std::string& list, char separator) {
    enum { Between, Plain, Quoted } state = Between;
    std::vector<std::string> dirs;
    std::string current;
    auto end = [&] {
        if (!current.empty()) dirs.push_back(current);
        current.clear();
        state = Between;
    };
    for (char c : list) {
        switch (state) {
        case Between:
            if (c == separator) break;
            if (c == '"') state = Quoted;
            else {
                current = c;
                state = Plain;
            }
            break;
        case Plain:
            if (c == separator) end();
            else current += c;
            break;
        case Quoted:
            if (c == '"') end();
            else current += c;
            break;
        }
    }
    end();
    return dirs;
}

std::string Candidate(const std::string& dir, const std::string& name) {
    const char last = dir.back();
    return dir + (last == ':' || last == '\\' || last == '/' ? "" : "\\") + name;
}

std::string ModelEnvValue(const std::vector<std::string>& env, const std::string& name) {
    for (const auto& e : env)
        if (e.size() > name.size() && e[name.size()] == '=' && Fold(e.substr(0, name.size())) == Fold(name))
            return e.substr(name.size() + 1);
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::uint8_t setup = in.ConsumeIntegral<std::uint8_t>();
    const char separator = (setup & 1) ? char(in.ConsumeIntegral<std::uint8_t>()) : ';';
    std::string name = in.ConsumeRandomLengthString(64);
    const std::string list = in.ConsumeRandomLengthString(1024);

    const std::vector<std::string> dirs = SplitDirList(list, separator);
    if (dirs != ModelSplit(list, separator)) Fail("SplitDirList differs from the list rules");

    TTableOs os;
    os.GiveStoredPath = setup & 2;
    SetOs(&os);

    if (!(setup & 4)) {
        // SearchDirList: the candidates in order, some of them made to exist.
        std::vector<std::string> candidates = {name};
        for (const auto& d : SplitDirList(list)) candidates.push_back(Candidate(d, name));
        const int made = in.ConsumeIntegralInRange(0, 3);
        for (int i = 0; i < made; ++i) {
            const std::size_t k = in.ConsumeIntegralInRange<std::size_t>(0, candidates.size() - 1);
            os.Create(candidates[k], in.ConsumeIntegral<std::uint64_t>());
        }
        const std::string result = SearchDirList(name, list);
        std::size_t hit = 0;
        while (hit < candidates.size() && !os.Lookup(candidates[hit])) ++hit;
        const std::size_t asked = hit < candidates.size() ? hit + 1 : candidates.size();
        if (os.Asked != std::vector<std::string>(candidates.begin(), candidates.begin() + std::ptrdiff_t(asked)))
            Fail("the search asked for other candidates than the list names, or in another order");
        if (hit == candidates.size()) {
            if (!result.empty()) Fail("a result although no candidate exists");
        } else if (os.Lookup(result) != os.Lookup(candidates[hit])) {
            Fail("the result is not the first candidate that exists");
        }
    } else {
        // FindProgram with PATH and windir from the input; the tool may be
        // asked for in place (result the same string as the name).
        os.Separator = (setup & 8) ? ':' : ';';
        os.Env.push_back(in.ConsumeRandomLengthString(32));
        os.Env.push_back("Path=" + list);
        os.Env.push_back("windir=" + in.ConsumeRandomLengthString(128));
        if (ModelEnvValue(os.Env, "PATH") != EnvValue("PATH")) Fail("EnvValue(PATH) wrong");
        const std::string savedProgPath = ProgPath;
        ProgPath = (setup & 16) ? in.ConsumeRandomLengthString(64) : std::string("C:\\SHELL\\TAVRIN.EXE");
        const int made = in.ConsumeIntegralInRange(0, 3);
        for (int i = 0; i < made; ++i) {
            std::string path = in.ConsumeRandomLengthString(64);
            if (in.ConsumeBool()) {
                const auto pathDirs = SplitDirList(list, os.Separator);
                if (!pathDirs.empty())
                    path = Candidate(pathDirs[in.ConsumeIntegralInRange<std::size_t>(0, pathDirs.size() - 1)], name);
            }
            os.Create(path, in.ConsumeIntegral<std::uint64_t>());
        }
        const std::string wanted = name;
        bool found;
        std::string result;
        if (setup & 32) {
            found = FindProgram(name, name);
            result = name;
        } else {
            found = FindProgram(name, result);
        }
        os.Recording = false;
        if (found && !os.Lookup(result)) Fail("FindProgram found a path that does not exist");
        if (!found && result != wanted) Fail("FindProgram changed a name it did not find");
        ProgPath = savedProgPath;
    }
    SetOs(nullptr);
    return 0;
}
