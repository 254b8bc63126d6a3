// The memory reserve that a failed allocation gives back.
#include "app/suspension.h"

#include <gtest/gtest.h>

#include <new>

#include "memory/low_memory.h"
#include "memory/memory_reserve.h"

namespace {

TEST(MemoryReserve, AFailedAllocationGivesItBackAndMemoryCountsAsLow) {
    InitMemory();
    EXPECT_FALSE(SafetyPoolExhausted());
    std::new_handler handler = std::get_new_handler();
    ASSERT_NE(handler, nullptr);

    handler();  // what operator new does when it finds no memory
    EXPECT_TRUE(SafetyPoolExhausted());
    EXPECT_TRUE(LowMemory());
    handler();  // no reserve left: the next failure is a real one
    EXPECT_EQ(std::get_new_handler(), nullptr);

    InitMemory();  // set up again when the framework resumes
    EXPECT_FALSE(SafetyPoolExhausted());
    DoneMemory();
    EXPECT_EQ(std::get_new_handler(), nullptr);
    EXPECT_FALSE(SafetyPoolExhausted());
}

}  // namespace
