// Mangoes and giraffes on the scenario kit's ring: the mango's bobbing,
// burst and switching off, its once-only burst and the mode byte that
// turns it off; the giraffe's seeded waits, its rise-stand-sink cycle, the
// engine class's wait factor, and the throw of a kart touching it, checked
// against a double-precision reference of the tangent rule; a computer kart
// it threw let through on its way in again.
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_Giraffe.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_Mango.h"
#include "RacingEngine/System/SR_AllocAndFree.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

constexpr fx32 kOne = objkit::kOne;

// A generator that always draws the middle of its range.
int middleDraw() { return 1073741824; }
void noSeed(unsigned) {}
const Random::Source kMiddle{&middleDraw, &noSeed};

class MangoGiraffeTest : public ::testing::Test {
protected:
    void SetUp() override {
        life.gameLogicData();
        race = std::make_unique<objkit::RingRace>(ring);
    }
    void TearDown() override {
        race.reset();
        Random::sSetSource(nullptr);
        life.stopAll();
    }
    RaceSettings& settings() { return GameLogicData::sm_instance->getRaceSettings(); }
    // Kart k in section 3 at (side, forward) now, coming from (side,
    // forward) of the frame before.
    Car& kartAt(int k, double side, double forward, double fromSide, double fromForward) {
        racekit::TestKart& kart = race->kart(k);
        race->placeKart(k, 3, forward, side, 0);
        kart.mSphere.mRadius = kOne / 2;
        ring.section(3)->computeGroundPosition(static_cast<fx32>(fromSide * kOne),
                                               static_cast<fx32>(fromForward * kOne), kart.mBehavior.mPrevPosition);
        ring.section(3)->computeGroundPosition(static_cast<fx32>(side * kOne), static_cast<fx32>(forward * kOne),
                                               kart.mBehavior.mPosition);
        return kart;
    }

    qzk_test::Services life;  // the logic data and the tree
    objkit::Ring ring;
    std::unique_ptr<objkit::RingRace> race;
};

// Radius 1.0, fruit 1.0 and background 2.0 wide, bobbing to 1.0 at 1.0 a
// second, 36 degrees a second, a burst of 0.5 s (raw 2048) growing 0.25 an
// update.
class MangoTest : public MangoGiraffeTest {
protected:
    void SetUp() override {
        MangoGiraffeTest::SetUp();
        res.mRadius = kOne;
        res.mMangoSize = kOne;
        res.mBackgroundSize = 2 * kOne;
        res.mBiasDistance = kOne;
        res.mBiasSpeed = kOne;
        res.mRotateSpeed = 36 * kOne;
        res.mDisappearTime = 2048;
        res.mEnlargeSpeed = kOne / 4;
        mango = std::make_unique<VOR_Mango>(res);
        mango->mTrackSectionIndex = 3;
        ring.section(3)->computeGroundPosition(0, 5 * kOne, mango->mBasePosition);
        mango->reset();
    }
    void TearDown() override {
        mango.reset();
        MangoGiraffeTest::TearDown();
    }
    static void hit(TrackObject& object, Car& kart) {
        CollideInfo info;
        info.mCollideObject = &kart;
        object.onCollide(info);
    }

    MangoResources res;
    std::unique_ptr<VOR_Mango> mango;
};

TEST_F(MangoTest, TheMangoBobsAndSpinsWhileItsHitPointStays) {
    const Vector3Fx base = mango->mPosition;
    EXPECT_TRUE(mango->mRising);
    // Steps of 0.25 up to above 1.0 (one step over), then down.
    const fx32 bias[] = {1024, 2048, 3072, 4096, 5120, 4096, 3072};
    for (fx32 b : bias) {
        mango->update(kOne / 4);
        EXPECT_EQ(mango->mBias, b);
        EXPECT_EQ(mango->mPosition, base);
    }
    // Seven quarter seconds at 36 degrees: 63 degrees, index 63 x 65536 / 360.
    EXPECT_EQ(mango->mAngle, 63 * kOne);
    EXPECT_EQ(mango->backgroundAngleIndex(), 11469);  // 11468.8 rounded
}

