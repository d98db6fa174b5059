// Path followers and transports on the scenario kit's ring: the cursor over
// the run of obstacle points carrying the follower's id, rebuilt at every
// reset, the ids that no point carries, the placement read from a tree
// built with the tools, the side-distance helper, and transports that send
// a kart to their partner's placement.
#include <memory>
#include <string>
#include <vector>

#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_AIPathTrackObject.h"
#include "RacingEngine/GamePlay/TrackObject/TrackObjectManager.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_Transport.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/Layout/ObstaclePathInfo.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

using objkit::kOne;
using objkit::Placed;

// Points of paths 3, 3, 5, 3 in table order.
std::vector<trackgen::ObstaclePoint> threeFiveThree() {
    return {{3, 1, 2.0, 3.0, 0}, {3, 2, 2.0, 5.0, 180}, {5, 4, -1.0, 1.0, 360}, {3, 6, 0.0, 2.0, 0}};
}

class PathFollowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        life.gameLogicData();
        race = std::make_unique<objkit::RingRace>(ring);
    }
    void TearDown() override {
        race.reset();
        life.stopAll();
    }
    // Entries of track 0 of a tree built with the tools from placed; the
    // tools' and loader's output in out.
    SArray<SResource*> entries(const std::vector<Placed>& placed, std::string* out = nullptr) {
        const auto run = [](const std::string& tool, const std::string& args) {
            return qzk_test::runTool(tool, args) == 0;
        };
        bool mounted = false;
        const std::string text = qzk_test::captureStdout([&] {
            mounted = objkit::mountTree(life, folder.path(), objkit::treeXml(objkit::tracksXml({placed})), run);
        });
        if (out != nullptr) *out = text;
        EXPECT_TRUE(mounted) << text;
        if (!mounted) return {};
        const SResource* tracks = SResources::sResource->getRoot()->getResource(MemberName("tracks"));
        const SResource* track = tracks->getResourceArray(MemberName("trackarray"))[0];
        return track->getResource(MemberName("trackobject"))->getResourceArray(MemberName("alltrackobjects"));
    }
    const ObstaclePathPoint* point(int i) const { return ring.mInfo.getObstaclePoints() + i; }

    qzk_test::TempFolder folder;
    qzk_test::Services life;  // the logic data and the tree
    objkit::Ring ring{12, threeFiveThree()};
    std::unique_ptr<objkit::RingRace> race;
};

TEST_F(PathFollowerTest, ACursorCoversTheFirstRunOfItsIdOnly) {
    ASSERT_EQ(ring.mInfo.getObstaclePointCount(), 4);
    struct Case {
        int id, first, count;
    };
    for (const Case& c : {Case{3, 0, 2}, Case{5, 2, 1}}) {
        VOR_AIPathTrackObject follower;
        follower.mTrackSectionIndex = 2;
        follower.mPathId = c.id;
        follower.reset();
        ASSERT_NE(follower.mPathInfo, nullptr) << c.id;
        EXPECT_EQ(follower.mPathInfo->mPathId, c.id);
        EXPECT_EQ(follower.mPathInfo->mFirst, point(c.first)) << c.id;
        EXPECT_EQ(follower.mPathInfo->mPointCount, c.count) << c.id;
        EXPECT_EQ(follower.mPathInfo->getTargetPoint(), point(c.first)) << c.id;
        // Walking the path visits its run and wraps: the fourth point
        // (path 3 again) is never reached.
        std::vector<const ObstaclePathPoint*> seen;
        for (int k = 0; k < 4; ++k) {
            follower.mPathInfo->locateNextTargetPointForce();
            seen.push_back(follower.mPathInfo->getTargetPoint());
        }
        for (int k = 0; k < 4; ++k) EXPECT_EQ(seen[size_t(k)], point(c.first + (k + 1) % c.count)) << c.id << " " << k;
        // Filed in the sub-space of its section (two sections a sub-space).
        EXPECT_EQ(follower.mSubSpaceIndex, 1);
    }
}

TEST_F(PathFollowerTest, EveryResetStartsAFreshCursorOnTheFirstPoint) {
    VOR_AIPathTrackObject follower;
    follower.mTrackSectionIndex = 5;
    follower.mPathId = 3;
    follower.reset();
    ASSERT_NE(follower.mPathInfo, nullptr);
    follower.mPathInfo->locateNextTargetPointForce();
    follower.mCounter = 7;
    ASSERT_EQ(follower.mPathInfo->getTargetPoint(), point(1));
    // The second reset frees the first cursor (the leak checker would
    // report it otherwise) and builds one on the first point again.
    follower.reset();
    ASSERT_NE(follower.mPathInfo, nullptr);
    EXPECT_EQ(follower.mPathInfo->getTargetPoint(), point(0));
    EXPECT_EQ(follower.mCounter, 0);
    EXPECT_EQ(follower.mSubSpaceIndex, 2);
    follower.reset();
    EXPECT_EQ(follower.mSubSpaceIndex, 2);
}

