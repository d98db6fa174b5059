// The kart's respawn on a generated road of short or long sections, every
// one a respawn point: the section after the kart's own in the race
// direction, 1.0 into it or its far end, blinking, not delegated; the
// obstacles that threw a computer kart back forgotten.
#include <gtest/gtest.h>

#include <functional>

#include "KartFixture.h"
#include "RacingEngine/Car/Parts/AffectingWeapon.h"
#include "RacingEngine/Display/CarRender/CarRenderer.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/TrackObject.h"

namespace {

using kartfix::KartTest;

class RespawnTest : public KartTest {
protected:
    void SetUp() override {
        KartTest::SetUp();
        ASSERT_TRUE(loadTree());
        savedBlink = CarRenderer::sParamBlinkingDuration;
        CarRenderer::sParamBlinkingDuration = 3 * 4096;
    }
    void TearDown() override {
        CarRenderer::sParamBlinkingDuration = savedBlink;
        KartTest::TearDown();
    }
    // A straight road of four sections of the given length, all respawn points.
    void road(double length) {
        trackgen::Options o = trk::straight(4);
        o.length = length;
        o.respawnEvery = 1;
        loadTrack(o);
    }
    // The kart at (forward, 0) of section id, respawned.
    LaneOnTrack& respawnFrom(Car& k, int id, fx32 forward) {
        k.getTrackPosition()->setPosition(gTrackInfo->getTrackSection(id), forward, 0, True, False);
        k.respawn();
        return k.getTrackPosition()->mLane;
    }

    fx32 savedBlink = 0;
};

// A weapon acting on a kart that counts the times a kart had it drop its
// effect.
struct DroppedWeapon : AffectingWeapon {
    void discardEffect(Car& kart, void*) override {
        ++drops;
        last = &kart;
    }
    int drops = 0;
    const Car* last = nullptr;
};

// A placed obstacle that does nothing: what a kart remembers as its thrower.
struct Obstacle : TrackObject {
    CollideResult collide(CollideObject*) override { return CollideResult(); }
    void onCollide(CollideInfo&) override {}
    ECollideObjectType getClass() const override { return ECO_StaticObstacle; }
};

}  // namespace

TEST_F(RespawnTest, LandsOnTheNextRespawnSectionInTheRaceDirection) {
    struct Case {
        const char* what;
        double length;
        bool reversed;
        int from;
        int section;
        fx32 forward;
    };
    const Case cases[] = {
        // 1.0 into a section of 10.0; reversed, 1.0 before its end.
        {"long, forwards", 10.0, false, 1, 2, 4096},
        {"long, reversed", 10.0, true, 2, 1, 9 * 4096},
        // A section of 0.5 is shorter than 1.0: its far end in the race direction.
        {"short, forwards", 0.5, false, 1, 2, 2048},
        {"short, reversed", 0.5, true, 2, 1, 0},
    };
    for (const Case& c : cases) {
        road(c.length);
        GameLogicData::sm_instance->getRaceSettings().mReverse = c.reversed ? 1 : 0;
        Car& k = kart(0, Car::TYPE_PLAYER);
        k.setDelegated(True, 0);
        k.mLaneHint = 3;
        LaneOnTrack& lane = respawnFrom(k, c.from, 1024);
        ASSERT_NE(lane.mSection, nullptr) << c.what;
        EXPECT_EQ(lane.mSection->mId, c.section) << c.what;
        EXPECT_EQ(lane.mForwardDistance, c.forward) << c.what;
        EXPECT_EQ(lane.mSideDistance, 0) << c.what;
        EXPECT_EQ(k.getRenderer().mBlinkTime, 3 * 4096) << c.what;
        EXPECT_FALSE(k.getDelegated()) << c.what;
        EXPECT_EQ(k.mLaneHint, 0) << c.what;
        karts.clear();
        race.mCars.clear();
    }
}

TEST_F(RespawnTest, TheWeaponActingOnTheKartDropsItsEffect) {
    struct Case {
        const char* what;
        std::function<void(Car&)> respawn;
    };
    const Case cases[] = {
        {"respawn", [](Car& k) { k.respawn(); }},
        {"respawn on a message", [](Car& k) { k.respawnOnMsg(2, 0); }},
    };
    for (const Case& c : cases) {
        road(10.0);
        Car& k = kart(0, Car::TYPE_PLAYER);
        k.getTrackPosition()->setPosition(gTrackInfo->getTrackSection(1), 1024, 0, True, False);
        // Without a weapon on it the kart respawns all the same.
        c.respawn(k);
        ASSERT_NE(k.getTrackPosition()->mLane.mSection, nullptr) << c.what;
        EXPECT_EQ(k.getTrackPosition()->mLane.mSection->mId, 2) << c.what;
        DroppedWeapon weapon;
        k.mAffectingWeapon = &weapon;
        c.respawn(k);
        EXPECT_EQ(weapon.drops, 1) << c.what;
        EXPECT_EQ(weapon.last, &k) << c.what;
        k.mAffectingWeapon = nullptr;
        karts.clear();
        race.mCars.clear();
    }
}

// A computer kart let through the obstacles that threw it back is put
// somewhere else by a respawn, far from where it was thrown or not: either
// respawn forgets every such obstacle, so each throws it again when it next
// meets it.
TEST_F(RespawnTest, EitherRespawnForgetsTheObstaclesThatThrewTheKartBack) {
    struct Case {
        const char* what;
        std::function<void(Car&)> respawn;
    };
    const Case cases[] = {
        {"respawn", [](Car& k) { k.respawn(); }},
        {"respawn on a message", [](Car& k) { k.respawnOnMsg(1, 0); }},
    };
    for (const Case& c : cases) {
        road(10.0);
        Car& k = kart(0, Car::TYPE_CPU);
        k.getTrackPosition()->setPosition(gTrackInfo->getTrackSection(1), 1024, 0, True, False);
        Obstacle first, second;
        k.noteThrownBack(&first);
        k.noteThrownBack(&second);
        ASSERT_TRUE(k.passesThrownBack(&first)) << c.what;
        ASSERT_TRUE(k.passesThrownBack(&second)) << c.what;
        c.respawn(k);
        // Landed within a section (10.0) of the throws, well inside the
        // distance that would clear them by driving.
        ASSERT_NE(k.getTrackPosition()->mLane.mSection, nullptr) << c.what;
        EXPECT_LE(k.getTrackPosition()->mLane.mSection->mId, 2) << c.what;
        EXPECT_FALSE(k.passesThrownBack(&first)) << c.what;
        EXPECT_FALSE(k.passesThrownBack(&second)) << c.what;
        karts.clear();
        race.mCars.clear();
    }
}
