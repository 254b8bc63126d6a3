// Reading files. Only regular files are opened: a FIFO, a device or a
// directory named like a document would block the single thread or feed it
// an endless stream, so the open itself never waits and the file's type is
// checked on the open descriptor.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "system/posix/posix_os.h"

namespace {

// Owns one open descriptor and closes it.
class TPosixFileReader : public TFileReader {
public:
    explicit TPosixFileReader(int fd) : fd_(fd) {}
    ~TPosixFileReader() override { ::close(fd_); }
    TPosixFileReader(const TPosixFileReader&) = delete;
    TPosixFileReader& operator=(const TPosixFileReader&) = delete;

    long long Read(char* buffer, std::size_t size) override {
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, size);
            if (n >= 0) return n;
            if (errno != EINTR) return -1;
        }
    }

    bool ReadsAnywhere() const override { return true; }
    long long ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
        for (;;) {
            const ssize_t n = ::pread(fd_, buffer, size, off_t(offset));
            if (n >= 0) return n;
            if (errno != EINTR) return -1;
        }
    }

    std::unique_ptr<TFileImage> Map(std::uint64_t size) override { return MapFileImage(fd_, size); }

private:
    int fd_;
};

}  // namespace

std::unique_ptr<TFileReader> TPosixOs::OpenForReading(const std::string& path) {
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    // O_NONBLOCK: opening a FIFO without a writer must not wait.
    const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<TPosixFileReader>(fd);
}
