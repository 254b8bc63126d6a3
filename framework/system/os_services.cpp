/*
 * Picks the services in use through the shared Framework.Os and supplies the default memory
 * blocks, one kind from new[], the other from malloc, each giving its bytes back when destroyed.
 */
#include "system/os_services.h"

#include "core/framework_state.h"

#include <cstdlib>
#include <new>

// Looked up afresh on each call, so a reference kept across SetOs still names the earlier
// services.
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

class TMallocBlock : public TMemoryBlock {
public:
    explicit TMallocBlock(void* bytes) : bytes_(bytes) {}
    ~TMallocBlock() override { std::free(bytes_); }
    // A copy would free the same bytes twice.
    TMallocBlock(const TMallocBlock&) = delete;
    TMallocBlock& operator=(const TMallocBlock&) = delete;
    void* Data() override { return bytes_; }

private:
    void* bytes_;
};

}  // namespace

std::unique_ptr<TMemoryBlock> AllocateHeapBlock(std::size_t bytes) {
    std::unique_ptr<char[]> memory(new (std::nothrow) char[bytes]);
    if (!memory) return nullptr;
    return std::make_unique<THeapBlock>(std::move(memory));
}

std::unique_ptr<TMemoryBlock> TMemoryServices::AllocateTable(std::size_t bytes) { return AllocateHeapBlock(bytes); }

std::unique_ptr<TMemoryBlock> AllocateMallocBlock(std::size_t bytes) {
    // malloc(0) may return null, which would pass for a failure, so 0 asks for 1 byte.
    void* memory = std::malloc(bytes > 0 ? bytes : 1);
    if (!memory) return nullptr;
    std::unique_ptr<TMemoryBlock> block(new (std::nothrow) TMallocBlock(memory));
    // Without a block no destructor will run, so the bytes are freed here.
    if (!block) std::free(memory);
    return block;
}

std::unique_ptr<TMemoryBlock> TMemoryServices::AllocateText(std::size_t bytes) { return AllocateMallocBlock(bytes); }
