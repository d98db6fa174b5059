// Sub-space lists and the AI and obstacle path cursors.
#include <gtest/gtest.h>

#include <vector>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Track/Layout/AIPathInfo.h"
#include "RacingEngine/Track/Layout/ObstaclePathInfo.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/SubSpace.h"
#include "TrackFixture.h"

using namespace trk;

namespace {
class Thing : public CollideObject {
public:
    explicit Thing(bool hasTrackPosition) : CollideObject(Boolean(hasTrackPosition), 0) {}
    CollideResult collide(CollideObject*) override { return CollideResult(); }
    void onCollide(CollideInfo&) override {}
    ECollideObjectType getClass() const override { return static_cast<ECollideObjectType>(20); }
    int getTrackSectionIndex() const override { return 0; }
};

int count(CollideObject* head, CollideObject* CollideObject::*link) {
    int n = 0;
    for (; head != nullptr; head = head->*link) ++n;
    return n;
}
}  // namespace

TEST(SubSpaceLists, KartsAreNeverOnTheTrackObjectList) {
    LoadedTrack t(generate(trackgen::Options{}));
    SubSpace* s = t.info.getSubSpaceTable()[0];
    EXPECT_TRUE(s->isCollideObjectInByTrackSection(t.section(7)));
    EXPECT_FALSE(s->isNeedToChangeSubSpace(t.section(7)));
    Car kart;
    Thing mover(true), post(false);
    s->addObject(&kart);
    s->addObject(&mover);
    s->addObject(&post);
    for (CollideObject* o : {static_cast<CollideObject*>(&kart), static_cast<CollideObject*>(&mover),
                             static_cast<CollideObject*>(&post)})
        o->mSubSpaceIndex = 0;
    EXPECT_EQ(s->mObjects, &post);  // pushed at the head
    EXPECT_EQ(count(s->mObjects, &CollideObject::mNextObject), 3);
    EXPECT_EQ(s->mCars, &kart);
    EXPECT_EQ(count(s->mCars, &CollideObject::mNextCar), 1);
    EXPECT_EQ(s->mTrackObjects, &mover);
    EXPECT_EQ(count(s->mTrackObjects, &CollideObject::mNextMoving), 1);
    s->deleteObject(&mover);  // from the middle of the all list
    EXPECT_EQ(s->mObjects, &post);
    EXPECT_EQ(post.mNextObject, &kart);
    EXPECT_EQ(s->mTrackObjects, nullptr);
    s->deleteObject(&mover);  // not listed: left alone
    s->addObject(&mover);
    s->deleteAllObject();
    EXPECT_EQ(s->mObjects, nullptr);
    EXPECT_EQ(s->mCars, nullptr);
    EXPECT_EQ(s->mTrackObjects, nullptr);
    for (CollideObject* o : {static_cast<CollideObject*>(&kart), static_cast<CollideObject*>(&mover),
                             static_cast<CollideObject*>(&post)}) {
        EXPECT_EQ(o->mSubSpaceIndex, -1);
        EXPECT_EQ(o->mNextObject, nullptr);
        EXPECT_EQ(o->mNextCar, nullptr);
        EXPECT_EQ(o->mNextMoving, nullptr);
    }
}

TEST(SubSpaceLists, RunsOfSectionsPerSubSpace) {
    trackgen::Options o;
    o.perSubSpace = 3;  // 8 sections: 0-2, 3-5, 6-7
    LoadedTrack t(generate(o));
    ASSERT_EQ(t.info.getSubSpaceCount(), 3);
    SubSpace* second = t.info.getSubSpaceTable()[1];
    EXPECT_EQ(second->mFirstSection, t.section(3));
    EXPECT_EQ(second->mSectionCount, 3);
    EXPECT_FALSE(second->isCollideObjectInByTrackSection(t.section(2)));
    EXPECT_TRUE(second->isCollideObjectInByTrackSection(t.section(5)));
    EXPECT_FALSE(second->isCollideObjectInByTrackSection(t.section(6)));
    EXPECT_EQ(t.section(7)->mSubSpaceIndex, 2);
}

class PathTest : public ::testing::Test {
protected:
    RaceDirection direction{false};
    LoadedTrack track{generate(trackgen::Options{})};  // path 2: one way point per section
    const WayPoint* points() const { return track.info.getWayPoints(); }
    uint32_t n() const { return static_cast<uint32_t>(track.info.getWayPointCount()); }
};

TEST_F(PathTest, AMissingPathFallsBackToTheLargestLowerOne) {
    AIPathInfo ai;
    ai.init(n(), points(), 5);
    EXPECT_EQ(ai.mPathId, 2u);
    EXPECT_EQ(ai.mDefaultPathId, 2u);
    EXPECT_EQ(ai.mTarget, &points()[0]);
    EXPECT_EQ(ai.mPathFirst, &points()[0]);
    EXPECT_EQ(ai.mPathLast, &points()[7]);
}