TEST_F(MangoTest, TwoKartsBurstItOnceThenItGrowsAndIsSwitchedOff) {
    Car& first = kartAt(1, 0, 5.0, 0, 5.0);
    Car& second = kartAt(2, 0, 5.0, 0, 5.0);
    EXPECT_TRUE(mango->collide(&first).mHit);
    hit(*mango, first);
    mango->mEffectTime = 1000;
    hit(*mango, second);
    EXPECT_EQ(mango->mState, VOR_Mango::Burst);
    EXPECT_EQ(mango->mEffectTime, 1000) << "the second hit changes nothing";
    EXPECT_FALSE(mango->collide(&first).mHit);
    EXPECT_EQ(first.mBehavior.mSpeed, 0) << "the kart is not affected";
    mango->mEffectTime = 0;
    // 0.25 s steps against the raw 2048 (0.5 s): off once above it.
    mango->update(kOne / 4);
    mango->update(kOne / 4);
    EXPECT_TRUE(mango->mEnabled) << "0.5 s is not above the burst time";
    EXPECT_EQ(mango->mGrowth, kOne / 2);
    mango->update(kOne / 4);
    EXPECT_FALSE(mango->mEnabled);
    EXPECT_EQ(mango->mGrowth, 3 * kOne / 4) << "growth per update, not per second";
    mango->resetLapFinished(1);
    EXPECT_FALSE(mango->mEnabled) << "a lap does not bring it back";
    mango->reset();
    EXPECT_TRUE(mango->mEnabled);
    EXPECT_EQ(mango->mState, VOR_Mango::Whole);
    EXPECT_EQ(mango->mGrowth, 0);
}

TEST_F(MangoTest, TheManagerNeitherUpdatesNorDrawsASwitchedOffMango) {
    // The manager's passes skip disabled objects: an update would grow it.
    mango->mState = VOR_Mango::Burst;
    mango->mEnabled = False;
    mango->mIsVisible = True;
    race->objects().update(kOne);
    EXPECT_EQ(mango->mGrowth, 0);
}

TEST_F(MangoTest, TheSecondModeByteTwoTurnsMangoesOff) {
    settings().mRuleMode = 2;
    mango->reset();
    EXPECT_FALSE(mango->mEnabled);
    Car& k = kartAt(1, 0, 5.0, 0, 5.0);
    const CollideResult r = mango->collide(&k);
    EXPECT_FALSE(r.mHit);
    EXPECT_EQ(r.mReceiver, mango.get());
    hit(*mango, k);
    EXPECT_EQ(mango->mState, VOR_Mango::Whole);
    settings().mRuleMode = 255;
    mango->reset();
    EXPECT_TRUE(mango->mEnabled);
}

TEST_F(MangoTest, ThePlacementLiftsTheMangoByItsHeightAndHalfTheBackground) {
    const auto run = [](const std::string& tool, const std::string& args) {
        return qzk_test::runTool(tool, args) == 0;
    };
    qzk_test::TempFolder folder;
    const std::vector<objkit::Placed> entries = {{0, 3, 1.0, 4.0, "<fx32 name=\"height\">0.5</fx32>"}, {0, 99}};
    const std::string config = "<resource name=\"mango\"><fx32 name=\"backgroundsize\">3.0</fx32></resource>";
    bool mounted = false;
    qzk_test::captureStdout([&] {
        mounted = objkit::mountTree(
            life, folder.path(), objkit::treeXml(objkit::withObjectConfig(objkit::tracksXml({entries}), config)), run);
    });
    ASSERT_TRUE(mounted);
    TextureManager textures;
    qzk_test::captureStdout([&] { race->loadObjects(0, &textures); });
    ASSERT_EQ(race->objects().getTrackObjectNum(), 1) << "the entry outside the track is refused";
    const auto* placed = static_cast<VOR_Mango*>(race->objects().getTrackObject(0));
    Vector3Fx road;
    ring.section(3)->computeGroundPosition(kOne, 4 * kOne, road);
    EXPECT_EQ(placed->mBasePosition, Vector3Fx(road.x, road.y + kOne / 2 + 6144, road.z));
    EXPECT_EQ(placed->mPosition, placed->mBasePosition);
    EXPECT_EQ(placed->mSubSpaceIndex, 1);
    race->objects().release();
}

