// The registered game-state slots: lookup by index and by class, and
// withdrawing only the registered array.
#include <gtest/gtest.h>

#include "General/BaseFramework/GameStateSlots.h"

namespace {

// Two empty subclasses give FindFirst two distinct classes to search for.
class GarageLike : public GameState {};
class Other : public GameState {};

}  // namespace

TEST(GameStateSlotsTest, SlotsAreFoundByIndexAndByClassUntilWithdrawn) {
    Other a, c;
    GarageLike b, d;
    // Slot 1 is empty; b at index 2 is the first GarageLike and d at 4 the second, so FindFirst
    // must stop at the lower index.
    GameState* slots[5] = {&a, nullptr, &b, &c, &d};
    // Nothing is registered at the start, so no other test may have left slots behind.
    EXPECT_EQ(GameStateSlots::Count(), 0);
    EXPECT_EQ(GameStateSlots::FindFirst<GarageLike>(), nullptr);
    GameStateSlots::Register(slots, 5);
    EXPECT_EQ(GameStateSlots::Count(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(GameStateSlots::Get(i), slots[i]) << i;
    EXPECT_EQ(GameStateSlots::Get(-1), nullptr);
    EXPECT_EQ(GameStateSlots::Get(5), nullptr);
    EXPECT_EQ(GameStateSlots::FindFirst<GarageLike>(), &b) << "the first slot of the class";
    EXPECT_EQ(GameStateSlots::FindFirst<Other>(), &a);
    GameState* others[1] = {&c};
    // Withdrawing goes by the array that was registered, not by its contents: an array holding c
    // leaves the count at 5.
    GameStateSlots::Withdraw(others);
    EXPECT_EQ(GameStateSlots::Count(), 5) << "another array withdraws nothing";
    GameStateSlots::Withdraw(slots);
    EXPECT_EQ(GameStateSlots::Count(), 0);
    EXPECT_EQ(GameStateSlots::Get(0), nullptr);
    GameStateSlots::Register(slots, 0);
    EXPECT_EQ(GameStateSlots::FindFirst<Other>(), nullptr);
}
