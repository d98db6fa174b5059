// Falling-object areas on the straight road: placement and the target box,
// the object count from "maxnum" and the engine class's interval
// multiplier (with its cap and the refused kinds), the release clock, the
// flight with its spin, the arrival frame's hits, death and recycling in
// slot order, seeded targets, and the program-wide records.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RacingEngine/Car/Parts/VORCarAction.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_FallingObject.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_FallingObjectArea.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_FallingObjectEmitter.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/SubSpace.h"
#include "tests/RacingEngine/GamePlay/TrackObject/Area/AreaFixture.h"

using areafix::kOne;
using qzk_test::captureStdout;

namespace {

// Draws taken from a list in turn (then 0); counts them.
std::vector<int> gDraws;
size_t gNext = 0;
int listDraw() { return gNext < gDraws.size() ? gDraws[gNext++] : (++gNext, 0); }
void noSeed(unsigned) {}
const Random::Source kListed{&listDraw, &noSeed};
constexpr int kHalf = 1 << 30;  // draws the middle of a range

// One area entry on section 1 at (side 0, forward 5); members as given.
struct Area {
    int section = 1;
    const char* width = "4";
    const char* length = "10";
    int kind = 0;
    int maxnum = 10;
    const char* speed = "6";
    const char* height = "3";
    const char* interval = "0.5";
    const char* spinMin = "0";
    const char* spinMax = "0";
};

std::string areaEntry(const Area& a) {
    auto fx = [](const char* name, const char* v) {
        return "<fx32 name=\"" + std::string(name) + "\">" + v + "</fx32>";
    };
    auto i32 = [](const char* name, int v) {
        return "<int32 name=\"" + std::string(name) + "\">" + std::to_string(v) + "</int32>";
    };
    return "<resource>" + i32("type", 8) + i32("tracksectionindex", a.section) + fx("sidedistance", "0") +
           fx("fowarddistance", "5") + fx("width", a.width) + fx("length", a.length) +
           i32("fallingobjecttype", a.kind) + i32("maxnum", a.maxnum) + fx("speed", a.speed) + fx("height", a.height) +
           fx("interval", a.interval) + fx("rotateminspeed", a.spinMin) + fx("rotatemaxspeed", a.spinMax) +
           "</resource>";
}

// Rocks of radius 1.0 with an interval multiplier per engine class;
// coconuts of radius 0.5 with a single multiplier.
std::string kinds(const char* rockMultipliers = "<item>2</item><item>1</item>", const char* coconut = "1") {
    return std::string(
               "<resource name=\"fallingrock\"><fx32 name=\"radius\">1</fx32><fx32 name=\"length\">0.5</fx32>"
               "<fx32 name=\"width\">0.75</fx32><array name=\"intervalmultiplier\" type=\"fx32\">") +
           rockMultipliers +
           "</array></resource><resource name=\"fallingcocnut\"><fx32 name=\"radius\">0.5</fx32>"
           "<fx32 name=\"intervalmultiplier\">" +
           coconut + "</fx32></resource>";
}

class FallingObjectTest : public areafix::AreaTest {
protected:
    void SetUp() override {
        AreaTest::SetUp();
        VOR_FallingObjectArea::releaseResources();
        gDraws.clear();
        gNext = 0;
    }
    void TearDown() override {
        areas.clear();
        VOR_FallingObjectArea::releaseResources();
        Random::sSetSource(nullptr);
        AreaTest::TearDown();
    }
    // Loads the entries and makes an area of each; the output of init.
    std::string make(const std::vector<Area>& list, const std::string& config = kinds()) {
        std::string entries;
        for (const Area& a : list) entries += areaEntry(a);
        EXPECT_TRUE(loadTree(config, entries));
        std::string out;
        for (size_t i = 0; i < list.size(); ++i) {
            areas.push_back(std::make_unique<VOR_FallingObjectArea>());
            Boolean ok = False;
            out += captureStdout([&] { ok = areas.back()->init(area(int(i)), nullptr); });
            inited.push_back(ok);
        }
        return out;
    }
    VOR_FallingObjectArea& first() { return *areas.front(); }
    VOR_FallingObject& object(int i) { return *first().mEmitter->mObjects[i]; }
    int activeCount() {
        int n = 0;
        for (VOR_FallingObject* o : first().mEmitter->mObjects) n += o != nullptr && o->mIsActive != 0;
        return n;
    }
    // A kart filed in its section's sub-space with a collision sphere of
    // radius 1.0 at (x, 0, z).
    Car& filedKart(fx32 x, fx32 z) {
        Car& k = kart(x, z);
        k.mSphere = Sphere(k.mPosition, kOne);
        CollisionProcessor::sGetInstance()->addObject(track->section(z / (10 * kOne)), &k);
        return k;
    }
    // One race frame of the collision processor and the areas.
    void frame(fx32 dt) {
        CollisionProcessor::sGetInstance()->update(dt);
        for (auto& a : areas) a->update(dt);
    }

