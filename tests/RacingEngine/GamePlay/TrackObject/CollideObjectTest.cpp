// Collide objects and track objects: the class ids, sub-space migration with
// and without a track position, a fresh track object, the kart's footprint
// capsule, and destroying filed objects before and after the lists are
// emptied or the track is dropped (clean under AddressSanitizer).
#include <gtest/gtest.h>

#include <memory>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/TrackObject/TrackObject.h"
#include "RacingEngine/Physics/Collision/CollisionProcessor.h"
#include "RacingEngine/Physics/Shapes/Capsule2D.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "tests/RacingEngine/Physics/Collision/StraightRoad.h"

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
    // 8 to 26, then 28 on, in the order of the table's first column, then
    // its second column from 29.
    const ECollideObjectType firstColumn[] = {
        ECO_Car, ECO_StaticAreaTrackObject, ECO_FallingObjectArea, ECO_BoostArea, ECO_Ramp,
        ECO_PushArea, ECO_Transport, ECO_HippoBelly, ECO_OneWayLine, ECO_Mango,
        ECO_Crate, ECO_TargetWordLetterBubble, ECO_Coin, ECO_ExtraCoin, ECO_ExtraCoinBox,
        ECO_StaticObstacle, ECO_BoundingVolume, ECO_BoundingCylinder, ECO_AIPathTrackObject, ECO_Shark};
    const int firstIds[] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 28};
    for (size_t i = 0; i < std::size(firstIds); ++i) EXPECT_EQ(firstColumn[i], firstIds[i]) << i;
    const ECollideObjectType secondColumn[] = {
        ECO_AIPathCrocodiles, ECO_SlidingCrate, ECO_VendorCart, ECO_Giraffe, ECO_SoundPlayer,
        ECO_FallingObject, ECO_JellyFish, ECO_WordBuilderGate, ECO_WordBuilderLetterBubble,
        ECO_WordBuilderAnswerTester, ECO_Cane, ECO_JellyFishTrigger, ECO_Carrousel, ECO_Train,
        ECO_TutorialFinishLine, ECO_LifeRing, ECO_OilSlick, ECO_AnchorDrag, ECO_Trigger, ECO_WaterVolume};
    const int secondIds[] = {29, 31, 32, 33, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50};
    for (size_t i = 0; i < std::size(secondIds); ++i) EXPECT_EQ(secondColumn[i], secondIds[i]) << i;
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
        {Vector3Fx(0, 0, 3 * kOne), Vector2Fx(0, kOne)},  // made unit length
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
        CollisionProcessor::sRelease();
        road = std::make_unique<road::StraightRoad>(8, 2);  // 4 sub-spaces of 2 sections
        proc = CollisionProcessor::sGetInstance();
        proc->initSubSpace();
    }
    void TearDown() override {
        CollisionProcessor::sRelease();
        road.reset();
    }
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
    EXPECT_EQ(listOf(road->subSpace(2)->mTrackObjects, &CollideObject::mNextMoving),
              std::vector<std::string>{"mover"});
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
