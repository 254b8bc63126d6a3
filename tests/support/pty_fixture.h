// A pseudo terminal for driver tests: the driver gets the slave side as its
// terminal, the test plays the terminal emulator on the master side.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <string>

class TPty {
public:
    TPty(int cols = 100, int rows = 30) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        slavePath_ = ::ptsname(master_);
        slave_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY);
        SetSize(cols, rows);
    }
    ~TPty() {
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
    }
    TPty(const TPty&) = delete;
    TPty& operator=(const TPty&) = delete;

    bool Ok() const { return master_ >= 0 && slave_ >= 0; }
    int Master() const { return master_; }
    int Slave() const { return slave_; }
    const std::string& SlavePath() const { return slavePath_; }

    void SetSize(int cols, int rows) {
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(cols);
        ws.ws_row = static_cast<unsigned short>(rows);
        ::ioctl(master_, TIOCSWINSZ, &ws);
    }

    // What the terminal would receive: everything written within waitMs,
    // reading on until the output has been quiet for 20 ms.
    std::string Read(int waitMs = 200) {
        std::string out;
        int wait = waitMs;
        for (;;) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, wait) <= 0) break;
            char buf[4096];
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) break;
            out.append(buf, std::size_t(n));
            wait = 20;
        }
        return out;
    }

    // Bytes from the terminal emulator: keys typed, reports sent.
    void Type(const std::string& bytes) {
        const ssize_t n = ::write(master_, bytes.data(), bytes.size());
        (void)n;
    }

    termios Modes() const {
        termios t{};
        ::tcgetattr(slave_, &t);
        return t;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

inline bool SameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// Sets (or with nullptr removes) an environment variable for the life of
// the object.
class TEnvVariable {
public:
    TEnvVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = ::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~TEnvVariable() {
        if (had_) ::setenv(name_.c_str(), old_.c_str(), 1);
        else ::unsetenv(name_.c_str());
    }
    TEnvVariable(const TEnvVariable&) = delete;
    TEnvVariable& operator=(const TEnvVariable&) = delete;

private:
    std::string name_;
    bool had_ = false;
    std::string old_;
};

class TTermVariable : public TEnvVariable {
public:
    explicit TTermVariable(const char* value) : TEnvVariable("TERM", value) {}
};