// Speed 2.0, a sprite 2.0 wide (circle 1.2) and 4.0 high, 1.0 s up, a wait
// factor of 1.5, an interval of 1.0.
class GiraffeTest : public MangoGiraffeTest {
protected:
    void SetUp() override {
        MangoGiraffeTest::SetUp();
        Random::sSetSource(&kMiddle);
        res.mRiseSpeed = 2 * kOne;
        res.mTextureWidth = 2 * kOne;
        res.mCircleRadius = 4915;  // 2.0 x 0.6
        res.mTextureHeight = 4 * kOne;
        res.mIdleTime = kOne;
        res.mIntervalMultiplier = 3 * kOne / 2;
        giraffe = std::make_unique<VOR_Giraffe>(res);
        giraffe->mTrackSectionIndex = 3;
        ring.section(3)->computeGroundPosition(0, 5 * kOne, giraffe->mGroundPosition);
        giraffe->mInterval = kOne;
        giraffe->reset();
    }
    void TearDown() override {
        giraffe.reset();
        MangoGiraffeTest::TearDown();
    }

    GiraffeResources res;
    std::unique_ptr<VOR_Giraffe> giraffe;
};

TEST_F(GiraffeTest, TheWaitIsTheIntervalPlusTheDrawTimesTheFactor) {
    // The middle draw gives r = 3.0: (1.0 + 3.0) x 1.5 = 6.0.
    EXPECT_EQ(giraffe->mIdleTimer, 6 * kOne);
    EXPECT_EQ(giraffe->mState, VOR_Giraffe::Down);
    EXPECT_EQ(giraffe->mPosition.y, giraffe->mGroundPosition.y - 2 * kOne);
    EXPECT_EQ(giraffe->mSubSpaceIndex, 1);
}

TEST_F(GiraffeTest, ItRisesStandsAndSinksAgain) {
    const fx32 down = giraffe->mGroundPosition.y - 2 * kOne, up = giraffe->mGroundPosition.y + 2 * kOne;
    // 6.0 s of wait in steps of 0.5: twelve steps to 0, the thirteenth rises.
    for (int i = 0; i < 12; ++i) giraffe->update(kOne / 2);
    EXPECT_EQ(giraffe->mState, VOR_Giraffe::Down);
    EXPECT_EQ(giraffe->mIdleTimer, 0);
    giraffe->update(kOne / 2);
    EXPECT_EQ(giraffe->mState, VOR_Giraffe::Rising);
    EXPECT_EQ(giraffe->mPosition.y, down) << "nothing else moves in that update";
    // 1.0 a step (2.0 a second): four steps up the height of 4.0.
    for (int i = 1; i <= 3; ++i) {
        giraffe->update(kOne / 2);
        EXPECT_EQ(giraffe->mPosition.y, down + i * kOne);
    }
    giraffe->update(kOne / 2);
    EXPECT_EQ(giraffe->mState, VOR_Giraffe::Up);
    EXPECT_EQ(giraffe->mPosition.y, up);
    EXPECT_EQ(giraffe->mTopTimer, kOne);
    giraffe->update(kOne / 2);
    giraffe->update(kOne / 2);
    EXPECT_EQ(giraffe->mState, VOR_Giraffe::Up);
    giraffe->update(kOne / 2);
    EXPECT_EQ(giraffe->mState, VOR_Giraffe::Lowering);
    for (int i = 0; i < 4; ++i) giraffe->update(kOne / 2);
    EXPECT_EQ(giraffe->mState, VOR_Giraffe::Down);
    EXPECT_EQ(giraffe->mPosition.y, down);
    EXPECT_EQ(giraffe->mIdleTimer, 6 * kOne) << "a new wait";
    EXPECT_EQ(giraffe->mTravel, 0);
}

