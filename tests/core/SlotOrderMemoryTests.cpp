/*
 * Exercises a remembered order of window numbers that is changed by promoting, rotating, swapping
 * and moving. Each operation takes the numbers currently in play, works out their new order and
 * puts it in front of the remembered rest. An operation that changes nothing leaves the memory
 * untouched.
 */
#include "core/SlotOrderMemory.h"

#include <gtest/gtest.h>

namespace corvella {
namespace {

using Ids = std::vector<std::uint32_t>;

TEST(SlotOrderMemory, WorkedSequenceOfPromoteRotateSwap)
{
    SlotOrderMemory memory({5, 7, 9, 11});
    // The 9 goes to the front of the given list, making 9, 5, 7. The 11 is not in that list, so it
    // is kept behind.
    memory.promote(9, {5, 7, 9});
    EXPECT_EQ(memory.order(), (Ids{9, 5, 7, 11}));
    memory.rotate({9, 5, 7}, true);
    EXPECT_EQ(memory.order(), (Ids{7, 9, 5, 11}));
    memory.swap(7, 5, {7, 9, 5});
    EXPECT_EQ(memory.order(), (Ids{5, 9, 7, 11}));
}

TEST(SlotOrderMemory, RecordPutsTheNewOrderFirstAndKeepsTheRest)
{
    SlotOrderMemory memory({1, 2, 3, 4});
    memory.record({});
    EXPECT_EQ(memory.order(), (Ids{1, 2, 3, 4}));
    // The new list is taken as it is, with its repeated 3. Of the old order only 1, 2 and 4
    // follow, since 3 is already there.
    memory.record({3, 8, 3});
    EXPECT_EQ(memory.order(), (Ids{3, 8, 3, 1, 2, 4}));
}

TEST(SlotOrderMemory, CapAppliesWhenRecordingNotAtConstruction)
{
    SlotOrderMemory memory({1, 2, 3, 4, 5}, 3);
    EXPECT_EQ(memory.order(), (Ids{1, 2, 3, 4, 5}));
    // Recording gives 9, 1, 2, 3, 4, 5 before the cut to three entries.
    memory.record({9});
    EXPECT_EQ(memory.order(), (Ids{9, 1, 2}));
    memory.record({6, 7, 8, 10});
    EXPECT_EQ(memory.order(), (Ids{6, 7, 8}));
}

TEST(SlotOrderMemory, DefaultCapKeepsTheFirst64)
{
    Ids many(70);
    for (std::uint32_t i = 0; i < 70; ++i) {
        many[i] = 1000 + i;
    }
    SlotOrderMemory memory;
    EXPECT_EQ(memory.maxEntries(), 64U);
    memory.record(many);
    EXPECT_EQ(memory.order(), Ids(many.begin(), many.begin() + 64));
}

TEST(SlotOrderMemory, PromotePutsTheNumberFirstEvenWhenAbsent)
{
    SlotOrderMemory memory;
    // Both occurrences of 4 are replaced by the one in front.
    memory.promote(4, {1, 4, 2, 4});
    EXPECT_EQ(memory.order(), (Ids{4, 1, 2}));
    memory.promote(9, {1, 2});
    EXPECT_EQ(memory.order(), (Ids{9, 1, 2, 4}));
}

TEST(SlotOrderMemory, RotateMovesEveryWindowOneSlot)
{
    SlotOrderMemory clockwise;
    // Clockwise is the default: the last number moves to the front.
    clockwise.rotate({1, 2, 3});
    EXPECT_EQ(clockwise.order(), (Ids{3, 1, 2}));

    SlotOrderMemory counterClockwise;
    counterClockwise.rotate({1, 2, 3}, false);
    EXPECT_EQ(counterClockwise.order(), (Ids{2, 3, 1}));
}

TEST(SlotOrderMemory, RotateOfOneWindowChangesNothing)
{
    SlotOrderMemory memory({5, 6});
    memory.rotate({7});
    memory.rotate({});
    EXPECT_EQ(memory.order(), (Ids{5, 6}));
}

TEST(SlotOrderMemory, SwapNeedsTwoDifferentNumbersBothPresent)
{
    SlotOrderMemory memory({8, 9});
    memory.swap(3, 3, {3, 4});
    memory.swap(3, 5, {3, 4});
    EXPECT_EQ(memory.order(), (Ids{8, 9}));
    // The first 3 trades places with the 4; the second 3 stays.
    memory.swap(4, 3, {3, 4, 3});
    EXPECT_EQ(memory.order(), (Ids{4, 3, 3, 8, 9}));
}

TEST(SlotOrderMemory, MoveClampsTheIndexAndIgnoresNoOps)
{
    struct Row {
        std::uint32_t id;
        std::ptrdiff_t index;
        Ids among;
        Ids order;
    };
    // The index counts places after the number is taken out: moving 1 to 2 leaves 2, 3 and appends
    // 1. Index 10 is clamped to the end and -4 to the start. Rows that expect just 9 recorded
    // nothing.
    const Row rows[] = {
        {1, 2, {1, 2, 3}, {2, 3, 1, 9}},
        {3, 10, {3, 1, 2}, {1, 2, 3, 9}},
        {3, -4, {1, 2, 3}, {3, 1, 2, 9}},
        {2, 1, {1, 2, 3}, {9}},
        {7, 0, {1, 2, 3}, {9}},
        {1, 0, {1}, {9}},
    };
    for (const auto& row : rows) {
        SlotOrderMemory memory({9});
        memory.move(row.id, row.index, row.among);
        EXPECT_EQ(memory.order(), row.order) << "move " << row.id << " to " << row.index;
    }
}

TEST(SlotOrderMemory, ResetEmptiesTheOrderAndKeepsTheCap)
{
    SlotOrderMemory memory({1, 2, 3}, 5);
    memory.reset();
    EXPECT_EQ(memory, SlotOrderMemory({}, 5));
    memory.record({4, 2});
    EXPECT_EQ(memory.order(), (Ids{4, 2}));
}

} // namespace
} // namespace corvella
