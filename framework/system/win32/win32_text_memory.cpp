// Memory for documents' texts. A large text is had in address space of its
// own, and when it is given back that space stays reserved for the next one.
//
// A 32-bit program has one free stretch that a text of a gigabyte and more
// fits in, the one above 2 GiB. Under wine the libraries and thread arenas of
// wine's own host side are placed in whatever space nobody holds: those that
// the reading threads brought landed right below the text, and once it was
// given back they split the stretch, so that a 1.6 GB document read whole the
// first time was cut at half the next (and read from start to end, three
// times as slow). Kept reserved, the space is there when the same text asks
// again; a new text takes space elsewhere first, and the kept one only where
// none else is to be had.
#include <mutex>
#include <new>
#include <utility>

#include "system/win32/win32_api.h"
#include "system/win32/win32_os.h"

namespace {

// Below this a text is had from the heap: its space is easily found again.
constexpr std::size_t KeptFrom = std::size_t(64) << 20;

struct TSpace {
    char* Base = nullptr;
    std::size_t Size = 0;  // reserved, from Base on
};

// The space given back that is kept for the next text: the largest.
class TKeptSpace {
public:
    // `bytes` committed, in fresh space or in the kept one; no Base when
    // they cannot be had.
    TSpace Take(std::size_t bytes) {
        std::lock_guard lock(mutex_);
        if (TSpace fresh = Fresh(bytes); fresh.Base) return fresh;
        if (!kept_.Base) return {};
        if (kept_.Size >= bytes) {
            if (!VirtualAlloc(kept_.Base, bytes, MEM_COMMIT, PAGE_READWRITE)) return {};
            return std::exchange(kept_, {});
        }
        // Too small: given up, it may be the piece a larger stretch lacks.
        Release(std::exchange(kept_, {}));
        return Fresh(bytes);
    }

    void GiveBack(TSpace space) {
        VirtualFree(space.Base, space.Size, MEM_DECOMMIT);
        std::lock_guard lock(mutex_);
        if (space.Size > kept_.Size) std::swap(space, kept_);
        Release(space);
    }

private:
    static TSpace Fresh(std::size_t bytes) {
        void* base = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        return base ? TSpace{static_cast<char*>(base), bytes} : TSpace{};
    }
    static void Release(TSpace space) {
        if (space.Base) VirtualFree(space.Base, 0, MEM_RELEASE);
    }

    std::mutex mutex_;
    TSpace kept_;
};

// Never destroyed: a text may be given back while the program ends.
TKeptSpace& Kept() {
    static TKeptSpace* const kept = new TKeptSpace;
    return *kept;
}

class TTextBlock : public TMemoryBlock {
public:
    explicit TTextBlock(TSpace space) : space_(space) {}
    ~TTextBlock() override { Kept().GiveBack(space_); }
    TTextBlock(const TTextBlock&) = delete;
    TTextBlock& operator=(const TTextBlock&) = delete;

    void* Data() override { return space_.Base; }

private:
    TSpace space_;
};

}  // namespace

std::unique_ptr<TMemoryBlock> TWin32Os::AllocateText(std::size_t bytes) {
    if (bytes < KeptFrom) return TOsServices::AllocateText(bytes);
    const TSpace space = Kept().Take(bytes);
    if (!space.Base) return nullptr;
    std::unique_ptr<TMemoryBlock> block(new (std::nothrow) TTextBlock(space));
    if (!block) Kept().GiveBack(space);
    return block;
}