TEST_F(PathFollowerTest, AnIdThatNoPointCarriesLeavesNoCursorWithATrace) {
    for (int id : {-1, 4, 6}) {
        VOR_AIPathTrackObject follower;
        follower.mTrackSectionIndex = 1;
        follower.mPathId = id;
        const std::string out = qzk_test::captureStdout([&] { follower.reset(); });
        EXPECT_EQ(follower.mPathInfo, nullptr) << id;
        EXPECT_NE(out.find("path id " + std::to_string(id)), std::string::npos) << out;
        EXPECT_NE(out.find("stays at its placement"), std::string::npos) << out;
        // Still filed: karts are tested against it where it stands.
        EXPECT_EQ(follower.mSubSpaceIndex, 0) << id;
    }
    // A cursor built before is freed when the id is lost.
    VOR_AIPathTrackObject follower;
    follower.mTrackSectionIndex = 1;
    follower.mPathId = 5;
    follower.reset();
    ASSERT_NE(follower.mPathInfo, nullptr);
    qzk_test::captureStdout([&] { follower.setObstaclePath(-1, &ring.mInfo); });
    EXPECT_EQ(follower.mPathInfo, nullptr);
}

TEST_F(PathFollowerTest, InitReadsThePlacementAndRefusesASectionOutsideTheTrack) {
    const std::string path = "<int32 name=\"pathid\">5</int32><fx32 name=\"height\">1.5</fx32>";
    const SArray<SResource*> list =
        entries({Placed(99, 4, -2.5, 7.25, path), Placed(99, 12, 0, 0, path),
                 Placed(99, -1, 0, 0, path + "<int32 name=\"tracksectionindex\">-2</int32>")});
    ASSERT_EQ(list.getLength(), 3);
    VOR_AIPathTrackObject good;
    ASSERT_TRUE(good.init(list[0], nullptr));
    EXPECT_EQ(good.mPathId, 5);
    EXPECT_EQ(good.mTrackSectionIndex, 4);
    EXPECT_EQ(good.mStartSideDistance, -10240);
    EXPECT_EQ(good.mStartForwardDistance, 29696);
    EXPECT_EQ(good.mStartHeight, 6144);
    // init alone neither files nor builds a cursor.
    EXPECT_EQ(good.mPathInfo, nullptr);
    EXPECT_EQ(good.mSubSpaceIndex, -1);
    for (int i : {1, 2}) {
        VOR_AIPathTrackObject bad;
        const std::string out = qzk_test::captureStdout([&] { EXPECT_FALSE(bool(bad.init(list[i], nullptr))) << i; });
        EXPECT_NE(out.find("outside the track"), std::string::npos) << out;
    }
}

TEST_F(PathFollowerTest, TheSectionIsWhereTheTrackPositionStands) {
    VOR_AIPathTrackObject follower;
    follower.mTrackSectionIndex = 3;
    EXPECT_EQ(follower.getTrackSectionIndex(), 3);
    follower.getTrackPosition()->init(ring.section(7), 2 * kOne, 0);
    EXPECT_EQ(follower.getTrackSectionIndex(), 7);
    EXPECT_EQ(follower.getClass(), ECO_AIPathTrackObject);
    // No hit of its own.
    EXPECT_FALSE(bool(follower.collide(&race->kart(0)).mHit));
}

TEST_F(PathFollowerTest, TheSideDistanceTowardsAPercentOfTheHalfWidth) {
    VOR_AIPathTrackObject follower;
    CarOnTrack* position = follower.getTrackPosition();
    position->init(ring.section(2), 5 * kOne, 0);
    LaneOnTrack& lane = position->mLane;
    const fx32 half = lane.getWidth() / 2;
    ASSERT_GT(half, 0);
    // Side fraction set by hand: (target - 100 r) / 100 truncated, then the
    // rounded product with half, worked by hand for half = h.
    struct Case {
        fx32 fraction, target, quotient;
    };
    for (const Case& c : {Case{0, 50 * kOne, 2048}, Case{2048, 100 * kOne, 2048}, Case{1, 0, -1},
                          Case{-4096, -50 * kOne, 2048}, Case{0, 99, 0}}) {
        lane.mSideFactor = c.fraction;
        const int64_t product = static_cast<int64_t>(half) * c.quotient;
        const fx32 want = static_cast<fx32>((product + 2048) >> 12);
        EXPECT_EQ(follower.calculateSideDistanceBetweenTarget(c.target), want) << c.fraction << " " << c.target;
    }
}

