/*
 * Checks that the low-memory answer comes from a remembered figure, not from a system question at
 * each call. The tests change the fake system's memory and count its questions to tell an old
 * figure from a new one.
 */
#include "memory/low_memory.h"

#include <gtest/gtest.h>

#include "support/fake_os.h"

namespace {

constexpr std::uint64_t MiB = std::uint64_t(1) << 20;

class LowMemoryTest : public ::testing::Test {
protected:
    // The figure outlives a test, so one left over would answer for this test's fake.
    void SetUp() override { RefreshMemoryFigure(); }
    void TearDown() override { RefreshMemoryFigure(); }

    TFakeOs os;
    TInstalledOs installed{os};
};

TEST_F(LowMemoryTest, LowBelowTheReserve) {
    os.Memory = LowMemoryReserve;
    EXPECT_FALSE(LowMemory());
    RefreshMemoryFigure();
    os.Memory = LowMemoryReserve - 1;
    EXPECT_TRUE(LowMemory());
    RefreshMemoryFigure();
    os.Memory = 0;
    EXPECT_TRUE(LowMemory());
}

TEST_F(LowMemoryTest, AsksTheSystemRarely) {
    // Nothing is noted or refreshed here, so a second question means the figure expired by itself.
    for (int i = 0; i < 200000; ++i) LowMemory();
    EXPECT_LE(os.MemoryQuestions, 4);
    EXPECT_GE(os.MemoryQuestions, 2);  // a figure does not live for ever
}

TEST_F(LowMemoryTest, NotedMemoryCountsWithoutAsking) {
    os.Memory = LowMemoryReserve + 2 * MiB;
    EXPECT_FALSE(LowMemory());
    NoteMemoryTaken(1 * MiB);
    EXPECT_FALSE(LowMemory());
    // 3 MiB noted against 2 MiB spare: 1 MiB below the reserve.
    NoteMemoryTaken(2 * MiB);
    EXPECT_TRUE(LowMemory());
    EXPECT_EQ(os.MemoryQuestions, 1);
}

TEST_F(LowMemoryTest, AsksAgainAfterAFewMiBTaken) {
    os.Memory = LowMemoryReserve + 1000 * MiB;
    EXPECT_FALSE(LowMemory());
    os.Memory = LowMemoryReserve - 1;  // someone else took it all
    // The old figure less 4 MiB still leaves 996 MiB spare, so only a new question can answer low.
    NoteMemoryTaken(4 * MiB);
    EXPECT_TRUE(LowMemory());
    EXPECT_EQ(os.MemoryQuestions, 2);
}

TEST_F(LowMemoryTest, RefreshAsksAgain) {
    os.Memory = 0;
    EXPECT_TRUE(LowMemory());
    os.Memory = 1000 * MiB;  // memory was given back
    EXPECT_TRUE(LowMemory());
    RefreshMemoryFigure();
    EXPECT_FALSE(LowMemory());
    EXPECT_EQ(os.MemoryQuestions, 2);
}

}  // namespace
