// Environment, memory and time figures, and the platform's instance.

#include <fcntl.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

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

std::uint64_t AvailableFromMeminfo(std::string_view meminfo) {
    const long long available = NumberAfter(meminfo, "MemAvailable:");
    if (available >= 0) return std::uint64_t(available) * 1024;
    // An older kernel: the free pages and the page cache, which the system
    // gives up when a program needs memory (a document being read fills it).
    const long long free = NumberAfter(meminfo, "MemFree:");
    if (free < 0) return UINT64_MAX;
    const long long buffers = std::max(NumberAfter(meminfo, "Buffers:"), 0LL);
    const long long cached = std::max(NumberAfter(meminfo, "\nCached:"), 0LL);
    return std::uint64_t(free + buffers + cached) * 1024;
}

std::uint64_t TPosixOs::AvailableMemory() {
    const std::uint64_t page = std::uint64_t(::sysconf(_SC_PAGESIZE));
    char buffer[4096];
    // Unreadable, the figure is unknown rather than small: running out of
    // memory then shows as a table or a block that cannot be had.
    std::uint64_t available = AvailableFromMeminfo(ReadSmallFile("/proc/meminfo", buffer, sizeof buffer));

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
