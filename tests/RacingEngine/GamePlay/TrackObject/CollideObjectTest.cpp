// Collide objects and track objects: the class ids, sub-space migration with
// and without a track position, a fresh track object, the kart's footprint
// capsule, and destroying filed objects before and after the lists are
// emptied or the track is dropped (clean under AddressSanitizer).
#include <gtest/gtest.h>

#include <memory>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Physics/Shapes/Capsule2D.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/TrackObject.h"
#include "tests/RacingEngine/Physics/Collision/StraightRoad.h"
#include "tests/Support/Services.h"

namespace {

using road::kOne;
using road::ProbeCar;
using road::ProbeObject;

std::vector<std::string> listOf(CollideObject* head, CollideObject* CollideObject::*link) {
    std::vector<std::string> names;
    for (CollideObject* o = head; o != nullptr; o = o->*link) names.push_back(road::nameOf(o));
    return names;
}

TEST(CollideObjectClasses, IdsFollowTheClassTableInOrder) {
    // 8 to 26, then 28 on, in the order of the table's first column; its
    // second column from 29, skipping 30 and 34.
    const struct {
        ECollideObjectType type;
        int id;
    } table[] = {
        {ECO_Car, 8},
        {ECO_StaticAreaTrackObject, 9},
        {ECO_FallingObjectArea, 10},
        {ECO_BoostArea, 11},
        {ECO_Ramp, 12},
        {ECO_PushArea, 13},
        {ECO_Transport, 14},
        {ECO_HippoBelly, 15},
        {ECO_OneWayLine, 16},
        {ECO_Mango, 17},
        {ECO_Crate, 18},
        {ECO_TargetWordLetterBubble, 19},
        {ECO_Coin, 20},
        {ECO_ExtraCoin, 21},
        {ECO_ExtraCoinBox, 22},
        {ECO_StaticObstacle, 23},
        {ECO_BoundingVolume, 24},
        {ECO_BoundingCylinder, 25},
        {ECO_AIPathTrackObject, 26},
        {ECO_Shark, 28},
        {ECO_AIPathCrocodiles, 29},
        {ECO_SlidingCrate, 31},
        {ECO_VendorCart, 32},
        {ECO_Giraffe, 33},
        {ECO_SoundPlayer, 35},
        {ECO_FallingObject, 36},
        {ECO_JellyFish, 37},
        {ECO_WordBuilderGate, 38},
        {ECO_WordBuilderLetterBubble, 39},
        {ECO_WordBuilderAnswerTester, 40},
        {ECO_Cane, 41},
        {ECO_JellyFishTrigger, 42},
        {ECO_Carrousel, 43},
        {ECO_Train, 44},
        {ECO_TutorialFinishLine, 45},
        {ECO_LifeRing, 46},
        {ECO_OilSlick, 47},
        {ECO_AnchorDrag, 48},
        {ECO_Trigger, 49},
        {ECO_WaterVolume, 50},
    };
    for (const auto& row : table) EXPECT_EQ(static_cast<int>(row.type), row.id);
}

TEST(CollideObjectClasses, CratesAndPicnicTablesShareClassEighteen) {
    ProbeObject crate("crate", false, 18), table("table", false, 18), coin("coin", false, 20);
    EXPECT_TRUE(CollideObject::sIsClass(&crate, ECO_Crate));
    EXPECT_TRUE(CollideObject::sIsClass(&table, ECO_Crate));
    EXPECT_FALSE(CollideObject::sIsClass(&coin, ECO_Crate));
    ProbeCar kart("k");
    EXPECT_TRUE(CollideObject::sIsClass(&kart, ECO_Car));
    EXPECT_FALSE(CollideObject::sIsClass(&crate, ECO_Car));
}

TEST(TrackObjectBase, ANewTrackObjectIsEnabledInvisibleAndInNoSection) {
    ProbeObject o("o");
    EXPECT_EQ(o.TrackObject::getTrackSectionIndex(), -1);
    EXPECT_TRUE(o.mEnabled);
    EXPECT_FALSE(o.mIsVisible);
    EXPECT_EQ(o.mObjectId, -1);
    EXPECT_EQ(o.mPosition, Vector3Fx::ZERO);
    EXPECT_EQ(o.mSubSpaceIndex, -1);
    EXPECT_EQ(o.getTrackPosition(), nullptr);
    // Without a race camera nothing is seen.
    o.updateVisibility();
    EXPECT_FALSE(o.mIsVisible);
}

TEST(TrackObjectBase, TheFootprintCapsuleFacesTheKartsDirection) {
    ProbeCar kart("k");
    kart.mPosition = Vector3Fx(3 * kOne, 7 * kOne, -5 * kOne);
    Capsule2D shape;
    shape.init(2 * kOne, kOne, kOne / 2, True);  // a reversed shape: the result still faces forward
    ProbeObject o("o");
    struct Case {
        Vector3Fx forward;
        Vector2Fx direction;
    } cases[] = {
        {Vector3Fx(0, 0, kOne), Vector2Fx(0, kOne)},
        {Vector3Fx(0, 0, 3 * kOne), Vector2Fx(0, kOne)},       // made unit length
        {Vector3Fx(-kOne, 2 * kOne, 0), Vector2Fx(-kOne, 0)},  // y is dropped
    };
    for (const Case& c : cases) {
        kart.mBodyFrame.m[2][0] = c.forward.x;
        kart.mBodyFrame.m[2][1] = c.forward.y;
        kart.mBodyFrame.m[2][2] = c.forward.z;
        Capsule2D w = o.getWorldCapsule(shape, kart);
        EXPECT_EQ(w.mDirection, c.direction);
        EXPECT_EQ(w.mCenter, Vector2Fx(3 * kOne, -5 * kOne));
        EXPECT_EQ(w.mFrontLength, 2 * kOne);
        EXPECT_EQ(w.mBackLength, kOne);
        EXPECT_EQ(w.mRadius, kOne / 2);
        // Front 2.0 ahead of the centre along the direction.
        EXPECT_EQ(w.mFront, Vector2Fx(3 * kOne + 2 * c.direction.x, -5 * kOne + 2 * c.direction.y));
    }
}

class FiledObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        life.collisionProcessor();
        road = std::make_unique<road::StraightRoad>(8, 2);  // 4 sub-spaces of 2 sections
        proc = CollisionProcessor::sGetInstance();
        proc->initSubSpace();
    }
    void TearDown() override {
        life.stopAll();
        road.reset();
    }
    qzk_test::Services life;
    std::unique_ptr<road::StraightRoad> road;
    CollisionProcessor* proc = nullptr;
};

