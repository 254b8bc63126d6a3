/*
 * Translates folder names both ways between the desktop being pictured and the platform. Paths
 * coming in pass through ToReal before the platform sees them, and paths going back pass through
 * ToShown; both rest on the prefix test in Rebase. Starting a program is refused without asking
 * the platform.
 */
#include "screenshot/picture_os.h"

#include <utility>

namespace {

// from + the rest of path, when path is from itself or lies below it.
bool Rebase(const std::string& path, const std::string& from, const std::string& to, std::string& out) {
    if (path.compare(0, from.size(), from) != 0) return false;
    // The prefix must end where a path component ends: with from "/usr/lib/tavrin",
    // "/usr/lib/tavrin2/x" is refused, while "/usr/lib/tavrin/tavrin.txt" keeps its "/tavrin.txt".
    if (path.size() > from.size() && path[from.size()] != '/' && path[from.size()] != '\\') return false;
    out = to + path.substr(from.size());
    return true;
}

}  // namespace

TPictureOs::TPictureOs(TOsServices& platform, std::string realDir, std::string shownDir, TTimeOfDay time)
    : TTestOs(platform),
      platform_(platform),
      realDir_(std::move(realDir)),
      shownDir_(std::move(shownDir)),
      time_(time) {}

std::string TPictureOs::ToReal(const std::string& path) const {
    std::string out;
    return Rebase(path, shownDir_, realDir_, out) ? out : path;
}

std::string TPictureOs::ToShown(const std::string& path) const {
    std::string out;
    return Rebase(path, realDir_, shownDir_, out) ? out : path;
}

bool TPictureOs::FindEntry(const std::string& path, TDirEntry& entry) {
    if (!platform_.FindEntry(ToReal(path), entry)) return false;
    if (!entry.StoredPath.empty()) entry.StoredPath = ToShown(entry.StoredPath);
    return true;
}

// The platform has to resolve against folders that exist, so the shown name is put back only on
// the result.
std::string TPictureOs::FullPath(const std::string& path) { return ToShown(platform_.FullPath(ToReal(path))); }

std::string TPictureOs::CurrentDirectory() { return ToShown(platform_.CurrentDirectory()); }

std::string TPictureOs::ModulePath() { return shownDir_ + "/tavrin"; }

std::unique_ptr<TFileReader> TPictureOs::OpenForReading(const std::string& path) {
    return platform_.OpenForReading(ToReal(path));
}

TRunResult TPictureOs::RunAndWait(const std::string&, const std::string&) {
    return NotStarted(2, TStartError::NotFound);  // "not found" on every platform
}
