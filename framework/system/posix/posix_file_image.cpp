// Copy-on-write mappings of documents, and the guard that keeps a mapped file
// cut short by another program (a log rotated by truncation, say) from
// crashing the shell. Touching a mapped page past a file's new end raises
// SIGBUS; the guard puts zero-filled memory in place of the pages from the
// fault to the end of that mapping and lets the access run again, so the
// document reads as zero bytes from the cut on. A SIGBUS anywhere else goes to
// the handler that was installed before the guard.
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "system/posix/posix_os.h"

namespace {

// Mappings the guard knows about. A slot is free while its Begin is 0, and
// being filled or emptied while it is Busy; the handler skips both.
constexpr std::uintptr_t Busy = 1;
struct TGuardedRange {
    std::atomic<std::uintptr_t> Begin{0};
    std::atomic<std::uintptr_t> End{0};
};
constexpr int MaxGuardedRanges = 256;
TGuardedRange guarded[MaxGuardedRanges];

struct sigaction previousBusAction;
std::atomic<bool> guardInstalled{false};

std::uintptr_t PageSize() {
    static const std::uintptr_t size = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    return size;
}

// Replaces the pages of a guarded mapping from the one at `address` to the
// mapping's end with zero-filled memory. mmap is a plain system call here,
// which is safe in a handler for a fault this thread caused.
bool ZeroFromFault(std::uintptr_t address) {
    for (TGuardedRange& range : guarded) {
        const std::uintptr_t begin = range.Begin.load(std::memory_order_acquire);
        const std::uintptr_t end = range.End.load(std::memory_order_acquire);
        if (begin <= Busy || address < begin || address >= end) continue;
        const std::uintptr_t from = address & ~(PageSize() - 1);
        void* zeros = ::mmap(reinterpret_cast<void*>(from), end - from, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        return zeros != MAP_FAILED;
    }
    return false;
}

void OnBusError(int sig, siginfo_t* info, void*) {
    // si_code > 0: the kernel raised it for an access of this thread.
    if (info && info->si_code > 0 && ZeroFromFault(reinterpret_cast<std::uintptr_t>(info->si_addr))) return;
    // Not a mapped document: the handler from before takes it. A fault runs
    // again on return and reaches it; a signal sent from outside is raised
    // again and arrives once this handler has returned.
    ::sigaction(SIGBUS, &previousBusAction, nullptr);
    guardInstalled.store(false);
    if (!info || info->si_code <= 0) ::raise(sig);
}

// Installs the guard unless it is the handler in place already (something
// may have installed its own handler over it since).
void InstallGuard() {
    struct sigaction current {};
    ::sigaction(SIGBUS, nullptr, &current);
    if (guardInstalled.load() && (current.sa_flags & SA_SIGINFO) && current.sa_sigaction == OnBusError) return;
    struct sigaction guard {};
    guard.sa_sigaction = OnBusError;
    sigemptyset(&guard.sa_mask);
    guard.sa_flags = SA_SIGINFO | SA_RESTART;
    ::sigaction(SIGBUS, &guard, &previousBusAction);
    guardInstalled.store(true);
}

TGuardedRange* Guard(void* data, std::size_t size) {
    InstallGuard();
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    for (TGuardedRange& range : guarded) {
        std::uintptr_t expected = 0;
        if (!range.Begin.compare_exchange_strong(expected, Busy, std::memory_order_acq_rel)) continue;
        range.End.store(begin + size, std::memory_order_release);
        range.Begin.store(begin, std::memory_order_release);
        return &range;
    }
    return nullptr;
}

class TPosixFileImage : public TFileImage {
public:
    TPosixFileImage(char* data, std::size_t size, TGuardedRange* range) : data_(data), size_(size), range_(range) {}
    ~TPosixFileImage() override {
        range_->Begin.store(Busy, std::memory_order_release);
        range_->End.store(0, std::memory_order_release);
        range_->Begin.store(0, std::memory_order_release);
        ::munmap(data_, size_);
    }
    TPosixFileImage(const TPosixFileImage&) = delete;
    TPosixFileImage& operator=(const TPosixFileImage&) = delete;

    char* Data() override { return data_; }
    std::size_t Size() const override { return size_; }
    // The pages are read ahead without waiting for them.
    void WillNeed(std::size_t offset, std::size_t size) override {
        if (offset >= size_) return;
        const std::size_t from = offset & ~std::size_t(PageSize() - 1);
        const std::size_t to = std::min(size_, offset + size);
        ::madvise(data_ + from, to - from, MADV_WILLNEED);
    }

private:
    char* data_;
    std::size_t size_;
    TGuardedRange* range_;
};

}  // namespace

std::unique_ptr<TFileImage> MapFileImage(int fd, std::uint64_t size) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    if (std::uint64_t(st.st_size) < size) size = std::uint64_t(st.st_size);
    // Empty files and files too large for the address space are read instead.
    if (size == 0 || size > std::uint64_t(SIZE_MAX / 2)) return nullptr;
    const std::size_t length = std::size_t(size);
    void* data = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    if (data == MAP_FAILED) return nullptr;
    TGuardedRange* range = Guard(data, length);
    if (!range) {
        ::munmap(data, length);
        return nullptr;
    }
    return std::make_unique<TPosixFileImage>(static_cast<char*>(data), length, range);
}
