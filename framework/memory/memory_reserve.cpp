#include "memory/memory_reserve.h"

#include <cstddef>
#include <memory>
#include <new>

namespace {

// A reserve given back to the heap when an allocation fails, so that the
// program can still show its low-memory box.
std::unique_ptr<char[]> safetyPool;
bool safetyPoolGivenUp = false;
constexpr std::size_t kSafetyPoolSize = 64 * 1024;

// operator new calls this when it finds no memory: the first time it gives
// the reserve back and lets the allocation try again; without a reserve the
// allocation fails as usual.
void GiveReserveBack() {
    if (!safetyPool) {
        std::set_new_handler(nullptr);
        return;
    }
    safetyPool.reset();
    safetyPoolGivenUp = true;
}

}  // namespace

void InitMemory() {
    if (!safetyPool) safetyPool.reset(new (std::nothrow) char[kSafetyPoolSize]);
    safetyPoolGivenUp = !safetyPool;
    if (safetyPool) std::set_new_handler(GiveReserveBack);
}

void DoneMemory() {
    std::set_new_handler(nullptr);
    safetyPool.reset();
    safetyPoolGivenUp = false;
}

bool SafetyPoolExhausted() { return safetyPoolGivenUp; }
