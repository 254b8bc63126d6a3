// Memory for documents' texts on Windows (under wine in the cross builds):
// the space of a large text is there again for the next one, whatever the
// process placed meanwhile, and a text no address space holds is refused.
#include <gtest/gtest.h>

#include <cstdint>

#include "system/win32/win32_api.h"
#include "system/win32/win32_os.h"

namespace {

// More than half of the largest free stretch of a 32-bit process (the one
// above 2 GiB), and more than all the space below it: anything placed in the
// middle of it leaves no room for a text this large.
constexpr std::size_t LargeText = std::size_t(1280) << 20;

// What the host side of wine does with space nobody holds (its thread arenas
// and libraries): a reservation of its own in the middle of it. Null when
// that space is held.
void* PlaceInTheMiddle(char* base, std::size_t size) {
    const auto middle = (reinterpret_cast<std::uintptr_t>(base) + size / 2) & ~std::uintptr_t(0xFFFF);
    return VirtualAlloc(reinterpret_cast<void*>(middle), 0x10000, MEM_RESERVE, PAGE_NOACCESS);
}

// A smaller text comes from elsewhere while there is room, so that the
// space kept stays whole for one as large as before.
TEST(Win32TextMemory, ALargeTextsSpaceIsHeldForTheNextAndHandedOverEmpty) {
    TWin32Os os;
    std::unique_ptr<TMemoryBlock> first = os.AllocateText(LargeText);
    ASSERT_TRUE(first);
    char* const base = static_cast<char*>(first->Data());
    base[0] = base[LargeText - 1] = 'x';
    first.reset();

    void* intruder = PlaceInTheMiddle(base, LargeText);
    EXPECT_EQ(intruder, nullptr) << "the space given back was left to others";

    std::unique_ptr<TMemoryBlock> smaller = os.AllocateText(std::size_t(100) << 20);
    ASSERT_TRUE(smaller);
    EXPECT_NE(smaller->Data(), base);
    std::unique_ptr<TMemoryBlock> again = os.AllocateText(LargeText);
    ASSERT_TRUE(again) << "the same text could not be had a second time";
    char* const bytes = static_cast<char*>(again->Data());
    // In the space kept (the 32-bit program has no other): its memory was
    // given back, and comes again as fresh memory does.
    if (bytes == base) {
        EXPECT_EQ(bytes[0], 0);
        EXPECT_EQ(bytes[LargeText - 1], 0);
    }
    bytes[LargeText - 1] = 'y';  // usable to its end
    if (intruder) VirtualFree(intruder, 0, MEM_RELEASE);
}

// Larger than the address space: refused, not crashed, and the space kept
// is still had afterwards. Small texts come from the heap as before.
TEST(Win32TextMemory, ATextNoAddressSpaceHoldsIsRefused) {
    TWin32Os os;
    ASSERT_TRUE(os.AllocateText(LargeText));
    EXPECT_FALSE(os.AllocateText(SIZE_MAX / 4 * 3));
    EXPECT_FALSE(os.AllocateText(SIZE_MAX));
    std::unique_ptr<TMemoryBlock> large = os.AllocateText(LargeText);
    ASSERT_TRUE(large);
    static_cast<char*>(large->Data())[LargeText - 1] = 'x';

    std::unique_ptr<TMemoryBlock> small = os.AllocateText(0);
    ASSERT_TRUE(small);
    EXPECT_NE(small->Data(), nullptr);
}

}  // namespace
