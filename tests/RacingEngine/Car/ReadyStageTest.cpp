// The ready stage of a player's and a computer kart: both hold the
// start-line state, only the computer kart gets the start-line look, both
// figures take the count-down pose, and the end of the stage gives normal
// driving with the look taken off.
#include <gtest/gtest.h>

#include "KartFixture.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"

namespace {

using kartfix::KartTest;

class ReadyStageTest : public KartTest {
protected:
    void SetUp() override {
        KartTest::SetUp();
        ASSERT_TRUE(loadTree());
        loadTrack(trk::straight(3));
        CarDriver::preLoad();
    }
};

TEST_F(ReadyStageTest, StartLineForEveryKartTheLookOnlyForComputerKarts) {
    Car& player = kart(0, Car::TYPE_PLAYER);
    Car& cpu = kart(1, Car::TYPE_CPU);
    player.reset(6, 1, True);
    cpu.reset(6, 2, True);
    for (Car* k : {&player, &cpu}) k->ReadyStageBegin();
    EXPECT_FALSE(player.mStartLineRender);
    EXPECT_FALSE(player.getRenderer().mStartLineRender);
    EXPECT_TRUE(cpu.mStartLineRender);
    EXPECT_TRUE(cpu.getRenderer().mStartLineRender);
    for (Car* k : {&player, &cpu}) EXPECT_EQ(k->mBehavior.getCurrentState(), VORCarBehavior::BS_STARTLINE);

    player.mBehavior.mStatus |= 0x8;
    for (Car* k : {&player, &cpu}) k->UpdateReadyStage(128, 3 * 4096);
    EXPECT_EQ(player.mBehavior.mStatus & 0x8, 0u);
    for (Car* k : {&player, &cpu}) EXPECT_EQ(k->mDriver->getCurrentState(), CarDriver::DS_COUNTDOWN);

    for (Car* k : {&player, &cpu}) k->ReadyStageEnd();
    EXPECT_FALSE(cpu.mStartLineRender);
    EXPECT_FALSE(cpu.getRenderer().mStartLineRender);
    // The go stage's first step switches to normal drive (and would stop on
    // a start-line look left on).
    for (Car* k : {&player, &cpu}) {
        k->updateBeforeCollision(128, True);
        EXPECT_EQ(k->mBehavior.getCurrentState(), VORCarBehavior::BS_NORMALDRIVE);
    }
}

}  // namespace
