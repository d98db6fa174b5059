// The weapon base and the weapon factory: shared resources made once per
// type, unknown types refused, the starting frame, the power-up count of
// the player's kart, the first effect winning, the throw curve and the
// visibility distance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Curve.h"
#include "RacingEngine/GamePlay/KartGameServices.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Weapon/WeaponCommonRes.h"
#include "RacingEngine/Weapon/WeaponFactory.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "tests/RacingEngine/Weapon/WeaponKit.h"
#include "tests/Support/TestSupport.h"

using qzk_test::captureStdout;
using weaponkit::log;
using Lines = std::vector<std::string>;

namespace {

// One in the fixed-point fx32 scale: 4096 is 1 << 12, so kOne / 2 is 0.5 and 10 * kOne is 10.0 in
// the positions and times below.
constexpr fx32 kOne = 4096;

// Stands in for the registered game services so that a test can see whether building a Weapon
// counted a power-up use; whoever registers it must withdraw it before it leaves scope.
class CountingServices : public KartGameServices {
public:
    void countPowerUpUse() override { ++uses; }
    int uses = 0;
};

// All eight type values are passed, but the log shows resources only for types 0 to 5, so types 6
// and 7 have none; the factory's destructor releases and then deletes each one in ascending type
// order.
TEST(WeaponFactory, MakesEachSharedResourceOnceAndReleasesThemInTypeOrder) {
    weaponkit::Registered creators;
    {
        WeaponFactory factory;
        const EWeaponType all[8] = {EWeaponType(0), EWeaponType(1), EWeaponType(2), EWeaponType(3),
                                    EWeaponType(4), EWeaponType(5), EWeaponType(6), EWeaponType(7)};
        factory.createCommonData(all, 8, nullptr);
        EXPECT_EQ(log(), (Lines{"res init 0", "res init 1", "res init 2", "res init 3", "res init 4", "res init 5"}));
        // A second call with the same types finds every resource already made, and a call with
        // WEAPON_NONE and -1 makes none either, so nothing new is logged.
        log().clear();
        factory.createCommonData(all, 8, nullptr);
        const EWeaponType none[2] = {WEAPON_NONE, EWeaponType(-1)};
        factory.createCommonData(none, 2, nullptr);
        EXPECT_TRUE(log().empty()) << "a second call makes nothing";
    }
    EXPECT_EQ(log(), (Lines{"res release 0", "res delete 0", "res release 1", "res delete 1", "res release 2",
                            "res delete 2", "res release 3", "res delete 3", "res release 4", "res delete 4",
                            "res release 5", "res delete 5"}));
}

// No createCommonData call is made, so createWeapon builds the scepter's resource on demand and
// leaves the other types' slots empty. The CPU owner keeps the power-up count out of play, since
// only the player's kart counts a use.
TEST(WeaponFactory, AWeaponOfAnEmptySlotMakesItsResourceFirst) {
    weaponkit::Registered creators;
    WeaponFactory factory;
    Car owner;
    owner.mType = Car::TYPE_CPU;
    Weapon* w = factory.createWeapon(&owner, nullptr, WEAPON_SCEPTER, 17, WEAPON_USE_FIRE);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getType(), WEAPON_SCEPTER);
    EXPECT_EQ(w->mId, 17);
    EXPECT_EQ(w->mOwner, &owner);
    EXPECT_NE(factory.getResource(WEAPON_SCEPTER), nullptr);
    EXPECT_EQ(factory.getResource(WEAPON_OIL_SLICK), nullptr);
    delete w;
}

// 9 lies past the last type, 6 and 7 have no weapon behind them, and -1 is negative. Each gives
// null, prints the error line and makes no resource, so the log stays empty.
TEST(WeaponFactory, TypesWithoutAWeaponAreTracedAndGiveNull) {
    weaponkit::Registered creators;
    WeaponFactory factory;
    Car owner;
    for (int type : {9, 6, 7, -1}) {
        Weapon* w = nullptr;
        const std::string out =
            captureStdout([&] { w = factory.createWeapon(&owner, nullptr, EWeaponType(type), 1, WEAPON_USE_FIRE); });
        EXPECT_EQ(w, nullptr) << type;
        EXPECT_NE(out.find("ERROR: this weapon type is not implemented\n"), std::string::npos) << type << out;
    }
    EXPECT_TRUE(log().empty());
}

