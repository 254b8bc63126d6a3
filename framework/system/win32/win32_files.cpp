// Files: directory search, path resolution and reading, all through the
// wide calls.
#include "core/codepage437.h"
#include "system/win32/wide_text.h"
#include "system/win32/win32_api.h"
#include "system/win32/win32_os.h"

namespace {

// Touches each page of a buffer about to be read into. Under wine a read
// into memory not yet touched takes its page faults inside the read, under
// a lock the whole process shares: two threads reading at once took twice
// as long as one, and 100 MB into fresh memory 70 ms against 20 ms into
// memory touched before. Faults from plain writes run side by side, and on
// Windows itself they cost no more than the read's own.
void TouchPages(char* buffer, DWORD size) {
    constexpr DWORD PageBytes = 4096;
    for (DWORD at = 0; at < size; at += PageBytes) buffer[at] = 0;
}

// Reads a file opened by OpenForReading; closes it when destroyed.
class TWin32FileReader : public TFileReader {
public:
    explicit TWin32FileReader(HANDLE file) : file_(file) {}
    ~TWin32FileReader() override { CloseHandle(file_); }
    TWin32FileReader(const TWin32FileReader&) = delete;
    TWin32FileReader& operator=(const TWin32FileReader&) = delete;

    long long Read(char* buffer, std::size_t size) override {
        DWORD chunk = size > 0x40000000u ? 0x40000000u : DWORD(size);
        DWORD read = 0;
        TouchPages(buffer, chunk);
        if (!ReadFile(file_, buffer, chunk, &read, nullptr)) return -1;
        return read;
    }

    // A read at an offset of its own on a synchronous handle: threads may
    // read their parts at once.
    bool ReadsAnywhere() const override { return true; }
    long long ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
        OVERLAPPED at{};
        at.Offset = DWORD(offset & 0xFFFFFFFFu);
        at.OffsetHigh = DWORD(offset >> 32);
        DWORD chunk = size > 0x40000000u ? 0x40000000u : DWORD(size);
        DWORD read = 0;
        TouchPages(buffer, chunk);
        if (!ReadFile(file_, buffer, chunk, &read, &at)) return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
        return read;
    }

    // No Map: Windows lets no program cut short or delete a file while it is
    // mapped, so a document being shown would hold its file (a log could not
    // be rotated). Documents are read instead, and the file is closed once
    // they are in.

private:
    HANDLE file_;
};

// Calls a Win32 function of the "give me a buffer, I tell you the length or
// the size I need" kind until the whole answer fits. fill(buffer, size)
// returns 0 on failure, the length on success, a size above the one offered
// when the buffer was too small.
// The answer comes back in UTF-8.
template <typename Fill>
std::string GrowingCall(Fill fill) {
    std::wstring buffer(MAX_PATH + 1, L'\0');
    for (int attempt = 0; attempt < 8; ++attempt) {
        DWORD n = fill(buffer.data(), DWORD(buffer.size()));
        if (n == 0) return {};
        if (n < buffer.size()) {
            buffer.resize(n);
            return Utf8FromWide(buffer);
        }
        buffer.assign(std::size_t(n) + 1, L'\0');
    }
    return {};
}

}  // namespace

bool TWin32Os::FindEntry(const std::string& path, TDirEntry& entry) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(WideFromUtf8(path).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    FindClose(find);
    entry = TDirEntry{};
    entry.Name = Utf8FromWide(data.cFileName);
    entry.IsDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.IsRegular = !entry.IsDirectory && (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
    entry.Size = entry.IsRegular ? (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow : 0;
    return true;
}

std::string TWin32Os::FullPath(const std::string& path) {
    if (path.empty()) return {};
    const std::wstring wide = WideFromUtf8(path);
    return GrowingCall(
        [&](wchar_t* buffer, DWORD size) { return GetFullPathNameW(wide.c_str(), size, buffer, nullptr); });
}

std::string TWin32Os::CurrentDirectory() {
    return GrowingCall([](wchar_t* buffer, DWORD size) { return GetCurrentDirectoryW(size, buffer); });
}

std::string TWin32Os::ModulePath() {
    // GetModuleFileNameW cuts a long path to the buffer and returns its size;
    // a result that fills the buffer is asked again with a bigger one.
    return GrowingCall([](wchar_t* buffer, DWORD size) {
        DWORD n = GetModuleFileNameW(nullptr, buffer, size);
        return n >= size ? size * 2 : n;
    });
}

// The screen's character set is code page 437 whatever the console's code
// page: each character is drawn by its own glyph where it has one.
std::string TWin32Os::DisplayName(const std::string& name) { return Cp437FromUtf8(name); }

std::unique_ptr<TFileReader> TWin32Os::OpenForReading(const std::string& path) {
    // Shared for reading, writing and deleting: a tool may rewrite, replace or
    // delete a list while it is being read; the document is what was read.
    HANDLE file =
        CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    // Devices (CON, COM1, NUL), pipes and the like are no documents: reading
    // them could wait for ever.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return nullptr;
    }
    return std::make_unique<TWin32FileReader>(file);
}