    std::vector<std::unique_ptr<VOR_FallingObjectArea>> areas;
    std::vector<Boolean> inited;
};

TEST_F(FallingObjectTest, TheAreaLiesOnTheRoadWithItsBoxAndDropPoint) {
    make({{}});
    ASSERT_TRUE(inited[0]);
    const VOR_FallingObjectArea& a = first();
    EXPECT_EQ(a.getClass(), ECO_FallingObjectArea);
    EXPECT_EQ(a.mKind, 0);
    EXPECT_EQ(a.mPosition, Vector3Fx(0, 0, 15 * kOne));
    EXPECT_EQ(a.mRadius, 10 * kOne);
    // Length along the road (z 10 to 20), width across it (x -2 to 2).
    EXPECT_EQ(a.mMinX, -2 * kOne);
    EXPECT_EQ(a.mMaxX, 2 * kOne);
    EXPECT_EQ(a.mMinZ, 10 * kOne);
    EXPECT_EQ(a.mMaxZ, 20 * kOne);
    EXPECT_EQ(a.mTargetHeight, 0);
    EXPECT_EQ(a.mTriangles[0].mV0, Vector3Fx(-2 * kOne, 0, 20 * kOne));
    EXPECT_EQ(a.mTriangles[0].mV1, Vector3Fx(-2 * kOne, 0, 10 * kOne));
    EXPECT_EQ(a.mTriangles[0].mV2, Vector3Fx(2 * kOne, 0, 10 * kOne));
    EXPECT_EQ(a.mTriangles[1].mV2, Vector3Fx(2 * kOne, 0, 20 * kOne));
    EXPECT_EQ(a.mSubSpaceIndex, track->section(1)->mSubSpaceIndex);
    ASSERT_NE(a.mEmitter, nullptr);
    EXPECT_EQ(a.mEmitter->mDropPoint, Vector3Fx(0, 3 * kOne, 15 * kOne));
    // Every object waits at the drop point, filed in the area's sub-space.
    for (int i = 0; i < a.mObjectCount; ++i) {
        EXPECT_EQ(object(i).mPosition, a.mEmitter->mDropPoint);
        EXPECT_EQ(object(i).mSubSpaceIndex, a.mSubSpaceIndex);
        EXPECT_EQ(object(i).getTrackSectionIndex(), 1);
        EXPECT_EQ(object(i).getClass(), ECO_FallingObject);
        EXPECT_EQ(object(i).getTrackPosition(), nullptr);
        EXPECT_TRUE(object(i).isInactive());
    }
}

TEST_F(FallingObjectTest, TheMultiplierDividesTheCountAndStretchesTheInterval) {
    // maxnum 10: engine class 0 multiplies by 2.0, class 1 by 1.0.
    const struct {
        int engineClass;
        int count;
        fx32 interval;
        std::vector<int> releases;  // updates (dt 0.25) that release
    } cases[] = {{0, 5, 4096, {5, 10, 15}}, {1, 10, 2048, {3, 6, 9, 12, 15}}};
    for (const auto& c : cases) {
        VOR_FallingObjectArea::releaseResources();
        areas.clear();
        GameLogicData::sm_instance->getRaceSettings().mEngineClass = uint8_t(c.engineClass);
        make({{}});
        EXPECT_EQ(first().mObjectCount, c.count);
        EXPECT_EQ(first().mEmitter->mObjectCount, c.count);
        EXPECT_EQ(first().mInterval, c.interval);
        std::vector<int> released;
        for (int update = 1; update <= 15; ++update) {
            const int before = activeCount();
            first().update(kOne / 4);
            if (activeCount() > before) released.push_back(update);
        }
        EXPECT_EQ(released, c.releases) << c.engineClass;
    }
}

TEST_F(FallingObjectTest, AZeroIntervalReleasesOnePerFrame) {
    Area a;
    a.interval = "0";
    make({a});
    for (int update = 1; update <= 5; ++update) {
        first().update(kOne / 60);
        EXPECT_EQ(activeCount(), update);
    }
}

TEST_F(FallingObjectTest, BadCountsAndKindsGiveNoOrFewerObjects) {
    // Multiplier 0: the division is traced and nothing made.
    std::string out = make({{}}, kinds("<item>0</item>"));
    EXPECT_NE(out.find("Error! Division by zero!!!"), std::string::npos) << out;
    EXPECT_EQ(first().mObjectCount, 0);
    EXPECT_EQ(first().mEmitter->getInactiveObjectIndex(), -1);
    first().update(kOne);
    first().render();

    // 100 asked for with multiplier 1.0 fill the 40 slots, no more.
    for (int kind : {2, -1, 0}) {
        VOR_FallingObjectArea::releaseResources();
        areas.clear();
        inited.clear();
        GameLogicData::sm_instance->getRaceSettings().mEngineClass = 1;
        Area big;
        big.maxnum = 100;
        big.kind = kind;
        out = make({big});
        EXPECT_TRUE(inited[0]);
        if (kind == 0) {
            EXPECT_NE(out.find("100 objects asked for, only 40 made"), std::string::npos) << out;
            EXPECT_EQ(first().mObjectCount, 40);
            EXPECT_EQ(first().mEmitter->mObjectCount, 40);
            // A generate past the slots is refused, traced.
            out = captureStdout([&] { first().mEmitter->generate(Vector3Fx(), kOne, *first().kindInfo(), &first()); });
            EXPECT_NE(out.find("all 40 slots are taken"), std::string::npos) << out;
            EXPECT_EQ(first().mEmitter->mObjectCount, 40);
        } else {
            EXPECT_NE(out.find("neither rocks (0) nor coconuts (1), no objects"), std::string::npos) << out;
            EXPECT_EQ(first().mObjectCount, 0);
            EXPECT_EQ(first().kindInfo(), nullptr);
            for (int i = 0; i < 3; ++i) first().update(kOne);
            EXPECT_EQ(first().mEmitter->getDeadObjectIndex(), -1);
        }
    }
}

TEST_F(FallingObjectTest, SectionsTheTrackLacksAreRefused) {
    Area low, high;
    low.section = -1;
    high.section = 6;
    const std::string out = make({low, high});
    EXPECT_FALSE(inited[0]);
    EXPECT_FALSE(inited[1]);
    EXPECT_NE(out.find("is outside the track's 6 sections"), std::string::npos) << out;
    EXPECT_EQ(first().mEmitter, nullptr);
}

TEST_F(FallingObjectTest, TargetsAreDrawnXThenZInsideTheBox) {
    Random::sSetSource(&kListed);
    gDraws = {0, kHalf, kHalf, 0};
    Area a;
    a.maxnum = 2;
    GameLogicData::sm_instance->getRaceSettings().mEngineClass = 1;
    make({a});
    ASSERT_EQ(first().mObjectCount, 2);
    EXPECT_EQ(object(0).mTarget, Vector3Fx(-2 * kOne, 0, 15 * kOne));
    EXPECT_EQ(object(1).mTarget, Vector3Fx(0, 0, 10 * kOne));
    // Straight down and forward: (-2, -3, 0) / sqrt(13) for the first.
    EXPECT_NEAR(object(0).mDirection.x, -2 / 3.6055513 * kOne, 2);
    EXPECT_NEAR(object(0).mDirection.y, -3 / 3.6055513 * kOne, 2);
    EXPECT_EQ(object(0).mDirection.z, 0);
    // Equal spin limits draw no spin: two draws an object.
    EXPECT_EQ(gNext, 4u);
    EXPECT_EQ(object(0).mSpinSpeed, 0);
}

TEST_F(FallingObjectTest, SpinIsDrawnBetweenTheLimitsAndKeptWithinATurn) {
    Random::sSetSource(&kListed);
    gDraws = {kHalf, kHalf, kHalf};
    Area a;
    a.maxnum = 1;
    a.spinMin = "100";
    a.spinMax = "500";
    a.interval = "0";
    a.speed = "0.5";
    a.height = "100";
    GameLogicData::sm_instance->getRaceSettings().mEngineClass = 1;
    make({a});
    ASSERT_EQ(first().mObjectCount, 1);
    // Target draws, then the spin: the middle, 300 degrees a second.
    EXPECT_EQ(gNext, 3u);
    EXPECT_EQ(object(0).mSpinSpeed, 300 * kOne);
    first().update(kOne);  // released
    object(0).updatePosition(kOne / 2);
    EXPECT_EQ(object(0).mSpinAngle, 150 * kOne);
    object(0).updatePosition(kOne);
    EXPECT_EQ(object(0).mSpinAngle, 90 * kOne);  // 450 less a turn
    object(0).mSpinSpeed = -300 * kOne;
    for (int i = 0; i < 2; ++i) object(0).updatePosition(kOne);
    EXPECT_EQ(object(0).mSpinAngle, -150 * kOne);  // -510 plus a turn
    EXPECT_EQ(object(0).spinAngleIndex(), (65536 - 27307) & 0xFFFF);
}

TEST_F(FallingObjectTest, ArrivalHitsEveryTouchingKartInThatFrameOnly) {
    Area a;
    a.width = "0";
    a.length = "0";  // every target is the centre (0, 0, 15)
    a.maxnum = 1;
    a.interval = "0";
    GameLogicData::sm_instance->getRaceSettings().mEngineClass = 1;
    make({a});
    ASSERT_EQ(first().mObjectCount, 1);
    Car& near = filedKart(3 * kOne / 2, 15 * kOne);  // spheres 1.5 apart
    Car& ahead = filedKart(0, 16 * kOne + 3686);     // 1.9 apart
    Car& away = filedKart(5 * kOne / 2, 15 * kOne);  // 2.5 apart
    scene->mRace.mPlayerCar = &near;
    near.mBehavior.mSpeed = 7 * kOne;
    // Released in frame 1; 0.75 a frame down from 3.0: arrives in frame 5.
    std::vector<int> hitFrames;
    for (int f = 1; f <= 9; ++f) {
        for (Car* k : {&near, &ahead, &away}) k->mBehavior.mIncomingAction.mAction = 0;
        frame(kOne / 8);
        const bool hitNear = (near.mBehavior.mIncomingAction.mAction & VORCarAction::TURN_OVER) != 0;
        const bool hitAhead = (ahead.mBehavior.mIncomingAction.mAction & VORCarAction::TURN_OVER) != 0;
        EXPECT_EQ(hitNear, hitAhead) << f;
        EXPECT_EQ(away.mBehavior.mIncomingAction.mAction & VORCarAction::TURN_OVER, 0) << f;
        if (hitNear) hitFrames.push_back(f);
        if (f == 4) {
            EXPECT_EQ(object(0).mPosition.y, 3 * kOne / 4);  // touching, not yet arrived
            EXPECT_TRUE(object(0).mIsNear);
        }
    }
    EXPECT_EQ(hitFrames, std::vector<int>{5});
    EXPECT_EQ(near.mBehavior.mRollDir, ECarRollDirection(7));
    EXPECT_NE(near.mBehavior.mStatus & VORCarBehavior::CBS_TURNOVER, 0u);
    EXPECT_EQ(near.mBehavior.mSpeed, 7 * kOne);
    EXPECT_EQ(away.mBehavior.mStatus & VORCarBehavior::CBS_TURNOVER, 0u);
}

TEST_F(FallingObjectTest, AStepPastTheTargetLandsOnIt) {
    Area a;
    a.width = "0";
    a.length = "0";
    a.maxnum = 1;
    a.interval = "0";
    a.height = "10";
    a.speed = "3";
    GameLogicData::sm_instance->getRaceSettings().mEngineClass = 1;
    make({a});
    first().update(kOne);
    VOR_FallingObject& o = object(0);
    ASSERT_TRUE(o.mIsActive);
    // 10.0 above in steps of 3.0: 7, 4, 1, then the step would end 2.0 below.
    const fx32 heights[] = {7 * kOne, 4 * kOne, kOne};
    for (fx32 h : heights) {
        o.updatePosition(kOne);
        EXPECT_EQ(o.mPosition.y, h);
        EXPECT_FALSE(o.mIsArrived);
    }
    o.updatePosition(kOne);
    EXPECT_EQ(o.mPosition, Vector3Fx(0, 0, 15 * kOne));
    EXPECT_TRUE(o.mIsArrived);
}

TEST_F(FallingObjectTest, TwoDeadObjectsAreRecycledLowerSlotFirstWithoutAllocating) {
    Area a;
    a.maxnum = 3;
    a.interval = "1000";
    GameLogicData::sm_instance->getRaceSettings().mEngineClass = 1;
    make({a});
    ASSERT_EQ(first().mObjectCount, 3);
    VOR_FallingObject* slots[3] = {&object(0), &object(1), &object(2)};
    for (int i : {2, 1}) {
        object(i).mIsActive = 1;
        object(i).mIsArrived = 1;
        object(i).mPosition = object(i).mTarget;
    }
    first().update(kOne / 60);
    // Both died; slot 1 is inactive again at the drop point, slot 2 waits.
    EXPECT_TRUE(object(1).isInactive());
    EXPECT_EQ(object(1).mPosition, first().mEmitter->mDropPoint);
    EXPECT_TRUE(object(2).mIsDead);
    EXPECT_EQ(first().mEmitter->getDeadObjectIndex(), 2);
    first().update(kOne / 60);
    EXPECT_TRUE(object(2).isInactive());
    EXPECT_EQ(first().mEmitter->getDeadObjectIndex(), -1);
    // The same three objects, still filed.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(first().mEmitter->mObjects[i], slots[i]);
        EXPECT_EQ(slots[i]->mSubSpaceIndex, first().mSubSpaceIndex);
    }
    EXPECT_EQ(first().mEmitter->mObjects[3], nullptr);
}

