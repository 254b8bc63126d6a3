// The terminal before the desktop takes it: where its cursor stands, and
// plain output. The cursor question is asked only of a terminal that is ours
// to ask (standard input and output are terminals and the shell is in the
// foreground), and the answer is waited for briefly: a terminal that does not
// answer costs at most the wait and never blocks the start.

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "system/posix/posix_os.h"

namespace {

constexpr int kReplyWaitMs = 100;

std::int64_t NowMs() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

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

// Reads one number; false when none stands at i.
bool ReadNumber(std::string_view s, std::size_t& i, int& value) {
    const std::size_t start = i;
    value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - start < 6) value = value * 10 + (s[i++] - '0');
    return i > start;
}

}  // namespace

int ParseCursorPositionReply(std::string_view bytes) {
    for (std::size_t at = bytes.find("\x1b["); at != std::string_view::npos; at = bytes.find("\x1b[", at + 1)) {
        std::size_t i = at + 2;
        int row = 0, column = 0;
        if (ReadNumber(bytes, i, row) && i < bytes.size() && bytes[i] == ';' && ReadNumber(bytes, ++i, column) &&
            i < bytes.size() && bytes[i] == 'R' && column > 0)
            return column;
    }
    return 0;
}

int TPosixOs::ConsoleCursorColumn() {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return 0;
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return 0;
    // A background job would be stopped by changing the terminal's mode.
    termios saved{};
    if (::tcgetpgrp(fd) != ::getpgrp() || ::tcgetattr(fd, &saved) != 0) {
        ::close(fd);
        return 0;
    }
    termios raw = saved;
    raw.c_lflag &= ~tcflag_t(ICANON | ECHO);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    int column = 0;
    if (::tcsetattr(fd, TCSANOW, &raw) == 0) {
        if (WriteAll(fd, "\x1b[6n", 4)) {
            std::string reply;
            const std::int64_t deadline = NowMs() + kReplyWaitMs;
            for (std::int64_t left = kReplyWaitMs; left > 0 && column == 0; left = deadline - NowMs()) {
                pollfd p{fd, POLLIN, 0};
                const int ready = ::poll(&p, 1, int(left));
                if (ready < 0 && errno == EINTR) continue;
                if (ready <= 0) break;
                char buffer[64];
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                reply.append(buffer, std::size_t(n));
                column = ParseCursorPositionReply(reply);
            }
        }
        ::tcsetattr(fd, TCSANOW, &saved);
    }
    ::close(fd);
    return column;
}

void TPosixOs::WriteStdout(const std::string& text) { WriteAll(STDOUT_FILENO, text.data(), text.size()); }
