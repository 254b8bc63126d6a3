// Memory for large tables, aligned to 2 MiB and marked for huge pages where
// the kernel has them: filling 8 MB of line offsets then costs a handful of
// page faults instead of two thousand.
#include <sys/mman.h>

#include <cstdint>

#include "system/posix/posix_os.h"

namespace {

constexpr std::size_t HugePage = std::size_t(2) << 20;

class TMappedBlock : public TMemoryBlock {
public:
    TMappedBlock(void* data, std::size_t size) : data_(data), size_(size) {}
    ~TMappedBlock() override { ::munmap(data_, size_); }
    TMappedBlock(const TMappedBlock&) = delete;
    TMappedBlock& operator=(const TMappedBlock&) = delete;

    void* Data() override { return data_; }

private:
    void* data_;
    std::size_t size_;
};

}  // namespace

std::unique_ptr<TMemoryBlock> TPosixOs::AllocateTable(std::size_t bytes) {
    if (bytes < HugePage) return AllocateHeapBlock(bytes);
    const std::size_t size = (bytes + HugePage - 1) & ~(HugePage - 1);
    // Taken with room to spare, then cut to a 2 MiB boundary at both ends.
    void* taken = ::mmap(nullptr, size + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (taken == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(taken);
    const std::uintptr_t aligned = (start + HugePage - 1) & ~std::uintptr_t(HugePage - 1);
    if (aligned > start) ::munmap(taken, aligned - start);
    const std::uintptr_t end = start + size + HugePage;
    if (end > aligned + size) ::munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    void* data = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    ::madvise(data, size, MADV_HUGEPAGE);
#endif
    return std::make_unique<TMappedBlock>(data, size);
}

namespace {

// Gives the whole huge pages inside the range the advice.
void AdviseHugePages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t size, [[maybe_unused]] int advice) {
#ifdef MADV_HUGEPAGE
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t from = (start + HugePage - 1) & ~std::uintptr_t(HugePage - 1);
    const std::uintptr_t to = (start + size) & ~std::uintptr_t(HugePage - 1);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, advice);
#endif
}

}  // namespace

// The kernel fills a huge page at the first touch, one fault for 2 MiB
// instead of 512.
void TPosixOs::PreferLargePages(void* data, std::size_t size) {
#ifdef MADV_HUGEPAGE
    AdviseHugePages(data, size, MADV_HUGEPAGE);
#endif
}

// A fresh huge page is cleared whole at its first touch; on a virtual machine
// that hands free memory back to its host, the host has to fill each of its
// small pages first, over 4 ms for one huge page here against about 0.5 ms for
// the faults of 512 small ones (which come from memory the host still backs).
void TPosixOs::PreferSmallPages(void* data, std::size_t size) {
#ifdef MADV_NOHUGEPAGE
    AdviseHugePages(data, size, MADV_NOHUGEPAGE);
#endif
}