// The search counts down from the request; below the smallest id present it
// passes 0 and wraps round to the largest id of all. Path 0 is taken only
// where a way point carries it.
TEST(PathSearch, CountsDownAndWrapsToTheLargestId) {
    auto way = [](uint32_t path, int32_t section) { return WayPoint{path, section, 0, 0, 0, 0, 0, 0}; };
    const std::vector<WayPoint> high = {way(3, 0), way(3, 1), way(4, 2), way(4, 3), way(4, 4)};
    const std::vector<WayPoint> withZero = {way(0, 0), way(3, 1), way(3, 2)};
    struct Case {
        const std::vector<WayPoint>* points;
        uint32_t request;
        uint32_t path;
        int first, last;
    } cases[] = {
        {&high, 2, 4, 2, 4},            // every id above the request: the largest
        {&high, 0, 4, 2, 4},            // no way point carries 0 either
        {&high, 1, 4, 2, 4},            // the same from 1
        {&high, 3, 3, 0, 1},            // present
        {&high, 9, 4, 2, 4},            // the largest below
        {&high, 0xFFFFFFFFu, 4, 2, 4},  // from the largest request
        {&withZero, 2, 0, 0, -1},       // 0 is carried: all way points, the last kept
        {&withZero, 7, 3, 1, 2},
    };
    for (const Case& c : cases) {
        AIPathInfo ai;
        ai.init(static_cast<uint32_t>(c.points->size()), c.points->data(), c.request);
        const WayPoint* p = c.points->data();
        EXPECT_EQ(ai.mPathId, c.path) << c.request;
        EXPECT_EQ(ai.mDefaultPathId, c.path) << c.request;
        EXPECT_EQ(ai.mPathFirst, p + c.first) << c.request;
        EXPECT_EQ(ai.mTarget, p + c.first) << c.request;
        EXPECT_EQ(ai.mPathLast, c.last < 0 ? p + c.points->size() - 1 : p + c.last) << c.request;
    }
}

TEST_F(PathTest, PathZeroAndNoWayPointsNeverAdvance) {
    AIPathInfo all;
    all.init(n(), points(), 2);
    all.setCurrentAIPath(0);  // all way points
    EXPECT_EQ(all.mTarget, &points()[0]);
    SpeedLimitState state = SLS_Set;
    fx32 value = 77;
    all.locateNextTargetWayPoint(1, VecFx32{0, 0, 0}, state, value);
    EXPECT_EQ(all.mTarget, &points()[0]);
    EXPECT_EQ(state, SLS_Set);  // not written
    EXPECT_EQ(value, 77);
    AIPathInfo inert;
    inert.init(0, nullptr, 2);
    inert.locateNextTargetWayPoint(1, VecFx32{0, 0, 0}, state, value);
    EXPECT_EQ(inert.mTarget, nullptr);
    EXPECT_EQ(inert.mPathId, 0u);
    EXPECT_EQ(value, 77);
}

// The walk for a target follows the next links (left, else right, else the
// cross-road pair's) however many sections lie before the path's first way
// point, and ends after a whole round that holds none.
TEST(PathWalk, FindsTheFirstWayPointAlongTheNextLinks) {
    // A ring of 8 sections 0 -> 1 -> ... -> 7 -> 0; section 2 leads on only
    // by its right link, section 5 only through its cross-road pair (9).
    std::vector<TrackSection> ring(10);
    for (int i = 0; i < 10; ++i) ring[i].mId = i;
    for (int i = 0; i < 8; ++i) ring[i].mNextLeft = &ring[(i + 1) % 8];
    ring[2].mNextLeft = nullptr;
    ring[2].mNextRight = &ring[3];
    ring[5].mNextLeft = nullptr;
    ring[5].mCrossRoadPair = &ring[9];
    ring[9].mNextRight = &ring[6];
    auto way = [](uint32_t path, int32_t section) { return WayPoint{path, section, 0, 0, 0, 0, 0, 0}; };
    // Path 4 holds two way points, both 7 sections ahead of section 0.
    const std::vector<WayPoint> points = {way(3, 1), way(4, 7), way(4, 7), way(3, 3)};
    struct Case {
        uint32_t path;
        int from;
        int target;  // -1: none
    } cases[] = {
        {4, 0, 1},   // 0, 1, 2, 3, 4, 5, 9, 6, 7: further than the way-point count
        {4, 7, 1},   // in the section itself
        {3, 4, 0},   // round the ring's end to section 1
        {3, 2, 3},   // through the right link
        {0, 0, 0},   // path 0: any way point
        {6, 0, -1},  // no way point of path 6 on the whole round
    };
    for (const Case& c : cases) {
        AIPathInfo ai;
        ai.init(static_cast<uint32_t>(points.size()), points.data(), 4);
        ai.setCurrentAIPath(c.path);
        ai.setTargetWayPointByTrackSection(&ring[c.from]);
        EXPECT_EQ(ai.mTarget, c.target < 0 ? nullptr : &points[c.target]) << c.path << " from " << c.from;
    }
    // A road that ends before any way point of the path.
    ring[7].mNextLeft = nullptr;
    AIPathInfo ai;
    ai.init(static_cast<uint32_t>(points.size()), points.data(), 4);
    ai.setCurrentAIPath(3);
    ai.setTargetWayPointByTrackSection(&ring[4]);
    EXPECT_EQ(ai.mTarget, nullptr);
}

