// Environment, memory and time figures, and the platform's instance.

#include <fcntl.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "system/posix/posix_io.h"
#include "system/posix/posix_os.h"

extern char** environ;

namespace {

// Reads a small /proc file whole into buffer; the text read, empty on failure.
std::string_view ReadSmallFile(const char* path, char* buffer, std::size_t size) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::size_t used = 0;
    while (used < size) {
        const ssize_t n = ::read(fd, buffer + used, size - used);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        used += std::size_t(n);
    }
    ::close(fd);
    return std::string_view(buffer, used);
}

// The number after "key" in text (for "MemAvailable:" in kB), or -1.
long long NumberAfter(std::string_view text, std::string_view key) {
    const std::size_t at = text.find(key);
    if (at == std::string_view::npos) return -1;
    std::size_t i = at + key.size();
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return -1;
    long long value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') value = value * 10 + (text[i++] - '0');
    return value;
}

}  // namespace

std::vector<std::string> TPosixOs::EnvironmentStrings() {
    std::vector<std::string> entries;
    for (char** e = environ; e && *e; ++e) entries.emplace_back(*e);
    return entries;
}

std::uint64_t TPosixOs::AvailableMemory() {
    const std::uint64_t page = std::uint64_t(::sysconf(_SC_PAGESIZE));
    char buffer[4096];
    std::uint64_t available = 0;
    const long long kb = NumberAfter(ReadSmallFile("/proc/meminfo", buffer, sizeof buffer), "MemAvailable:");
    if (kb >= 0) {
        available = std::uint64_t(kb) * 1024;
    } else {
        const long pages = ::sysconf(_SC_AVPHYS_PAGES);
        available = pages > 0 ? std::uint64_t(pages) * page : 0;
    }

    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        // statm's first figure is the address space in use, in pages.
        const long long pages = NumberAfter(ReadSmallFile("/proc/self/statm", buffer, sizeof buffer), "");
        const std::uint64_t used = pages >= 0 ? std::uint64_t(pages) * page : 0;
        const std::uint64_t room = limit.rlim_cur > used ? std::uint64_t(limit.rlim_cur) - used : 0;
        available = std::min(available, room);
    }
    return available;
}

TTimeOfDay TPosixOs::LocalTime() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    const time_t seconds = now.tv_sec;
    ::localtime_r(&seconds, &local);
    TTimeOfDay t;
    t.Hour = local.tm_hour;
    t.Minute = local.tm_min;
    t.Second = local.tm_sec;
    t.Hundredths = int(now.tv_nsec / 10000000);
    return t;
}

std::int64_t TPosixOs::MonotonicMs() { return posix_io::MonotonicMs(); }

TOsServices& PlatformOs() {
    static TPosixOs os;
    return os;
}
