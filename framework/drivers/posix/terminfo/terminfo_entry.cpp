/*
 * Finds a compiled terminfo entry on disk and answers look-ups in it. LoadFrom tries the folders
 * in order and hands the bytes of each file it can read to Parse, which decodes them through
 * TReader into the arrays of the entry. String, Number and Flag then turn a standard name into an
 * array place with StandardCapability, and search the extended capabilities by name when it has
 * none. Parse and LoadFrom both start by clearing the object, so nothing of an earlier entry
 * remains.
 */
#include "drivers/posix/terminfo/terminfo_entry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "drivers/posix/terminfo/capability_names.h"

namespace {

constexpr int kLegacyMagic = 0432;  // numbers of 16 bits
constexpr int kWideMagic = 01036;   // numbers of 32 bits
constexpr std::size_t kMostEntryBytes = 32768;
constexpr std::size_t kMostNameBytes = 128;
// Where Debian's terminfo library looks when nothing in the environment says
// otherwise, in its order.
constexpr const char* kSystemFolders[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};

// Reads the bytes of a compiled entry, bounds checked: any read past the end
// makes the whole entry invalid.
class TReader {
public:
    // Keeps a view and no copy, so the bytes must outlive the reader. After a failed read the
    // later ones return zero or empty, which lets Parse read a whole run of fields and ask Ok
    // once.
    explicit TReader(std::string_view bytes) : bytes_(bytes) {}
    bool Ok() const { return ok_; }
    std::size_t At() const { return at_; }
    std::size_t Left() const { return ok_ ? bytes_.size() - at_ : 0; }
    int Short() {
        if (!Need(2)) return 0;
        // The low byte comes first, and the cast to 16 signed bits keeps negative marks: FF FF
        // gives -1 and not 65535.
        const int v = std::int16_t(std::uint16_t(std::uint8_t(bytes_[at_]) | (std::uint8_t(bytes_[at_ + 1]) << 8)));
        at_ += 2;
        return v;
    }
    int Long() {
        if (!Need(4)) return 0;
        std::uint32_t v = 0;
        for (int k = 3; k >= 0; --k) v = (v << 8) | std::uint8_t(bytes_[at_ + std::size_t(k)]);
        at_ += 4;
        return int(std::int32_t(v));
    }
    std::uint8_t Byte() {
        if (!Need(1)) return 0;
        return std::uint8_t(bytes_[at_++]);
    }
    std::string_view Take(std::size_t n) {
        if (!Need(n)) return {};
        const std::string_view part = bytes_.substr(at_, n);
        at_ += n;
        return part;
    }
    void Even() {
        // Evenness is counted from the start of the entry, not of the section.
        if (at_ % 2 != 0) Byte();
    }

private:
    bool Need(std::size_t n) {
        // at_ never passes the size, so the subtraction can't wrap round, whereas at_ + n could
        // for a huge n.
        if (!ok_ || bytes_.size() - at_ < n) ok_ = false;
        return ok_;
    }
    std::string_view bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// The NUL-ended string at `offset` in `table`; false when there is none.
bool StringAt(std::string_view table, int offset, std::string& out) {
    // On failure out is left as it was; String relies on this to return its still empty string.
    if (offset < 0 || std::size_t(offset) >= table.size()) return false;
    const std::size_t end = table.find('\0', std::size_t(offset));
    if (end == std::string_view::npos) return false;
    out.assign(table.substr(std::size_t(offset), end - std::size_t(offset)));
    return true;
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ReadSmall(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // One byte more than the limit, so that a file that is too long shows itself: it fills all
    // 32769 bytes and the last test refuses it.
    out.resize(kMostEntryBytes + 1);
    std::size_t n = 0;
    for (;;) {
        const ssize_t got = ::read(fd, out.data() + n, out.size() - n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        n += std::size_t(got);
        if (n == out.size()) break;
    }
    ::close(fd);
    out.resize(n);
    return n > 0 && n <= kMostEntryBytes;
}

}  // namespace

bool TTerminfoEntry::Parse(std::string_view bytes) {
    *this = TTerminfoEntry();
    TReader in(bytes);
    const int magic = in.Short();
    if (magic != kLegacyMagic && magic != kWideMagic) return false;
    const bool wide = magic == kWideMagic;
    // Each declarator is evaluated completely before the next, so the counts are read in the order
    // of the file. The same calls as arguments of one function would have no such order.
    const int nameBytes = in.Short(), boolCount = in.Short(), numberCount = in.Short(), stringCount = in.Short(),
              tableBytes = in.Short();
    // Negative counts must go before the casts to size_t below, which would turn them into huge
    // lengths.
    if (!in.Ok() || nameBytes < 0 || boolCount < 0 || numberCount < 0 || stringCount < 0 || tableBytes < 0)
        return false;
    in.Take(std::size_t(nameBytes));
    for (int i = 0; i < boolCount; ++i) booleans_.push_back(in.Byte());
    // With a 12-byte header, 13 bytes of names and 38 booleans the numbers would start at 63; one
    // byte is skipped and they start at 64.
    in.Even();
    for (int i = 0; i < numberCount; ++i) numbers_.push_back(wide ? in.Long() : in.Short());
    // Offsets stay 16 bits wide in both formats; only the numbers grow.
    for (int i = 0; i < stringCount; ++i) strings_.push_back(in.Short());
    text_.assign(in.Take(std::size_t(tableBytes)));
    if (!in.Ok()) return false;
    for (int& offset : strings_) {
        std::string ignored;
        // Absent, cancelled and unusable offsets all become -1, so later look-ups have a single
        // case to handle.
        if (!StringAt(text_, offset, ignored)) offset = -1;
    }

    // The extended capabilities, where the entry has them: their values, then
    // a table with the string values followed by every extended name.
    in.Even();
    // Ten bytes are the five 16-bit counts that head the extended part.
    if (in.Left() < 10) return true;
    const int extBools = in.Short(), extNumbers = in.Short(), extStrings = in.Short();
    in.Short();  // items in the table
    const int extTableBytes = in.Short();
    if (!in.Ok() || extBools < 0 || extNumbers < 0 || extStrings < 0 || extTableBytes < 0) return true;
    std::vector<int> values;
    // Booleans and then numbers go into one list, the order in which their names come, so one
    // index serves both.
    for (int i = 0; i < extBools; ++i) values.push_back(in.Byte());
    in.Even();
    for (int i = 0; i < extNumbers; ++i) values.push_back(wide ? in.Long() : in.Short());
    std::vector<int> stringOffsets, nameOffsets;
    for (int i = 0; i < extStrings; ++i) stringOffsets.push_back(in.Short());
    for (int i = 0; i < extBools + extNumbers + extStrings; ++i) nameOffsets.push_back(in.Short());
    const std::string_view table = in.Take(std::size_t(extTableBytes));
    if (!in.Ok()) return true;  // the standard part stands on its own
    // The names start after the last string value.
    std::size_t namesStart = 0;
    for (int offset : stringOffsets) {
        std::string s;
        // Two strings of 6 bytes at offsets 0 and 7 end at 14 with their NULs, so the names start
        // there. The maximum is taken because offsets need not rise.
        if (StringAt(table, offset, s)) namesStart = std::max(namesStart, std::size_t(offset) + s.size() + 1);
    }
    const std::string_view names = table.substr(std::min(namesStart, table.size()));
    for (int i = 0; i < int(nameOffsets.size()); ++i) {
        TExtended cap;
        if (!StringAt(names, nameOffsets[std::size_t(i)], cap.Name)) continue;
        if (i < extBools + extNumbers) {
            cap.Kind = i < extBools ? TCapabilityKind::Boolean : TCapabilityKind::Number;
            cap.Value = values[std::size_t(i)];
            cap.Present = i < extBools ? cap.Value == 1 : cap.Value >= 0;
        } else {
            cap.Kind = TCapabilityKind::String;
            // With one boolean and one number, i = 2 is the first string. A cancelled one is still
            // stored, with Present false.
            cap.Present = StringAt(table, stringOffsets[std::size_t(i - extBools - extNumbers)], cap.Text);
        }
        extended_.push_back(std::move(cap));
    }
    return true;
}

std::vector<std::string> TTerminfoEntry::SearchFolders() {
    std::vector<std::string> folders;
    if (const char* dir = std::getenv("TERMINFO"); dir && *dir) folders.emplace_back(dir);
    if (const char* home = std::getenv("HOME"); home && *home) folders.push_back(std::string(home) + "/.terminfo");
    if (const char* dirs = std::getenv("TERMINFO_DIRS"); dirs && *dirs) {
        std::string_view rest(dirs);
        for (;;) {
            const std::size_t colon = rest.find(':');
            const std::string_view one = rest.substr(0, colon);
            // An empty item stands for the system's folders at that point: /a::/b gives /a, the
            // three system folders, then /b.
            if (one.empty()) folders.insert(folders.end(), std::begin(kSystemFolders), std::end(kSystemFolders));
            else folders.emplace_back(one);
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    // The system's folders come last in any case, as with the library.
    folders.insert(folders.end(), std::begin(kSystemFolders), std::end(kSystemFolders));
    return folders;
}

TTerminfoEntry::TFound TTerminfoEntry::LoadFrom(const std::string& term, const std::vector<std::string>& folders) {
    *this = TTerminfoEntry();
    // The name becomes part of a path below, so names that could lead out of the folder are
    // refused.
    if (term.empty() || term.size() > kMostNameBytes || term.find('/') != std::string::npos || term == "." ||
        term == "..")
        return TFound::Unknown;

    // The entry lies in a folder named by its first letter, or by that
    // letter's code in hexadecimal on some systems.
    char hex[3];
    // The cast to an unsigned byte keeps this to two digits, as hex has room for no more; xterm
    // gives 78, hence the paths x/xterm and 78/xterm.
    std::snprintf(hex, sizeof hex, "%02x", unsigned(std::uint8_t(term[0])));
    bool anyFolder = false;
    for (const std::string& folder : folders) {
        if (!IsFolder(folder)) continue;
        anyFolder = true;
        for (const std::string& path : {folder + "/" + term[0] + "/" + term, folder + "/" + hex + "/" + term}) {
            std::string bytes;
            // A file that can't be read or parsed doesn't end the search; the next path is tried.
            if (ReadSmall(path, bytes) && Parse(bytes)) return TFound::Yes;
        }
    }
    *this = TTerminfoEntry();
    return anyFolder ? TFound::Unknown : TFound::NoDatabase;
}

std::string TTerminfoEntry::String(const char* name) const {
    const int index = StandardCapability(TCapabilityKind::String, name);
    // A standard name is settled here even when the entry lacks it, and is not sought among the
    // extended ones.
    if (index >= 0) {
        std::string s;
        if (std::size_t(index) < strings_.size()) StringAt(text_, strings_[std::size_t(index)], s);
        return s;
    }
    for (const TExtended& cap : extended_)
        if (cap.Kind == TCapabilityKind::String && cap.Name == name) return cap.Present ? cap.Text : std::string();
    return {};
}

int TTerminfoEntry::Number(const char* name) const {
    const int index = StandardCapability(TCapabilityKind::Number, name);
    if (index >= 0) {
        const int n = std::size_t(index) < numbers_.size() ? numbers_[std::size_t(index)] : -1;
        // Cancelled numbers are stored as other negative values and are brought to -1 here.
        return n < 0 ? -1 : n;
    }
    for (const TExtended& cap : extended_)
        if (cap.Kind == TCapabilityKind::Number && cap.Name == name) return cap.Present ? cap.Value : -1;
    return -1;
}

bool TTerminfoEntry::Flag(const char* name) const {
    const int index = StandardCapability(TCapabilityKind::Boolean, name);
    // Just the value 1 means true, so the byte of a cancelled boolean, 0xFE, counts as false.
    if (index >= 0) return std::size_t(index) < booleans_.size() && booleans_[std::size_t(index)] == 1;
    for (const TExtended& cap : extended_)
        if (cap.Kind == TCapabilityKind::Boolean && cap.Name == name) return cap.Present;
    return false;
}
