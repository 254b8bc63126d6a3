// Path resolution and the directory search. Menu names come from a system
// whose file names ignore letter case and trailing blanks and dots, and use
// '\' between directories; the look-up here follows those rules on top of a
// file system that does not.

#include <dirent.h>
#include <langinfo.h>
#include <limits.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <vector>

#include "core/codepage437.h"
#include "system/posix/posix_os.h"

namespace {

bool NamesDrive(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// Splits at '/' and '\', dropping empty pieces.
std::vector<std::string> Components(const std::string& path) {
    std::vector<std::string> parts;
    std::string piece;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            if (!piece.empty()) parts.push_back(std::move(piece));
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) parts.push_back(std::move(piece));
    return parts;
}

std::string StripTrailingBlanksAndDots(std::string name) {
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
    return name;
}

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool EqualIgnoringCase(const char* a, const std::string& b) {
    std::size_t i = 0;
    for (; a[i] != '\0'; ++i) {
        if (i >= b.size() || FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return i == b.size();
}

bool StatOk(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

// The entry of dir whose name equals name without regard to letter case and
// that exists (a dangling link does not); a directory when wantDirectory.
// Several such entries (only a case-sensitive file system can hold them):
// the smallest name wins, so that the choice does not depend on the order of
// the directory.
bool MatchIgnoringCase(const std::string& dir, const std::string& name, bool wantDirectory, std::string& match,
                       struct stat& matchStat) {
    DIR* d = ::opendir(dir.empty() ? "/" : dir.c_str());
    if (!d) return false;
    bool found = false;
    while (const dirent* e = ::readdir(d)) {
        if (!EqualIgnoringCase(e->d_name, name)) continue;
        struct stat st;
        if (!StatOk(dir + '/' + e->d_name, st)) continue;
        if (wantDirectory && !S_ISDIR(st.st_mode)) continue;
        if (!found || match > e->d_name) {
            match = e->d_name;
            matchStat = st;
            found = true;
        }
    }
    ::closedir(d);
    return found;
}

void FillEntry(TDirEntry& entry, const std::string& name, const struct stat& st) {
    entry = TDirEntry{};
    entry.Name = name;
    entry.IsDirectory = S_ISDIR(st.st_mode);
    entry.IsRegular = S_ISREG(st.st_mode);
    entry.Size = entry.IsRegular ? std::uint64_t(st.st_size) : 0;
}

}  // namespace

std::string LexicalFullPath(const std::string& path, const std::string& cwd) {
    if (path.empty() || NamesDrive(path)) return {};
    const bool absolute = path[0] == '/' || path[0] == '\\';
    const bool trailingSeparator = path.back() == '/' || path.back() == '\\';

    std::vector<std::string> given = Components(path);
    if (!trailingSeparator && !given.empty() && given.back() != "." && given.back() != "..") {
        given.back() = StripTrailingBlanksAndDots(given.back());
        if (given.back().empty()) given.pop_back();
    }

    std::vector<std::string> parts = absolute ? std::vector<std::string>{} : Components(cwd);
    for (auto& part : given) {
        if (part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(std::move(part));
    }

    std::string full;
    for (const auto& part : parts) full += '/' + part;
    if (full.empty() || trailingSeparator) full += '/';
    return full;
}

std::string TPosixOs::FullPath(const std::string& path) {
    const bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\');
    if (absolute) return LexicalFullPath(path, {});
    // Without a current directory (it was removed) a relative path cannot be
    // resolved.
    const std::string cwd = CurrentDirectory();
    return cwd.empty() ? std::string() : LexicalFullPath(path, cwd);
}

bool TPosixOs::FindEntry(const std::string& path, TDirEntry& entry) {
    const std::string full = FullPath(path);
    // A drive, the root and a path ending in a separator name no entry.
    if (full.empty() || full.back() == '/') return false;

    const std::vector<std::string> asked = Components(path);
    if (asked.empty() || path.back() == '/' || path.back() == '\\') return false;
    // "." and ".." keep their names, so that a caller that puts Name in place
    // of the last component still names the same directory. A last component
    // of blanks and dots only names nothing (not its parent).
    const bool dotName = asked.back() == "." || asked.back() == "..";
    if (!dotName && StripTrailingBlanksAndDots(asked.back()).empty()) return false;

    struct stat st;
    const std::vector<std::string> parts = Components(full);
    if (StatOk(full, st)) {
        FillEntry(entry, dotName ? asked.back() : parts.back(), st);
        return true;
    }
    if (dotName) return false;

    // Walk down from the root: each component as given when it exists,
    // otherwise the entry that matches it without regard to case.
    std::string dir;
    bool directoryRenamed = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        std::string name = parts[i];
        if (!StatOk(dir + '/' + name, st) || (!last && !S_ISDIR(st.st_mode))) {
            if (!MatchIgnoringCase(dir, parts[i], !last, name, st)) return false;
            directoryRenamed = directoryRenamed || !last;
        }
        dir += '/' + name;
        if (last) {
            FillEntry(entry, name, st);
            if (directoryRenamed) entry.StoredPath = dir;
            return true;
        }
    }
    return false;
}

std::string TPosixOs::CurrentDirectory() {
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size())) return buffer.data();
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::string TPosixOs::ModulePath() {
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        if (std::size_t(n) < buffer.size()) return std::string(buffer.data(), std::size_t(n));
        buffer.resize(buffer.size() * 2);
    }
}

std::string DisplayNameFor(const std::string& name, bool latin1) {
    if (!latin1) return Cp437FromUtf8(name);
    std::string out;
    out.reserve(name.size());
    for (unsigned char c : name) out += c < 0x80 ? char(c) : char(UnicodeToCp437(c));
    return out;
}

bool LocaleIsLatin1() {
    locale_t locale = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return false;
    std::string name;
    for (const char* p = ::nl_langinfo_l(CODESET, locale); *p; ++p)
        if (*p != '-' && *p != '_') name += char(std::toupper(static_cast<unsigned char>(*p)));
    ::freelocale(locale);
    return name == "ISO88591" || name == "ISO885915" || name == "LATIN1" || name == "LATIN9";
}

std::string TPosixOs::DisplayName(const std::string& name) {
    static const bool latin1 = LocaleIsLatin1();  // the locale stays as it is for the run
    return DisplayNameFor(name, latin1);
}