TEST_F(FiledObjectTest, OnlyObjectsWithATrackPositionChangeSubSpace) {
    ProbeObject post("post", false), mover("mover", true);
    proc->addObject(0, &post);
    mover.place(road->section(0), kOne, 0);
    proc->addObject(road->section(0), &mover);
    // Both now stand in section 4 (sub-space 2) as far as their data says.
    post.mTrackSectionIndex = 4;
    mover.place(road->section(4), kOne, 0);
    mover.getTrackPosition()->mLane.mSectionChanged = true;
    post.updatePosition(410);
    mover.updatePosition(410);
    EXPECT_EQ(post.mSubSpaceIndex, 0);
    EXPECT_EQ(mover.mSubSpaceIndex, 2);
    // A section change inside the same sub-space keeps the lists as they are.
    mover.place(road->section(5), kOne, 0);
    mover.getTrackPosition()->mLane.mSectionChanged = true;
    mover.updatePosition(410);
    EXPECT_EQ(mover.mSubSpaceIndex, 2);
    EXPECT_EQ(listOf(road->subSpace(2)->mTrackObjects, &CollideObject::mNextMoving), std::vector<std::string>{"mover"});
}

TEST_F(FiledObjectTest, ADestroyedKartLeavesItsListsBeforeTheyAreEmptied) {
    auto early = std::make_unique<ProbeCar>("early");
    auto late = std::make_unique<ProbeCar>("late");
    auto mover = std::make_unique<ProbeObject>("mover", true);
    early->place(road->section(0), kOne, 0);
    late->place(road->section(1), kOne, 0);
    mover->place(road->section(0), 2 * kOne, 0);
    early->file();
    proc->addObject(road->section(0), mover.get());
    late->file();  // the head of both lists of sub-space 0
    late.reset();
    mover.reset();
    EXPECT_EQ(listOf(road->subSpace(0)->mObjects, &CollideObject::mNextObject), std::vector<std::string>{"early"});
    EXPECT_EQ(listOf(road->subSpace(0)->mCars, &CollideObject::mNextCar), std::vector<std::string>{"early"});
    EXPECT_EQ(road->subSpace(0)->mTrackObjects, nullptr);
    // Emptying the lists and a frame touch only the live kart.
    proc->update(410);
    proc->resetCollideObject();
    EXPECT_EQ(early->mSubSpaceIndex, -1);
    early.reset();  // no longer filed: nothing to unlink
}

TEST_F(FiledObjectTest, ObjectsOutlivingTheirTrackForgetItsSubSpaces) {
    auto kart = std::make_unique<ProbeCar>("k");
    auto post = std::make_unique<ProbeObject>("post");
    kart->place(road->section(2), kOne, 0);
    kart->file();
    proc->addObject(3, post.get());
    road.reset();  // the sub-spaces go first
    EXPECT_EQ(kart->mSubSpaceIndex, -1);
    EXPECT_EQ(post->mSubSpaceIndex, -1);
    EXPECT_EQ(kart->mNextCar, nullptr);
    kart.reset();
    post.reset();
}

}  // namespace