TEST_F(FallingObjectTest, TheKindRecordsAreSharedAndFreedWithTheArea) {
    Area rock, coconut;
    coconut.kind = 1;
    GameLogicData::sm_instance->getRaceSettings().mEngineClass = 1;
    make({rock, coconut});
    ASSERT_TRUE(VOR_FallingObjectArea::smIsParamInited);
    const FallingObjectInfo& rocks = VOR_FallingObjectArea::smResources.mInfo[0];
    const FallingObjectInfo& coconuts = VOR_FallingObjectArea::smResources.mInfo[1];
    EXPECT_EQ(rocks.mKind, 0);
    EXPECT_EQ(rocks.mRadius, kOne);
    EXPECT_EQ(rocks.mLength, kOne / 2);
    EXPECT_EQ(rocks.mWidth, 3 * kOne / 4);
    EXPECT_EQ(rocks.mIntervalMultiplier, kOne);
    EXPECT_EQ(coconuts.mKind, 1);
    EXPECT_EQ(coconuts.mRadius, kOne / 2);
    EXPECT_EQ(coconuts.mModel, nullptr);
    EXPECT_EQ(object(0).mInfo, &rocks);
    EXPECT_EQ(areas[1]->mEmitter->mObjects[0]->mInfo, &coconuts);
    // While another area lives its records stay (a new object list is made
    // before the old one goes); the last area frees them.
    areas[1]->release();
    EXPECT_EQ(areas[1]->mEmitter, nullptr);
    EXPECT_TRUE(VOR_FallingObjectArea::smIsParamInited);
    EXPECT_EQ(coconuts.mRadius, kOne / 2);
    EXPECT_EQ(object(0).mInfo->mRadius, kOne);
    areas[1].reset();
    areas[0]->release();
    EXPECT_FALSE(VOR_FallingObjectArea::smIsParamInited);
    EXPECT_EQ(coconuts.mRadius, 0);
    // A new area prepares them again.
    VOR_FallingObjectArea again;
    captureStdout([&] { EXPECT_TRUE(again.init(area(1), nullptr)); });
    EXPECT_TRUE(VOR_FallingObjectArea::smIsParamInited);
    EXPECT_EQ(coconuts.mRadius, kOne / 2);
    // The area reports no hit of its own.
    Car& k = filedKart(0, 15 * kOne);
    EXPECT_FALSE(again.collide(&k).mHit);
}

TEST_F(FallingObjectTest, OnlyArrivedObjectsHitAndOnlyKarts) {
    Area a;
    a.maxnum = 1;
    GameLogicData::sm_instance->getRaceSettings().mEngineClass = 1;
    make({a});
    VOR_FallingObject& o = object(0);
    Car& k = filedKart(0, 15 * kOne);
    o.mPosition = k.mPosition;
    EXPECT_FALSE(o.collide(&k).mHit) << "inactive";
    o.mIsActive = 1;
    EXPECT_FALSE(o.collide(&k).mHit) << "not arrived";
    o.mIsArrived = 1;
    const CollideResult r = o.collide(&k);
    EXPECT_TRUE(r.mHit);
    EXPECT_EQ(r.mReceiver, &o);
    EXPECT_EQ(r.mOther, &k);
    EXPECT_EQ(r.mData, nullptr);
    EXPECT_FALSE(o.collide(&first()).mHit) << "only karts";
    o.mIsDead = 1;
    EXPECT_FALSE(o.collide(&k).mHit) << "dead";
}

}  // namespace
