// The flying power-ups' template over a generated ring: a projectile starts
// on its user's track position filed in that section's sub-space, flies
// while its flight time lasts, dies after it or after a hit and then leaves
// its sub-space, and hands drawing, hit test, flight and hit reaction to its
// policies with itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Weapon/Projectile.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "tests/RacingEngine/Race/ObjectKit.h"

namespace {

struct Dart;
std::vector<std::string> gCalls;

struct DartResource {
    fx32 mFlightTime = 3 * 128;
};
struct DartRenderer {
    void render(Dart&) { gCalls.push_back("render"); }
};
struct DartCollide {
    CollideResult collide(Dart&, CollideObject*) {
        gCalls.push_back("collide");
        return CollideResult();
    }
};
struct DartPath {
    void updatePosition(Dart&, fx32 dt) { gCalls.push_back("fly " + std::to_string(dt)); }
};
struct DartHit {
    void onCollide(Dart& dart, CollideInfo&);
};

struct Dart
    : Projectile<Dart, WEAPON_LIFE_RING, ECO_LifeRing, DartResource, DartRenderer, DartCollide, DartPath, DartHit> {
    Dart(Car* user, DartResource& res) : Projectile(7, user, res) {}
};

void DartHit::onCollide(Dart& dart, CollideInfo&) {
    gCalls.push_back("hit");
    dart.mState = Dart::STATE_HIT;
}

class ProjectileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ring.loaded());
        gCalls.clear();
        user.getTrackPosition()->init(ring.section(4), 2 * 4096, 4096);
    }
    void run(Weapon& w, int n) {
        for (int i = 0; i < n; ++i) w.update(128, WeaponUpdateData{nullptr, 0, nullptr});
    }
    objkit::Ring ring;
    Car user;
    DartResource res;
};

TEST_F(ProjectileTest, StartsOnItsUsersTrackPositionInThatSubSpace) {
    Dart dart(&user, res);
    EXPECT_EQ(dart.getType(), WEAPON_LIFE_RING);
    EXPECT_EQ(dart.getClass(), ECO_LifeRing);
    EXPECT_EQ(dart.getTrackSectionIndex(), 4);
    EXPECT_EQ(dart.getTrackPosition()->mLane.mSection, ring.section(4));
    EXPECT_NE(dart.getTrackPosition(), user.getTrackPosition());
    // Where the processor files anything of section 4.
    CollisionProcessor::sGetInstance()->addObject(ring.section(4), &user);
    EXPECT_GE(dart.mSubSpaceIndex, 0);
    EXPECT_EQ(dart.mSubSpaceIndex, user.mSubSpaceIndex);
    CollisionProcessor::sGetInstance()->deleteObject(&user);
}

TEST_F(ProjectileTest, FliesForItsFlightTimeThenDiesAndLeavesItsSubSpace) {
    Dart dart(&user, res);
    run(dart, 3);  // timer 384: the flight time is reached, not yet over
    EXPECT_FALSE(dart.isDead());
    EXPECT_EQ(dart.mFlightTimer, 384);
    run(dart, 1);
    EXPECT_TRUE(dart.isDead());
    EXPECT_EQ(dart.mSubSpaceIndex, -1);
}

TEST_F(ProjectileTest, AHitEndsItsFlightAndItDiesInTheNextUpdate) {
    Dart dart(&user, res);
    dart.updatePosition(100);
    CollideInfo info{};
    dart.collide(&user);
    dart.onCollide(info);
    dart.updatePosition(100);  // no flight after the hit
    dart.render();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"fly 100", "collide", "hit", "render"}));
    EXPECT_FALSE(dart.isDead());
    run(dart, 1);
    EXPECT_TRUE(dart.isDead());
    EXPECT_EQ(dart.mSubSpaceIndex, -1);
}

TEST_F(ProjectileTest, AUserOffTheTrackFilesNothing) {
    Car offTrack;
    Dart dart(&offTrack, res);
    EXPECT_EQ(dart.mSubSpaceIndex, -1);
    EXPECT_EQ(dart.getTrackSectionIndex(), -1);
    run(dart, 4);
    EXPECT_TRUE(dart.isDead());
}

}  // namespace