// Without weaponkit::Registered there are no creators, so even a real type makes neither a
// resource nor a weapon. w starts as a non-null dummy, so the null check proves that createWeapon
// wrote it.
TEST(WeaponFactory, ATypeTheGameDidNotRegisterMakesNothing) {
    WeaponFactory factory;
    const EWeaponType all[1] = {WEAPON_ROCKET_BOOST};
    factory.createCommonData(all, 1, nullptr);
    EXPECT_EQ(factory.getResource(WEAPON_ROCKET_BOOST), nullptr);
    Car owner;
    Weapon* w = reinterpret_cast<Weapon*>(1);
    const std::string out =
        captureStdout([&] { w = factory.createWeapon(&owner, nullptr, WEAPON_ROCKET_BOOST, 1, WEAPON_USE_FIRE); });
    EXPECT_EQ(w, nullptr);
    EXPECT_NE(out.find("ERROR: this weapon type is not implemented"), std::string::npos) << out;
}

// The constructor copies the owner's position into both the current position and the throw origin,
// and takes forward and up from the owner's behavior. The test checks a freshly built weapon
// against those fixed values and then checks that endWeapon moves the state to 3.
TEST(WeaponBase, StartsAtTheOwnerFacingItsBody) {
    Car owner;
    owner.mType = Car::TYPE_CPU;
    owner.mPosition = Vector3Fx(3 * kOne, kOne / 2, -7 * kOne);
    owner.mBehavior.mCarDir = Vector3Fx(kOne, 0, 0);
    owner.mBehavior.mCarUp = Vector3Fx(0, kOne, 0);
    Weapon w(42, &owner);
    EXPECT_EQ(w.mPosition, owner.mPosition);
    EXPECT_EQ(w.mThrowOrigin, owner.mPosition);
    EXPECT_EQ(w.mForward, Vector3Fx(kOne, 0, 0));
    EXPECT_EQ(w.mUp, Vector3Fx(0, kOne, 0));
    // up x forward = (0,1,0) x (1,0,0) = (0,0,-1); the side is its negation.
    EXPECT_EQ(w.mSide, Vector3Fx(0, 0, kOne));
    EXPECT_EQ(w.mId, 42);
    EXPECT_EQ(w.getType(), WEAPON_NONE);
    EXPECT_EQ(w.mRenderFlags, 31);
    EXPECT_EQ(w.mTypeTester, 4);
    EXPECT_EQ(w.mState, 0);
    EXPECT_FALSE(w.isDead());
    EXPECT_FALSE(w.isCrate());
    w.endWeapon();
    EXPECT_EQ(w.mState, 3);
    w.setTypeTester(9);
    EXPECT_EQ(w.mTypeTester, 9);
}

// Each construction registers one use with the services only when the owner is TYPE_PLAYER;
// remote, CPU and remote-CPU karts leave the count at zero.
TEST(WeaponBase, OnlyThePlayersKartCountsAUse) {
    CountingServices services;
    KartGameServices::Register(&services);
    const struct {
        Car::EType type;
        int counted;
    } cases[] = {{Car::TYPE_PLAYER, 1}, {Car::TYPE_REMOTE, 0}, {Car::TYPE_CPU, 0}, {Car::TYPE_REMOTE_CPU, 0}};
    for (const auto& c : cases) {
        services.uses = 0;
        Car owner;
        owner.mType = c.type;
        Weapon w(1, &owner);
        EXPECT_EQ(services.uses, c.counted) << c.type;
    }
    KartGameServices::Withdraw(&services);
}

// Only the first processWeaponRelation applies its effect, logged as "apply 1"; the second finds
// the kart already held by the first and neither applies nor takes over.
TEST(WeaponBase, TheFirstEffectWins) {
    weaponkit::Registered creators;
    Car kart;
    weaponkit::LoggedWeapon first(1, nullptr, 0), second(2, nullptr, 2);
    first.mAffectedCar = &kart;
    first.processWeaponRelation();
    second.mAffectedCar = &kart;
    second.processWeaponRelation();
    EXPECT_EQ(kart.mAffectingWeapon, &first);
    EXPECT_EQ(log(), Lines{"apply 1"});
    // Killing the second leaves the first on the kart; killing the first frees it.
    second.killWeapon();
    EXPECT_EQ(kart.mAffectingWeapon, &first);
    first.killWeapon();
    EXPECT_EQ(kart.mAffectingWeapon, nullptr);
    // A weapon that affects nobody is only marked dead.
    weaponkit::LoggedWeapon idle(3, nullptr, 1);
    idle.killWeapon();
    EXPECT_TRUE(idle.isDead());
    EXPECT_EQ(idle.mAffectedCar, nullptr);
}

