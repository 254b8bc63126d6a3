/*
 * Picks the services in use at each Os() call, so SetOs takes effect from the next one, and
 * supplies the heap block that AllocateTable falls back on.
 */
#include "system/os_services.h"

#include "core/framework_state.h"

#include <new>

TOsServices& Os() { return Framework.Os ? *Framework.Os : PlatformOs(); }
void SetOs(TOsServices* services) { Framework.Os = services; }

namespace {

class THeapBlock : public TMemoryBlock {
public:
    explicit THeapBlock(std::unique_ptr<char[]> bytes) : bytes_(std::move(bytes)) {}
    void* Data() override { return bytes_.get(); }

private:
    std::unique_ptr<char[]> bytes_;
};

}  // namespace

std::unique_ptr<TMemoryBlock> AllocateHeapBlock(std::size_t bytes) {
    // With nothrow, a failed allocation gives nullptr, not an exception; the bytes start
    // uninitialised.
    std::unique_ptr<char[]> memory(new (std::nothrow) char[bytes]);
    if (!memory) return nullptr;
    return std::make_unique<THeapBlock>(std::move(memory));
}

std::unique_ptr<TMemoryBlock> TMemoryServices::AllocateTable(std::size_t bytes) { return AllocateHeapBlock(bytes); }
