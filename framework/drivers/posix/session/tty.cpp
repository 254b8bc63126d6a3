/*
 * Derives raw terminal settings, measures the window and throws away pending input. Both discard
 * loops poll before they read, because in the raw mode set here a read with nothing waiting would
 * block.
 */
#include "drivers/posix/session/tty.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "drivers/screen_limits.h"

namespace tty {

termios RawMode(const termios& cooked) {
    termios t = cooked;
    t.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    t.c_oflag &= ~tcflag_t(OPOST);
    t.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_lflag |= TOSTOP;
    t.c_cflag &= ~tcflag_t(CSIZE | PARENB);
    t.c_cflag |= CS8;
    // A read waits for one byte, then returns with whatever has arrived, without a timer.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return t;
}

bool WindowSize(int fd, TPoint& size) {
    winsize ws{};
    if (::ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
    size = BoundScreenSize({ws.ws_col, ws.ws_row});
    return true;
}

void DiscardWaitingInput(int fd) {
    char buf[512];
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
        if (::read(fd, buf, sizeof buf) <= 0) break;
    }
}

void DrainInput(int fd, int quietMs, int maxMs) {
    char buf[512];
    const std::int64_t end = MonotonicMs() + maxMs;
    for (;;) {
        // Measured against a fixed end, so neither steady input nor signals stretch the total.
        // With quietMs 50 and maxMs 200, a poll begun at 180 ms waits only 20.
        const std::int64_t left = end - MonotonicMs();
        if (left <= 0) break;
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, int(left < quietMs ? left : quietMs));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0 || !(p.revents & POLLIN)) break;
        if (::read(fd, buf, sizeof buf) <= 0) break;
    }
    ::tcflush(fd, TCIFLUSH);
}

}  // namespace tty