// The fixture places the owner at (10, 2, 20), facing +z with +y up. It loads a three-point curve
// that the throw samples at t = elapsed / duration.
class ThrowTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner.mType = Car::TYPE_CPU;
        owner.mPosition = Vector3Fx(10 * kOne, 2 * kOne, 20 * kOne);
        owner.mBehavior.mCarDir = Vector3Fx(0, 0, kOne);
        owner.mBehavior.mCarUp = Vector3Fx(0, kOne, 0);
        // y = 0.5 at t = 0, 1.0 at t = 0.5, 0 at t = 1.0.
        const fx32 x[3] = {0, kOne / 2, kOne}, y[3] = {kOne / 2, kOne, 0};
        curve.load(3, x, y);
    }
    Car owner;
    Curve curve;
    WeaponUpdateData data{nullptr, 0, nullptr};
};

// The position is the origin plus forward * distance * t plus up * height * curve(t). After 1.0 of
// a 2.0 s throw, t = 0.5, giving z = 20 + 5 and y = 2 + 4 * 1. At t = 1 the position is z = 30 and
// y = 2 + 0. The state turns to 1 only once the elapsed time passes the duration, here by a single
// raw unit.
TEST_F(ThrowTest, FollowsTheCurveAndIsThrownOneStepAfterTheDuration) {
    Weapon w(1, &owner);
    // Throw of 2.0 s over 10.0 forward, 4.0 high.
    w.UpdateThrowCurve(kOne, data, curve, 2 * kOne, 10 * kOne, 4 * kOne);
    // t = 0.5: 5.0 forward, 4.0 x 1.0 up.
    EXPECT_EQ(w.mPosition, Vector3Fx(10 * kOne, 6 * kOne, 25 * kOne));
    EXPECT_EQ(w.mState, 0);
    w.UpdateThrowCurve(kOne / 2, data, curve, 2 * kOne, 10 * kOne, 4 * kOne);
    // t = 0.75: 7.5 forward, 4.0 x 0.5 up.
    EXPECT_EQ(w.mPosition, Vector3Fx(10 * kOne, 4 * kOne, 27 * kOne + kOne / 2));
    w.UpdateThrowCurve(kOne / 2, data, curve, 2 * kOne, 10 * kOne, 4 * kOne);
    EXPECT_EQ(w.mElapsedTime, 2 * kOne);
    EXPECT_EQ(w.mPosition, Vector3Fx(10 * kOne, 2 * kOne, 30 * kOne));
    EXPECT_EQ(w.mState, 0) << "elapsed time equal to the duration keeps the state";
    w.UpdateThrowCurve(1, data, curve, 2 * kOne, 10 * kOne, 4 * kOne);
    EXPECT_EQ(w.mState, 1);
}

// With a zero duration, t is never divided out: the message is printed, no forward travel is
// added, the height uses the curve's first value (2 + 4 * 0.5 = 4), and the throw ends at once.
TEST_F(ThrowTest, AZeroDurationIsReportedAndStaysAtTheCurvesStartHeight) {
    Weapon w(1, &owner);
    const std::string out = captureStdout([&] { w.UpdateThrowCurve(kOne, data, curve, 0, 10 * kOne, 4 * kOne); });
    EXPECT_NE(out.find("Error! Division by zero!!!"), std::string::npos) << out;
    // origin + up x 4.0 x 0.5
    EXPECT_EQ(w.mPosition, Vector3Fx(10 * kOne, 4 * kOne, 20 * kOne));
    EXPECT_EQ(w.mState, 1);
}

// The distance is measured to the race's player kart, reached through gScene, and the default
// player sits at the origin, so z alone sets the distance. The bound is strict: 100 * kOne - 1 is
// still visible. gScene and mRace are cleared at the end so no later test sees these locals.
TEST(WeaponVisibility, InvisibleFromADistanceOf100) {
    Race race;
    Scene scene;
    scene.mRace = &race;
    gScene = &scene;
    Car player, user;
    user.mType = Car::TYPE_CPU;
    race.mPlayerCar = &player;
    Weapon w(1, &user);
    const struct {
        fx32 distance;
        bool visible;
    } cases[] = {{0, true}, {100 * kOne - 1, true}, {100 * kOne, false}, {250 * kOne, false}};
    for (const auto& c : cases) {
        w.mPosition = Vector3Fx(0, 0, c.distance);
        w.updateWeaponVisibility();
        EXPECT_EQ(bool(w.mVisible), c.visible) << c.distance;
    }
    race.mPlayerCar = nullptr;
    w.updateWeaponVisibility();
    EXPECT_FALSE(w.mVisible) << "no player kart";
    scene.mRace = nullptr;
    gScene = nullptr;
}

}  // namespace
