// The race as the karts see it: with no scene it answers no race, nothing
// over, no karts, no world and no textures, and swallows messages; with the
// current scene it answers that scene's and its race's state, and its
// messages join the scene's queue. Without a registration (a program that
// has no race scene) the karts get the answers of no scene.
#include <gtest/gtest.h>

#include "General/Collision/CollisionManager.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Parts/KartMessages.h"
#include "RacingEngine/Car/Parts/KartRace.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"

namespace {

// Every answer of no scene; the message goes nowhere.
void expectNoScene(KartRace& race) {
    EXPECT_FALSE(race.hasScene());
    EXPECT_FALSE(race.hasRace());
    EXPECT_FALSE(race.isRaceOver());
    EXPECT_FALSE(race.isSceneRaceOver());
    EXPECT_EQ(race.getRaceTime(), 0);
    EXPECT_EQ(race.getCarNum(), 0);
    EXPECT_EQ(race.GetCollideWorld(), nullptr);
    EXPECT_EQ(race.getTextureManager(), nullptr);
    race.PostSceneMessage(MsgKartSpinOnGround());
    race.NotifyRaceLapFinished(1);
}

class KartRaceTest : public ::testing::Test {
protected:
    void TearDown() override {
        race.mCars.clear();  // the karts are the test's own
        gScene = nullptr;
    }
    Scene scene;
    Race race;
    Car first, second;
    CollisionManager world;
    TextureManager textures;
};

TEST_F(KartRaceTest, WithoutASceneTheKartsSeeNoRace) {
    expectNoScene(KartRace::get());
    EXPECT_EQ(scene.getQueuedMessageCount(), 0);
}

TEST_F(KartRaceTest, TheKartsSeeTheCurrentSceneAndItsRace) {
    gScene = &scene;
    KartRace& seen = KartRace::get();
    // A scene without a race: no race, no karts, time 0; the scene's own
    // flag, world, textures and queue.
    scene.mRaceOver = True;
    scene.mCollideWorld = &world;
    scene.mTextureManager = &textures;
    EXPECT_TRUE(seen.hasScene());
    EXPECT_FALSE(seen.hasRace());
    EXPECT_FALSE(seen.isRaceOver());
    EXPECT_TRUE(seen.isSceneRaceOver());
    EXPECT_EQ(seen.getRaceTime(), 0);
    EXPECT_EQ(seen.getCarNum(), 0);
    EXPECT_EQ(seen.GetCollideWorld(), &world);
    EXPECT_EQ(seen.getTextureManager(), &textures);
    MsgKartSpinOnGround message;
    seen.PostSceneMessage(message);
    EXPECT_EQ(scene.getQueuedMessageCount(), 1);

    // With its race: the race's time, over flag and karts in its order.
    scene.mRace = &race;
    race.mRaceTime = 12345;
    race.mCars = {&second, &first};
    EXPECT_TRUE(seen.hasRace());
    EXPECT_FALSE(seen.isRaceOver());
    EXPECT_EQ(seen.getRaceTime(), 12345);
    ASSERT_EQ(seen.getCarNum(), 2);
    EXPECT_EQ(seen.getCarByIndex(0), &second);
    EXPECT_EQ(seen.getCarByIndex(1), &first);
    race.mRaceOver = True;
    scene.mRaceOver = False;
    EXPECT_TRUE(seen.isRaceOver());
    EXPECT_FALSE(seen.isSceneRaceOver());
    scene.mCollideWorld = nullptr;
    scene.mTextureManager = nullptr;
}

TEST_F(KartRaceTest, WithoutARegistrationTheKartsSeeNoSceneEvenWhileOneRuns) {
    gScene = &scene;
    scene.mRace = &race;
    KartRace* registered = &KartRace::get();
    ASSERT_TRUE(registered->hasScene());
    KartRace::Withdraw(registered);
    expectNoScene(KartRace::get());
    EXPECT_EQ(scene.getQueuedMessageCount(), 0);
    // Withdrawing another race leaves the registered one.
    KartRace::Register(registered);
    KartRace::Withdraw(nullptr);
    EXPECT_EQ(&KartRace::get(), registered);
}

}  // namespace