TEST_F(PathTest, TheTargetAdvancesWhenItsNextSectionIsReached) {
    AIPathInfo ai;
    ai.init(n(), points(), 2);
    SpeedLimitState state = SLS_Clear;
    fx32 value = 0;
    ai.locateNextTargetWayPoint(3, VecFx32{0, 0, 0}, state, value);  // not the next one
    EXPECT_EQ(ai.mTarget, &points()[0]);
    EXPECT_EQ(state, SLS_None);
    EXPECT_EQ(value, -ONE);
    ai.locateNextTargetWayPoint(1, VecFx32{0, 0, 0}, state, value);  // way point 1: state 1, 20.0
    EXPECT_EQ(ai.mTarget, &points()[1]);
    EXPECT_EQ(state, SLS_Set);
    EXPECT_EQ(value, 20 * ONE);
    ai.locateNextTargetWayPoint(2, VecFx32{0, 0, 0}, state, value);  // way point 2: state 2
    EXPECT_EQ(state, SLS_Clear);
    EXPECT_EQ(value, -ONE);
    ai.changeAIPath(2, 7);
    EXPECT_EQ(ai.mTarget, &points()[7]);
    ai.locateNextTargetWayPoint(0, VecFx32{0, 0, 0}, state, value);  // wraps to the first
    EXPECT_EQ(ai.mTarget, &points()[0]);
    EXPECT_EQ(state, SLS_None);  // way point 0: state 0
}

TEST_F(PathTest, AReversedRaceWalksBackwardsAndWraps) {
    direction.set(true);
    AIPathInfo ai;
    ai.init(n(), points(), 2);
    SpeedLimitState state = SLS_None;
    fx32 value = 0;
    ai.locateNextTargetWayPoint(1, VecFx32{0, 0, 0}, state, value);
    EXPECT_EQ(ai.mTarget, &points()[0]);  // forward neighbour ignored
    ai.locateNextTargetWayPoint(7, VecFx32{0, 0, 0}, state, value);
    EXPECT_EQ(ai.mTarget, &points()[7]);
    EXPECT_EQ(state, SLS_Set);  // way point 7: 7 % 3 = 1
    EXPECT_EQ(value, 80 * ONE);
    ai.locateNextTargetWayPoint(6, VecFx32{0, 0, 0}, state, value);
    EXPECT_EQ(ai.mTarget, &points()[6]);
}

TEST(ObstaclePath, AdvancesCloserThanOneAndWraps) {
    const ObstaclePathPoint pts[] = {
        {7, 0, 4, 0, 0, 2 * ONE, 0}, {7, 0, 5, 0, ONE, 0, 0}, {7, 0, 5, 0, 0, 6 * ONE, 0}, {8, 0, 1, 0, 0, 0, 0}};
    ObstaclePathInfo path(7, 3, pts);
    EXPECT_EQ(path.mLast, &pts[2]);
    Vector2Fx exactlyOne(ONE, 2 * ONE);  // 1.0 to the side of the target
    path.locateNextTargetPointByDistance(4, exactlyOne);
    EXPECT_EQ(path.getTargetPoint(), &pts[0]);
    Vector2Fx near(ONE - 1, 2 * ONE);
    path.locateNextTargetPointByDistance(5, near);  // wrong section
    EXPECT_EQ(path.getTargetPoint(), &pts[0]);
    path.locateNextTargetPointByDistance(4, near);
    EXPECT_EQ(path.getTargetPoint(), &pts[1]);
    path.locateNextTargetPointBySection(5);
    EXPECT_EQ(path.getTargetPoint(), &pts[2]);
    path.locateNextTargetPointForce();  // the last point wraps to the first
    EXPECT_EQ(path.getTargetPoint(), &pts[0]);
    ObstaclePathInfo single(8, 1, &pts[3]);
    single.locateNextTargetPointForce();
    EXPECT_EQ(single.getTargetPoint(), &pts[3]);
}

TEST(RoadSurfaceLookup, KindsAndThresholds) {
    RoadSurface r{0, 1, 2, 3, -ONE, ONE};
    struct Case {
        uint16_t kind;
        fx32 side;
        int want;
    } cases[] = {{0, 0, 0}, {1, -5 * ONE, 2}, {2, -2 * ONE, 1}, {2, 5 * ONE, 2},
                 {3, -2 * ONE, 1}, {3, 2 * ONE, 3}, {3, 0, 2}, {4, ONE, 2}};
    for (const Case& c : cases) {
        r.mKind = c.kind;
        EXPECT_EQ(r.getSurfaceType(c.side), c.want) << c.kind << " " << c.side;
    }
}
