#include "memory/memory_reserve.h"

#include <atomic>
#include <cstddef>
#include <new>

namespace {

// A reserve given back to the heap when an allocation fails, so that the
// program can still show its low-memory box. The handler runs on whichever
// thread found no memory (the document reader's helpers too), so both are
// atomic: the reserve is given back once, and the program's thread sees it.
std::atomic<char*> safetyPool{nullptr};
std::atomic<bool> safetyPoolGivenUp{false};
constexpr std::size_t kSafetyPoolSize = 64 * 1024;

// operator new calls this when it finds no memory: the first time it gives
// the reserve back and lets the allocation try again; without a reserve the
// allocation fails as usual.
void GiveReserveBack() {
    char* const pool = safetyPool.exchange(nullptr);
    if (!pool) {
        std::set_new_handler(nullptr);
        return;
    }
    delete[] pool;
    safetyPoolGivenUp = true;
}

}  // namespace

void InitMemory() {
    if (!safetyPool) safetyPool = new (std::nothrow) char[kSafetyPoolSize];
    safetyPoolGivenUp = !safetyPool;
    if (safetyPool) std::set_new_handler(GiveReserveBack);
}

void DoneMemory() {
    std::set_new_handler(nullptr);
    delete[] safetyPool.exchange(nullptr);
    safetyPoolGivenUp = false;
}

bool SafetyPoolExhausted() { return safetyPoolGivenUp; }
