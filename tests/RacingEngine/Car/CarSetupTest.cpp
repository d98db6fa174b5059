// Kart set-up and start: six karts from a tool-built tree are class 8 and
// filed in their sections' sub-spaces after reset; members missing from a
// car read as the getters' defaults; the AI quotas; lap times, delegation,
// power-ups, jellyfish answers; and the assertions of set-up and reset.
#include <gtest/gtest.h>

#include "KartFixture.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/SubSpace.h"
#include "RacingEngine/Weapon/Weapon.h"
#include "RacingEngine/Weapon/WeaponManager.h"

namespace {

using kartfix::KartTest;

// Walks a singly linked list through the given pointer-to-member link and counts how often wanted
// appears, stopping at the first null link, so a null head gives 0 and a kart filed twice gives 2.
int countIn(CollideObject* head, CollideObject* CollideObject::*link, const CollideObject* wanted) {
    int n = 0;
    for (CollideObject* o = head; o != nullptr; o = o->*link) n += o == wanted;
    return n;
}

// One player kart and five computer karts are reset with ranks 1 to 6, the full range that the
// rank assertion allows.
TEST_F(KartTest, SixKartsAreClassEightAndResetFilesEachInItsSectionsSubSpace) {
    ASSERT_TRUE(loadTree());
    trackgen::Options o = squareRing();
    o.perSubSpace = 1;  // one sub-space per section
    loadTrack(o);
    for (int i = 0; i < 6; ++i) kart(i, i == 0 ? Car::TYPE_PLAYER : Car::TYPE_CPU);
    for (int i = 0; i < 6; ++i) karts[static_cast<size_t>(i)]->reset(6, i + 1, True);
    // Indexed by each kart's mSubSpaceIndex, so the kart's own sub-space is the one whose lists
    // are searched.
    SubSpace** table = track->info.getSubSpaceTable();
    for (int i = 0; i < 6; ++i) {
        Car& k = *karts[static_cast<size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(k.getClass(), 8);
        EXPECT_TRUE(CollideObject::sIsClass(&k, ECO_Car));
        const int section = k.getTrackSectionIndex();
        ASSERT_GE(section, 0);
        // The kart is filed under the sub-space of the section it stands on, not a fixed one.
        EXPECT_EQ(k.mSubSpaceIndex, track->section(section)->mSubSpaceIndex);
        SubSpace* s = table[k.mSubSpaceIndex];
        EXPECT_EQ(countIn(s->mCars, &CollideObject::mNextCar, &k), 1);
        EXPECT_EQ(countIn(s->mObjects, &CollideObject::mNextObject, &k), 1);
        // Karts go into the car and object lists only; the moving-object chain must never hold
        // one.
        EXPECT_EQ(countIn(s->mTrackObjects, &CollideObject::mNextMoving, &k), 0);
        EXPECT_EQ(k.mRank, i + 1);
        EXPECT_TRUE(k.mIsVisible);
        EXPECT_GE(k.mIndex, 0);  // an entity of the scene's collision world
    }
    // A second reset files each kart once, not twice.
    karts[0]->reset(6, 1, True);
    // The kart is looked up again after the second reset; a count of 2 here would mean reset
    // appends without unlinking first.
    SubSpace* s = table[karts[0]->mSubSpaceIndex];
    EXPECT_EQ(countIn(s->mCars, &CollideObject::mNextCar, karts[0].get()), 1);
}

// FullCar carries every member and BareCar none; the values are fixed point with 4096 as 1.0, so
// 7168 is 1.75 and 3072 is 0.75.
TEST_F(KartTest, SetUpReadsTheCarAndMissingMembersGiveTheGettersDefaults) {
    ASSERT_TRUE(loadTree());
    loadTrack(squareRing());
    Car& full = kart(0, Car::TYPE_PLAYER, kartfix::FullCar);
    Car& bare = kart(1, Car::TYPE_CPU, kartfix::BareCar);
    EXPECT_EQ(Car::sParamWheelSteeringRotationSpeed, 90 * 4096);
    EXPECT_EQ(Car::sParamWheelMaxSteeringRotationAngle, 30 * 4096);
    EXPECT_EQ(full.mSphere.mRadius, 7168);  // 1.75
    EXPECT_EQ(full.mAnchorHeight, 3072);
    EXPECT_EQ(full.mAnchorScale.x, 2 * 4096);
    EXPECT_EQ(full.mAnchorScale.y, 3 * 4096);
    EXPECT_EQ(full.mAnchorScale.z, 4 * 4096);
    // The track position's capsule: front and back lengths less the radius.
    const Capsule2D& c = full.getTrackPosition()->mCapsule;
    // In the same units: a front length of 1.0, a back length of 0.75 and a radius of 0.5.
    EXPECT_EQ(c.mFrontLength, 4096);
    EXPECT_EQ(c.mBackLength, 3072);
    EXPECT_EQ(c.mRadius, 2048);
    EXPECT_EQ(bare.mSphere.mRadius, 0);
    EXPECT_EQ(bare.mAnchorHeight, 0);
    EXPECT_EQ(bare.mAnchorScale.x, 0);
    EXPECT_EQ(bare.mAnchorScale.z, 0);
    // Four wheels for each; only the player's kart gets a chase camera.
    EXPECT_NE(full.getWheel(Wheel::REAR_RIGHT), nullptr);
    // The renderer points at the kart's own wheel array rather than holding a separate set.
    EXPECT_EQ(full.mRenderer.mWheels, full.mWheels);
    EXPECT_NE(full.mCameraBehavior, nullptr);
    EXPECT_EQ(bare.mCameraBehavior, nullptr);
    EXPECT_EQ(full.mCarIndex, 0);
    EXPECT_EQ(bare.mCarId, ECarID(1));
}

// The six computer karts, taken in order, get intelligence 3, 2, 2, 1, 1 and then 0 once every
// place is filled; the player's kart reads 1.
TEST_F(KartTest, QuotasFillTheCleverPlacesFirst) {
    ASSERT_TRUE(loadTree(1, 2, 2));
    loadTrack(squareRing());
    EXPECT_EQ(kart(0, Car::TYPE_PLAYER).mAIIntelligence, 1);
    const int expected[6] = {3, 2, 2, 1, 1, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(kart(i + 1, Car::TYPE_CPU).mAIIntelligence, expected[i]) << i;
    // The counters start again at the next reset.
    karts[1]->reset(6, 2, True);
    // Both static quota counters are zeroed by reset, so the next race's karts fill the places
    // from the start.
    EXPECT_EQ(Car::smCleverCarNum, 0);
    EXPECT_EQ(Car::smStupidCarNum, 0);
}

TEST_F(KartTest, EngineClassesOtherThan50ccTakeTheirOwnQuotas) {
    ASSERT_TRUE(loadTree(1, 0, 0));
    loadTrack(squareRing());
    // 150cc has no places in this tree: the 200cc clever place is taken next.
    GameLogicData::sm_instance->getRaceSettings().mEngineClass = 2;
    EXPECT_EQ(kart(1, Car::TYPE_CPU).mAIIntelligence, 3);
    // The single clever place is already used by kart 1, so the next kart gets 0.
    EXPECT_EQ(kart(2, Car::TYPE_CPU).mAIIntelligence, 0);
    // 100cc has none either, and does not borrow.
    Car::smCleverCarNum = 0;
    GameLogicData::sm_instance->getRaceSettings().mEngineClass = 1;
    EXPECT_EQ(kart(3, Car::TYPE_CPU).mAIIntelligence, 0);
    // An unset class gives none.
    GameLogicData::sm_instance->getRaceSettings().mEngineClass = 255;
    EXPECT_EQ(kart(4, Car::TYPE_CPU).mAIIntelligence, 0);
}

TEST_F(KartTest, LapTimesBeforeAndAfterTheFirstReset) {
    ASSERT_TRUE(loadTree());
    loadTrack(squareRing());
    Car& k = kart(0, Car::TYPE_PLAYER);
    // Before any reset, laps 1 to 3 read 99999999; any lap outside 1 to 3, negative ones included,
    // reads 999999.
    for (int lap = 1; lap <= 3; ++lap) EXPECT_EQ(k.getLapTime(lap), 99999999) << lap;
    EXPECT_EQ(k.getLapTime(0), 999999);
    EXPECT_EQ(k.getLapTime(4), 999999);
    EXPECT_EQ(k.getLapTime(-1), 999999);
    // A stored time is planted so the test can show that reset zeroes the stored laps rather than
    // merely leaving them untouched.
    k.mLapTime[2] = 5;
    k.reset(6, 1, True);
    for (int lap = 1; lap <= 3; ++lap) EXPECT_EQ(k.getLapTime(lap), 0) << lap;
    EXPECT_EQ(k.mLapTime[0], 0);
    EXPECT_EQ(k.getLapTime(0), 999999);
}

TEST(KartOperations, DelegatedTimeIsClampedToFifteenToTwentyFive) {
    Car k;
    const struct {
        fx32 given, stored;
    } cases[] = {{30 * 4096, 25 * 4096}, {4096, 15 * 4096},      {20 * 4096, 20 * 4096},
                 {15 * 4096, 15 * 4096}, {25 * 4096, 25 * 4096}, {-4096, 15 * 4096}};
    for (const auto& c : cases) {
        k.setDelegated(True, c.given);
        EXPECT_EQ(k.mDelegatedTime, c.stored) << c.given;
        EXPECT_TRUE(k.getDelegated());
    }
    k.setDelegated(False, 0);
    EXPECT_FALSE(k.getDelegated());
}

TEST(KartOperations, FiringHandsTheHeldPowerUpToTheWeaponManager) {
    WeaponManager manager;
    // The singleton points at a stack object and is nulled at the end, so no later test sees a
    // dangling manager.
    WeaponManager::ms_Singleton = &manager;
    Car k;
    k.setWeapon(WEAPON_OIL_SLICK);
    EXPECT_TRUE(k.hasWeapon());
    k.mWeaponId = 7;
    // Firing asks the manager for one weapon of the held type, then empties the kart's slot and
    // sets mWeaponUsed.
    k.useWeapon(WEAPON_USE_FIRE);
    EXPECT_EQ(manager.getWeaponCount(), 1);
    EXPECT_EQ(manager.getLastRequestedType(), WEAPON_OIL_SLICK);
    EXPECT_FALSE(k.hasWeapon());
    EXPECT_EQ(k.getWeaponType(), WEAPON_NONE);
    EXPECT_TRUE(k.mWeaponUsed);
    // Firing with nothing held creates nothing.
    k.useWeapon(WEAPON_USE_FIRE);
    EXPECT_EQ(manager.getWeaponCount(), 1);
    k.setWeapon(WEAPON_NONE);
    EXPECT_FALSE(k.hasWeapon());
    WeaponManager::ms_Singleton = nullptr;
}

TEST(KartOperations, AFallingKartKeepsItsPowerUp) {
    WeaponManager manager;
    WeaponManager::ms_Singleton = &manager;
    Car k;
    k.setWeapon(WEAPON_OIL_SLICK);
    // While the kart is falling, fire is ignored: no weapon is made and the power-up and the used
    // flag stay as they were.
    k.mBehavior.mFalling = True;
    k.useWeapon(WEAPON_USE_FIRE);
    EXPECT_EQ(manager.getWeaponCount(), 0);
    EXPECT_TRUE(k.hasWeapon());
    EXPECT_EQ(k.getWeaponType(), WEAPON_OIL_SLICK);
    EXPECT_FALSE(k.mWeaponUsed);
    // Landed again, the same button fires it.
    k.mBehavior.mFalling = False;
    k.useWeapon(WEAPON_USE_FIRE);
    EXPECT_EQ(manager.getWeaponCount(), 1);
    EXPECT_FALSE(k.hasWeapon());
    WeaponManager::ms_Singleton = nullptr;
}

TEST(KartOperations, AKilledWeaponLeavesOnlyTheKartItActsOn) {
    Car k;
    Weapon acting(1, nullptr), other(2, nullptr);
    k.mAffectingWeapon = &acting;
    other.mAffectedCar = &k;
    // Killing a weapon clears the kart's mAffectingWeapon only when it points at that same weapon,
    // so killing a different one leaves it alone.
    other.killWeapon();
    EXPECT_TRUE(other.isDead());
    EXPECT_EQ(k.mAffectingWeapon, &acting);  // the first effect stays
    acting.mAffectedCar = &k;
    acting.killWeapon();
    EXPECT_EQ(k.mAffectingWeapon, nullptr);
    EXPECT_EQ(acting.mAffectedCar, &k);  // the weapon keeps its kart
    k.mAffectingWeapon = &other;
    // clearWeapon nulls the pointer whichever weapon it held.
    k.clearWeapon();
    EXPECT_EQ(k.mAffectingWeapon, nullptr);
}

TEST(KartOperations, FishAnswersMarkTheTutorialsForThePlayerOnly) {
    kartfix::RecordingServices game;
    KartGameServices::Register(&game);
    // The services object is passed in as the fish; the kart only hands the pointer on to the
    // services, which log each call.
    JellyFish* fish = reinterpret_cast<JellyFish*>(&game);  // opaque to the kart
    Car player, cpu;
    cpu.mType = Car::TYPE_CPU;
    struct Case {
        const char* what;
        Car* kart;
        bool right;
        bool answer;  // else let go
        std::vector<std::string> log;
    } cases[] = {
        {"right answer", &player, true, true, {"tutorial 1", "answer"}},
        {"wrong answered", &player, false, true, {"answer"}},
        {"wrong let go", &player, false, false, {"tutorial 2", "free stop"}},
        {"right let go", &player, true, false, {"free stop"}},
        {"computer right", &cpu, true, true, {"answer"}},
        {"computer wrong let go", &cpu, false, false, {"free"}},
    };
    for (const Case& c : cases) {
        game.log.clear();
        game.right = c.right;
        c.kart->catchJellyFish(fish);
        if (c.answer) c.kart->doAnswerJellyFish();
        else c.kart->rejectJellyFish();
        EXPECT_EQ(game.log, c.log) << c.what;
    }
    // Without a fish nothing is asked.
    game.log.clear();
    // With a null fish, answering and letting go reach the services not at all.
    player.catchJellyFish(nullptr);
    player.doAnswerJellyFish();
    player.rejectJellyFish();
    EXPECT_TRUE(game.log.empty());
    EXPECT_FALSE(player.canAnswerJellyFish());
    player.catchJellyFish(fish);
    game.answerable = true;
    EXPECT_TRUE(player.canAnswerJellyFish());
    KartGameServices::Withdraw(&game);
    // The defaults: nothing is answerable.
    EXPECT_FALSE(player.canAnswerJellyFish());
}

TEST_F(KartTest, ResetStopsTheAnchorCueAndClearsThePerRaceState) {
    kartfix::RecordingServices game;
    KartGameServices::Register(&game);
    ASSERT_TRUE(loadTree());
    loadTrack(squareRing());
    Car& k = kart(3, Car::TYPE_CPU);
    // Each per-race field is set to a non-default value so that the checks below can only pass if
    // reset clears it.
    k.mDelegated = True;
    k.mInvincibleTime = 100;
    k.mDarkTime = 100;
    k.mLightningHitTime = 100;
    k.mJellyFishCount = 4;
    k.mLastLap = 2;
    k.setWeapon(WEAPON_SCEPTER);
    k.mWeaponUsed = True;
    k.mCollidable = False;
    k.reset(6, 4, True);
    // Withdrawn before the checks, so a failing expectation cannot leave a local object registered
    // for later tests.
    KartGameServices::Withdraw(&game);
    // The stop cue names the kart's index, 3 here, and is the only call reset makes to the
    // services.
    EXPECT_EQ(game.log, std::vector<std::string>{"anchor stop 3"});
    EXPECT_FALSE(k.mDelegated);
    EXPECT_EQ(k.mInvincibleTime, 0);
    EXPECT_EQ(k.mDarkTime, 0);
    EXPECT_EQ(k.mLightningHitTime, 0);
    EXPECT_EQ(k.mJellyFishCount, 0);
    EXPECT_EQ(k.mLastLap, 0);
    EXPECT_FALSE(k.hasWeapon());
    EXPECT_FALSE(k.mWeaponUsed);
    EXPECT_TRUE(k.mCollidable);
}

using KartDeathTest = KartTest;

TEST_F(KartDeathTest, SetUpAndResetStopAtTheirAssertions) {
    ASSERT_TRUE(loadTree());
    loadTrack(squareRing());
    Car& k = kart(1, Car::TYPE_CPU);
    // Ranks 0 and 7 both lie just outside the 1 to 6 range given by the first argument.
    EXPECT_DEATH(k.reset(6, 0, True), "rank >= 1 && rank <= 6");
    EXPECT_DEATH(k.reset(6, 7, True), "rank >= 1 && rank <= 6");
    Car& remote = kart(2, Car::TYPE_CPU);
    remote.mType = Car::TYPE_REMOTE;
    EXPECT_DEATH(remote.reset(6, 2, True), "Don't support other AI pattern.");
    EXPECT_DEATH(kart(3, Car::TYPE_CPU, kartfix::ShortFrontCar), "frontLength>radius");
    EXPECT_DEATH(kart(4, Car::TYPE_CPU, kartfix::ShortBackCar), "backLength>radius");
    // The assignment runs in the test's own process, since only the statement inside EXPECT_DEATH
    // runs in the child, so the world must be put back for the fixture's teardown.
    gScene->mCollideWorld = nullptr;
    EXPECT_DEATH(kart(5, Car::TYPE_CPU), "mCollideWorld");
    gScene->mCollideWorld = &world;
}

}  // namespace
