// The racing engine's input shim: action masks over the game pad, the
// pad's frame bookkeeping and its random button.
#include <gtest/gtest.h>

#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/System/SR_InputManager.h"

namespace {
// The value every scripted draw returns; each random-button case sets it before the call.
int sValue = 0;
// Counts scripted draws so a case can check how many draws a selection took.
int sDraws = 0;
int scripted() {
    ++sDraws;
    return sValue;
}
void noSeed(unsigned) {}
// Passed to Random::sSetSource so random button choices become repeatable; the seed function
// ignores its seed.
const Random::Source kScripted = {scripted, noSeed};
}  // namespace

// Nothing sets any pad bits here, so across five update() calls no action of the shared instance
// reads as pressed or released.
TEST(SR_InputManager, NothingFeedsThePadSoNothingIsEverReleased) {
    SR_InputManager& input = SR_InputManager::instance();
    EXPECT_EQ(&input, &SR_InputManager::instance());
    for (int frame = 0; frame < 5; ++frame) {
        for (int action = 0; action < SR_InputManager::kActionCount; ++action) {
            EXPECT_FALSE(input.isReleased(action));
            EXPECT_FALSE(input.isPressed(action));
        }
        input.update();
    }
}

TEST(SR_InputManager, ActionsSharingAMaskAnswerTogether) {
    SR_InputManager input;
    input.setKeyMappingType(0);
    input.setPressed(1);
    EXPECT_TRUE(input.isPressed(14));
    EXPECT_FALSE(input.isPressed(5));
    EXPECT_TRUE(input.isPressed(10));   // mask 9 shares bit 8 with mask 10
    EXPECT_FALSE(input.isTriggered(1));
    // Triggered state is kept apart from pressed: action 1 read untriggered above, and setting
    // action 5 makes action 12 read triggered.
    input.setTriggered(5);
    EXPECT_TRUE(input.isTriggered(12));
    input.setReleased(0);
    EXPECT_TRUE(input.isReleased(0));
    EXPECT_FALSE(input.isPressed(-1));
    EXPECT_FALSE(input.isPressed(22));
    input.setPressed(22);
    // After setPressed(22) the test expects action 21's mask to read 8; no key mapping has been
    // loaded, so the count is 0.
    EXPECT_EQ(input.getActionMask(21), 8u);
    EXPECT_EQ(input.getKeyMappingCount(), 0);
}

TEST(SR_InputManager, AnyKeyAndFrameUpdate) {
    SR_InputManager input;
    input.setKeyMappingType(3);
    EXPECT_FALSE(input.isAnyKeyPressed());
    input.setPressed(0);
    EXPECT_TRUE(input.isAnyKeyPressed());
    input.setTriggered(0);
    // A trigger set this frame is not yet seen by isAnyKeyTriggered; after update() it is.
    EXPECT_FALSE(input.isAnyKeyTriggered());
    input.update();
    EXPECT_TRUE(input.isReleased(0));
    EXPECT_FALSE(input.isPressed(0));
    EXPECT_TRUE(input.isAnyKeyTriggered());
    EXPECT_TRUE(input.isAnyKeyPressed());  // pressed 0 differs from the previous 4
    input.reset();
    EXPECT_FALSE(input.isReleased(0));
    EXPECT_FALSE(input.isAnyKeyTriggered());
}

// update() shifts pressed into released and previousPressed, and triggered into previousTriggered,
// then clears both; a second update with nothing pressed leaves released empty.
TEST(SR_GamePad, UpdateMovesPressedToReleased) {
    SR_GamePad pad;
    pad.pressed = 0x10;
    pad.triggered = 0x2;
    pad.update();
    EXPECT_EQ(pad.released, 0x10);
    EXPECT_EQ(pad.pressed, 0);
    EXPECT_EQ(pad.triggered, 0);
    EXPECT_EQ(pad.previousPressed, 0x10);
    EXPECT_EQ(pad.previousTriggered, 0x2);
    pad.update();
    EXPECT_EQ(pad.released, 0);
}

TEST(SR_GamePad, RandomButtonChoosesAmongTheFreeCandidates) {
    Random::sSetSource(&kScripted);
    SR_GamePad pad;
    struct Case { uint16_t pressed; int draw; uint16_t expected; int draws; } cases[] = {
        {0x0F, 0, 0, 0}, {0x00, 0, 7, 1}, {0x00, 1, 8, 1}, {0x01, 0, 8, 1}, {0x08, 5, 7, 1}, {0x30, 3, 8, 1},
    };
    // With 0x0F pressed the answer is 0 and no draw is taken; every other case takes exactly one
    // draw.
    for (const Case& k : cases) {
        pad.pressed = k.pressed;
        sValue = k.draw;
        sDraws = 0;
        EXPECT_EQ(pad.selectRandomButton(), k.expected) << k.pressed;
        EXPECT_EQ(sDraws, k.draws) << k.pressed;
    }
    SR_InputManager input;
    sValue = 1;
    EXPECT_EQ(input.selectRandomButton(4), 8u);
    EXPECT_EQ(input.getActionMask(4), 8u);
    // Removes the scripted source so later tests draw from the default one.
    Random::sSetSource(nullptr);
}

TEST(SR_InputManagerDeathTest, InitializeStops) {
    SR_InputManager input;
    // The pattern matches the assert(0) failure in SR_InputManager.cpp at any line number.
    EXPECT_DEATH(input.initialize(), "RacingEngine/System/SR_InputManager\\.cpp:[0-9]+: .*Assertion `0' failed");
}