class TransportTest : public PathFollowerTest {
protected:
    // A transport of index on an area 4.0 wide and 6.0 long at (side,
    // forward) of section.
    std::unique_ptr<VOR_Transport> transport(const SResource* entry) {
        auto t = std::make_unique<VOR_Transport>();
        EXPECT_TRUE(bool(t->init(entry, nullptr)));
        t->reset();
        return t;
    }
    static Placed area(int section, double side, double forward, int index) {
        return Placed(99, section, side, forward,
                      "<fx32 name=\"width\">4.0</fx32><fx32 name=\"length\">6.0</fx32><int32 name=\"transportIndex\">" +
                          std::to_string(index) + "</int32>");
    }
    // Kart 0 standing at (side, forward) of section; its hit against t
    // applied as the collision processor would.
    void drive(VOR_Transport& t, int section, double side, double forward, bool expectHit) {
        race->placeKart(0, section, forward, side, 0);
        racekit::TestKart& k = race->kart(0);
        k.mPosition = k.getTrackPosition()->mLane.mGroundPosition;
        CollideResult r = t.collide(&k);
        ASSERT_EQ(bool(r.mHit), expectHit);
        if (!r.mHit) return;
        EXPECT_EQ(r.mReceiver, &t);
        EXPECT_EQ(r.mOther, &k);
        CollideInfo info{&k, r.mData, r.mDataSize};
        t.onCollide(info);
    }
};

TEST_F(TransportTest, AKartInsideGoesToThePartnersPlacement) {
    const SArray<SResource*> list = entries({area(2, 1.0, 5.0, 7), area(8, -2.0, 4.5, 7)});
    auto a = transport(list[0]);
    auto b = transport(list[1]);
    EXPECT_EQ(a->mTransportIndex, 7);
    EXPECT_EQ(a->getClass(), ECO_Transport);
    // Never filed in a sub-space.
    EXPECT_EQ(a->mSubSpaceIndex, -1);
    std::vector<TrackObject*> made{a.get()};
    TrackObjectManager::pairTransport(b.get(), made);
    ASSERT_EQ(a->mPartner, b.get());
    ASSERT_EQ(b->mPartner, a.get());
    // Outside the area (beyond its half width of 2.0): no hit.
    drive(*a, 2, 3.5, 5.0, false);
    // Inside: sent to (side -2.0, forward 4.5) of section 8.
    drive(*a, 2, 2.0, 6.0, true);
    const LaneOnTrack& lane = race->kart(0).getTrackPosition()->mLane;
    EXPECT_EQ(lane.mSection, ring.section(8));
    EXPECT_EQ(lane.mForwardDistance, 18432);
    EXPECT_EQ(lane.mSideDistance, -8192);
}

TEST_F(TransportTest, WithoutAPartnerAKartDrivesThroughUnchanged) {
    const SArray<SResource*> list = entries({area(3, 0, 5.0, 1)});
    auto a = transport(list[0]);
    ASSERT_EQ(a->mPartner, nullptr);
    drive(*a, 3, 0.5, 5.5, true);
    const LaneOnTrack& lane = race->kart(0).getTrackPosition()->mLane;
    EXPECT_EQ(lane.mSection, ring.section(3));
    EXPECT_EQ(lane.mForwardDistance, 22528);
    EXPECT_EQ(lane.mSideDistance, 2048);
}

TEST_F(TransportTest, ThreeOfOneIndexPairAsTheManagerBuildsThem) {
    const SArray<SResource*> list = entries({area(1, 0, 5.0, 4), area(5, 0, 5.0, 4), area(9, 0, 5.0, 4)});
    auto first = transport(list[0]), middle = transport(list[1]), third = transport(list[2]);
    std::vector<TrackObject*> made;
    for (VOR_Transport* t : {first.get(), middle.get(), third.get()}) {
        TrackObjectManager::pairTransport(t, made);
        made.push_back(t);
    }
    EXPECT_EQ(first->mPartner, third.get());
    EXPECT_EQ(middle->mPartner, third.get());
    EXPECT_EQ(third->mPartner, middle.get());
    // A kart driving into the middle one comes out at the third's place.
    drive(*middle, 5, 0, 5.0, true);
    EXPECT_EQ(race->kart(0).getTrackPosition()->mLane.mSection, ring.section(9));
}

}  // namespace