TEST_F(GiraffeTest, EngineClassOneTakesTheSecondFactor) {
    const auto run = [](const std::string& tool, const std::string& args) {
        return qzk_test::runTool(tool, args) == 0;
    };
    qzk_test::TempFolder folder;
    const std::string config =
        "<resource name=\"giraffe\"><fx32 name=\"speed\">2.0</fx32><fx32 name=\"texturewidth\">2.5</fx32>"
        "<fx32 name=\"textureheight\">4.0</fx32><fx32 name=\"idletime\">1.0</fx32>" +
        objkit::arrayXml("intervalmultiplier", "fx32", {"1.0", "0.5", "0.25"}) + "</resource>";
    const std::vector<objkit::Placed> entries = {{18, 3, 0.0, 5.0, "<fx32 name=\"interval\">1.0</fx32>"}};
    bool mounted = false;
    qzk_test::captureStdout([&] {
        mounted = objkit::mountTree(
            life, folder.path(), objkit::treeXml(objkit::withObjectConfig(objkit::tracksXml({entries}), config)), run);
    });
    ASSERT_TRUE(mounted);
    settings().mEngineClass = 1;
    TextureManager textures;
    race->loadObjects(0, &textures);
    ASSERT_EQ(race->objects().getTrackObjectNum(), 1);
    auto* placed = static_cast<VOR_Giraffe*>(race->objects().getTrackObject(0));
    EXPECT_EQ(placed->mResource.mIntervalMultiplier, kOne / 2);
    // 10240 x 2457 (0.6) = 25159680, / 4096 = 6142.5, rounded.
    EXPECT_EQ(placed->mResource.mCircleRadius, 6143);
    EXPECT_EQ(placed->mInterval, kOne);
    EXPECT_EQ(placed->mIdleTimer, 0) << "init leaves the start to the reset";
    race->objects().reset(-1);
    EXPECT_EQ(placed->mIdleTimer, 2 * kOne);  // (1.0 + 3.0) x 0.5
    // A class past the array (unset is 255) gets no factor, with a trace.
    settings().mEngineClass = 255;
    GiraffeResources unset;
    const std::string out = qzk_test::captureStdout([&] { unset.init(&textures); });
    EXPECT_EQ(unset.mIntervalMultiplier, 0);
    EXPECT_NE(out.find("none for engine class 255"), std::string::npos) << out;
    race->objects().release();
}

// The reference of the throw: the circle point P facing the kart's
// previous point, the foot q of its current point on the tangent at P, and
// (q - P) + (prev - cur), all in double precision.
struct Throw {
    double x, z;
};
Throw referenceThrow(double cx, double cz, double r, double px, double pz, double qx, double qz) {
    const double nl = std::hypot(px - cx, pz - cz);
    const double nx = (px - cx) / nl, nz = (pz - cz) / nl;
    const double fx = cx + r * nx, fz = cz + r * nz;
    const double tx = -nz, tz = nx;
    const double along = (qx - fx) * tx + (qz - fz) * tz;
    const double footX = fx + along * tx, footZ = fz + along * tz;
    return {footX - fx + px - qx, footZ - fz + pz - qz};
}

TEST_F(GiraffeTest, AKartTouchingItIsThrownUnlessItIsDown) {
    struct Case {
        int state;
        bool thrown;
    };
    const Case cases[] = {{VOR_Giraffe::Down, false},
                          {VOR_Giraffe::Rising, true},
                          {VOR_Giraffe::Up, true},
                          {VOR_Giraffe::Lowering, true}};
    for (const Case& c : cases) {
        // The player's kart from 1.0 beside the road's middle two units
        // back, to 0.8 beside the giraffe: inside its circle of 1.2.
        Car& k = kartAt(0, 0.8, 5.0, 1.0, 3.0);
        k.mBehavior.mStatus = 0;
        k.mBehavior.mIncomingAction.mAction = 0;
        k.mBehavior.mRollDir = CRD_NONE;
        k.mBehavior.mSpeed = 5 * kOne;
        giraffe->mState = c.state;
        const CollideResult r = giraffe->collide(&k);
        ASSERT_EQ(bool(r.mHit), c.thrown) << c.state;
        if (!c.thrown) continue;
        ASSERT_NE(r.mData, nullptr);
        ASSERT_EQ(r.mDataSize, 16);
        const int32_t* block = static_cast<const int32_t*>(r.mData);
        Vector3Fx cur;
        Vector2Fx lane;
        k.getTrackPosition()->mLane.compute2dPosition(lane);
        ring.section(3)->computeGroundPosition(lane.x, lane.y, cur);
        const Vector3Fx& prev = k.mBehavior.getPrevPosition();
        const Throw expected = referenceThrow(giraffe->mPosition.x / 4096.0, giraffe->mPosition.z / 4096.0, 1.2,
                                              prev.x / 4096.0, prev.z / 4096.0, cur.x / 4096.0, cur.z / 4096.0);
        EXPECT_NEAR(block[0] / 4096.0, expected.x, 0.01) << c.state;
        EXPECT_NEAR(block[1] / 4096.0, expected.z, 0.01) << c.state;
        EXPECT_GT(std::hypot(expected.x, expected.z), 0.5) << "a real throw";
        EXPECT_EQ(block[2], 5 * kOne);
        EXPECT_EQ(block[3], 1);
        CollideInfo info;
        info.mCollideObject = &k;
        info.mData = r.mData;
        info.mDataSize = r.mDataSize;
        giraffe->onCollide(info);  // frees the block
        EXPECT_EQ(k.mBehavior.mSpeed, 40960);
        EXPECT_EQ(k.mBehavior.mRollDir, ECarRollDirection(5));
        EXPECT_NE(k.mBehavior.mIncomingAction.mAction & 0x80, 0);
        EXPECT_NE(k.mBehavior.mStatus & VORCarBehavior::CBS_TURNOVER, 0u);
        const double len = std::hypot(expected.x, expected.z);
        EXPECT_NEAR(k.mBehavior.mVelocityDir.x / 4096.0, expected.x / len, 0.01);
        EXPECT_NEAR(k.mBehavior.mVelocityDir.z / 4096.0, expected.z / len, 0.01);
        EXPECT_EQ(k.mBehavior.mVelocityDir.y, 0);
    }
}

