// The terminal before the desktop takes it: plain output, and where its
// cursor stands (left to the terminal driver).

#include <unistd.h>

#include <cerrno>

#include "system/posix/posix_os.h"

namespace {

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

}  // namespace

// Where the cursor stands is asked by the terminal driver as it takes the
// terminal, without waiting for the answer (which may come late over a slow
// link), and the line is ended at its first hand-back: asked here, the answer
// would hold up the first frame or arrive as a key.
int TPosixOs::ConsoleCursorColumn() { return 0; }

void TPosixOs::WriteStdout(const std::string& text) { WriteAll(STDOUT_FILENO, text.data(), text.size()); }
