#include "launch/program_search.h"

#include <algorithm>

#include "system/os_services.h"
#include "util/program_identity.h"

// Names and lists are never cut to a short length: a cut list would search
// the directory at the cut under a shortened name, which can be a different
// directory; a cut path names a different file.

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDrivePrefix(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// The existence test for one candidate. On success found is the candidate
// with its last component replaced by the name as stored (so the file name
// has the stored letter case, and trailing blanks and dots are gone), the
// directory part as given. Where a case-sensitive file system had to match
// a directory component without regard to case, the stored path is taken
// instead, since the path as given would not open there.
bool Exists(const std::string& candidate, std::string& found) {
    TDirEntry entry;
    if (!Os().FindEntry(candidate, entry)) return false;
    if (!entry.StoredPath.empty()) {
        found = entry.StoredPath;
        return true;
    }
    std::size_t tail = candidate.find_last_of("\\/");
    if (tail != std::string::npos) {
        ++tail;
    } else {
        tail = IsDrivePrefix(candidate) ? 2 : 0;  // "C:NAME"
    }
    found = candidate.substr(0, tail) + entry.Name;
    return true;
}

// The name itself, then in each directory in order; the first hit, expanded.
std::string SearchDirs(const std::string& name, const std::vector<std::string>& dirs) {
    std::string found;
    if (Exists(name, found)) return ExpandPath(found);
    for (const auto& dir : dirs) {
        // '/' ends a directory too: POSIX directories, and Windows accepts it.
        std::string candidate = dir;
        const char last = dir.back();
        if (last != ':' && !IsSeparator(last)) candidate += '\\';
        candidate += name;
        // A drive entry ("C:\DOS") cannot exist on POSIX and is simply not
        // found there.
        if (Exists(candidate, found)) return ExpandPath(found);
    }
    return {};
}

}  // namespace

std::string DirOf(const std::string& path) {
    const std::string full = ExpandPath(path);
    const std::size_t at = full.find_last_of("\\/");
    if (at == std::string::npos) return Os().CurrentDirectory();
    return full.substr(0, at + 1);
}

std::vector<std::string> SplitDirList(const std::string& list, char separator) {
    std::vector<std::string> dirs;
    std::size_t i = 0;
    while (i < list.size()) {
        if (list[i] == separator) {
            ++i;
            continue;
        }
        std::string dir;
        if (list[i] == '"') {
            const std::size_t close = list.find('"', i + 1);
            const std::size_t end = close == std::string::npos ? list.size() : close;
            dir = list.substr(i + 1, end - i - 1);
            i = close == std::string::npos ? list.size() : close + 1;
        } else {
            const std::size_t end = std::min(list.find(separator, i), list.size());
            dir = list.substr(i, end - i);
            i = end;
        }
        // An empty quoted entry ("") names no directory either.
        if (!dir.empty()) dirs.push_back(std::move(dir));
    }
    return dirs;
}

std::string SearchDirList(const std::string& name, const std::string& list) {
    return SearchDirs(name, SplitDirList(list));
}

bool FindProgram(const std::string& name, std::string& result) {
    const std::string wanted = name;  // result may be name itself

    // The program's own directory is one entry, whatever characters its path
    // holds; PATH follows, split at the platform's separator (':' on POSIX,
    // where ';' may be part of a directory's name).
    std::vector<std::string> first;
    if (!ProgPath.empty()) first.push_back(DirOf(ProgPath));
    for (auto& dir : SplitDirList(EnvValue("PATH"), Os().PathListSeparator())) first.push_back(std::move(dir));
    std::string found = SearchDirs(wanted, first);

    if (found.empty()) {
        // DOS and Windows variables: ';'-separated on every platform.
        const std::string fallback = "C:\\DOS;C:\\WINDOWS;C:\\NWDOS;" + EnvValue("windir") + ";" +
                                     EnvValue("NWDOSCFG") + ";C:\\NWCLIENT;C:\\OPENDOS";
        found = SearchDirList(wanted, fallback);
    }
    if (found.empty()) {
        result = wanted;
        return false;
    }
    // SearchDirList's paths are already expanded.
    result = found;
    return true;
}