// A computer kart the giraffe threw back lands facing it and its driver
// keeps its line: when it comes back the giraffe lets it through, until the
// kart has driven 30.0 clear of where it was thrown. The player's kart is
// thrown each time it meets the giraffe.
TEST_F(GiraffeTest, AComputerKartItThrewPassesItOnItsWayInAgain) {
    giraffe->mState = VOR_Giraffe::Up;
    ASSERT_EQ(race->kart(0).mType, Car::TYPE_PLAYER);
    ASSERT_EQ(race->kart(1).mType, Car::TYPE_CPU);
    // Kart k, on the ground, driving into the giraffe at 5.0: whether it is
    // thrown (turned over at 10.0).
    const auto meets = [&](int k) {
        Car& kart = kartAt(k, 0.8, 5.0, 1.0, 3.0);
        kart.updateAfterCollision(kOne / 60, nullptr);  // the kart where its behaviour put it
        kart.mBehavior.mStatus = 0;
        kart.mBehavior.mSpeed = 5 * kOne;
        const CollideResult r = giraffe->collide(&kart);
        if (!r.mHit) return false;
        CollideInfo info;
        info.mCollideObject = &kart;
        info.mData = r.mData;
        info.mDataSize = r.mDataSize;
        giraffe->onCollide(info);
        EXPECT_EQ(kart.mBehavior.mSpeed, 40960) << k;
        return true;
    };
    EXPECT_TRUE(meets(1));
    const Vector3Fx thrownAt = race->kart(1).mPosition;
    EXPECT_TRUE(meets(0));
    // Back at the giraffe: the computer kart passes, the player's is thrown.
    EXPECT_FALSE(meets(1));
    EXPECT_TRUE(meets(0));
    // Three sections on it still passes; across the ring, more than 30.0
    // from where it was thrown, it is thrown again.
    for (const auto& [section, thrown] : {std::pair{6, false}, std::pair{9, true}}) {
        Car& kart = race->kart(1);
        ring.section(section)->computeGroundPosition(kOne, 5 * kOne, kart.mBehavior.mPosition);
        kart.updateAfterCollision(kOne / 60, nullptr);
        EXPECT_EQ(kart.mPosition.distance(thrownAt) > 30 * kOne, thrown) << section;
        EXPECT_EQ(meets(1), thrown) << section;
    }
}

TEST_F(GiraffeTest, AKartAwayFromTheCircleOrNotAKartIsNotHit) {
    giraffe->mState = VOR_Giraffe::Up;
    Car& k = kartAt(1, 3.0, 5.0, 3.0, 3.0);
    EXPECT_FALSE(giraffe->collide(&k).mHit);
    EXPECT_FALSE(giraffe->collide(giraffe.get()).mHit);
    EXPECT_FALSE(giraffe->collide(nullptr).mHit);
}

TEST_F(GiraffeTest, ABlockWithoutTheFlagOnlyMovesTheKart) {
    Car& k = kartAt(1, 0.8, 5.0, 1.0, 3.0);
    auto* block = static_cast<int32_t*>(_gMemAlloc(16));
    block[0] = kOne;
    block[1] = 0;
    block[2] = 0;
    block[3] = 0;
    CollideInfo info;
    info.mCollideObject = &k;
    info.mData = block;
    info.mDataSize = 16;
    k.mBehavior.mSpeed = 3 * kOne;
    giraffe->onCollide(info);
    EXPECT_EQ(k.mBehavior.mSpeed, 3 * kOne);
    EXPECT_EQ(k.mBehavior.mStatus & VORCarBehavior::CBS_TURNOVER, 0u);
}

}  // namespace
