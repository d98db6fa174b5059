// Crocodiles and sharks on the scenario kit's ring with obstacle paths:
// the crocodile's walk and half turns, its arrival at ordinary points, the
// height rule and the snap; the shark's wait, surfacing, swimming, turning
// and diving, its unmarked points and its hit in any state; the throw's
// direction for both kart directions; the start sub-space; placement and
// figures read through the factory from an archive built with the tools
// (the figure writer's files).
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "RacingEngine/Car/Parts/VORCarAction.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/TrackObject/Path/PathAnimal.h"
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_AIPathCrocodiles.h"
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_Shark.h"
#include "RacingEngine/System/SR_AllocAndFree.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/Layout/ObstaclePathInfo.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "tests/RacingEngine/Display/RaceArchive.h"
#include "tests/RacingEngine/Model/FigureFixture.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

using objkit::kOne;
using objkit::Placed;

constexpr fx32 kStep = kOne / 64;  // 1/64 s: 180 degrees a second turn exactly 2.8125 degrees a step

// Paths: 1 walks between two half-turn points of section 3; 2 has
// ordinary points in section 5; 3 is a shark's round in section 7 (a half
// turn far out, the dive point at its start); 4 a shark's path in section
// 9 whose second point is unmarked; 5 leads from section 1 into section 2
// (another sub-space).
std::vector<trackgen::ObstaclePoint> paths() {
    // Each entry reads path id, section, side offset, forward offset and a mark, matching the
    // at(section, side, forward) positions the tests compare against. Going by the comment above,
    // 180 marks a half turn, 360 the shark's dive point and 0 an ordinary point. Index 8 in this
    // list is path 4's second point, which the unmarked-point test looks up.
    return {{1, 3, 0, 2, 180}, {1, 3, 0, 8, 180},                   //
            {2, 5, 0, 1, 0},   {2, 5, 0, 5, 0},   {2, 5, 3, 8, 0},  //
            {3, 7, 0, 1, 360}, {3, 7, 0, 9, 180},                   //
            {4, 9, 0, 1, 0},   {4, 9, 0, 6, 0},                     //
            {5, 1, 0, 5, 0},   {5, 2, 0, 6, 0}};
}

// The figure of both animals: a body and a jaw; every action animates the
// jaw. Frames at 15 a second: "snap" and "rise" last 0.2 s.
const char* const kFigure = R"(
bone body - rest t 0 0 0
bone jaw body rest t 0 0.2 0.5
action snap 4
key jaw 0 t 0 0.2 0.5
key jaw 1 rx 20 t 0 0.2 0.5
key jaw 2 rx 40 t 0 0.2 0.5
key jaw 3 t 0 0.2 0.5
action walk 3
key jaw 0 t 0 0.2 0.5
key jaw 1 rx 10 t 0 0.2 0.5
key jaw 2 t 0 0.2 0.5
action rise 4
key jaw 0 t 0 0.2 0.5
key jaw 1 t 0 0.3 0.5
key jaw 2 t 0 0.4 0.5
key jaw 3 t 0 0.5 0.5
action wait 2
key jaw 0 t 0 0.2 0.5
key jaw 1 rx 5 t 0 0.2 0.5
submodel body.mesh
)";

// Fixed point with 4096 as 1.0. For example, 3072 reads as 0.75 and 40960 as 10.0.
double toDouble(fx32 v) { return v / 4096.0; }
// Distance in the x-z plane only, so height differences between kart, animal and road do not
// count.
double flatDistance(const Vector3Fx& a, const Vector3Fx& b) {
    return std::hypot(toDouble(a.x) - toDouble(b.x), toDouble(a.z) - toDouble(b.z));
}

// Writes the figure files and packs them into an archive together with the object configuration
// and four placements. The archive is opened before a race starts on a ring of 12 sections; the
// animals built by hand read the same configuration through readResources.
class PathAnimalTest : public ::testing::Test {
protected:
    void SetUp() override {
        banks.gameLogicData();
        // The four listed action names are the ones written out as action files, one file for each
        // action in kFigure.
        figure = figfix::makeFigure(folder.path() / "fig", kFigure, {{"body.mesh", figfix::quadMesh(0, 0, 8, 8, 0, 0)}},
                                    {"snap", "walk", "rise", "wait"});
        archive = std::make_unique<racefix::RaceArchive>(folder.path() / "archive");
        // The numbers addBytes returns are the file ids that the configuration XML below refers
        // to.
        const int skeleton = archive->addBytes("animal.ske", figure.skeleton);
        const int model = archive->addBytes("animal.mdl", figure.model);
        const int snap = archive->addBytes("snap.act", figure.actions["snap"]);
        const int walk = archive->addBytes("walk.act", figure.actions["walk"]);
        const int rise = archive->addBytes("rise.act", figure.actions["rise"]);
        const int wait = archive->addBytes("wait.act", figure.actions["wait"]);
        // Builds an animation block: the skeleton and model file ids, then two parallel arrays.
        // For example, ani({{1, snap}, {2, walk}}) makes action id 1 play the snap file and action
        // id 2 the walk file, which is why a walking crocodile reports action 2 and a snapping one
        // action 1.
        const auto ani = [&](std::vector<std::pair<int, int>> kit) {
            std::string files, ids;
            for (auto [id, file] : kit) {
                files += "<item>" + std::to_string(file) + "</item>";
                ids += "<item>" + std::to_string(id) + "</item>";
            }
            return "<fileid name=\"skeleton\">" + std::to_string(skeleton) + "</fileid><fileid name=\"playermodel\">" +
                   std::to_string(model) + "</fileid><array name=\"animation\" type=\"fileid\">" + files +
                   "</array><array name=\"animation_table\" type=\"int32\">" + ids + "</array>";
        };
        // Values are written as decimals and read as fx32. TheConfigurationsAreReadAsWritten
        // checks the rounding, for example backlength 0.75 becomes 3072 and the shark's radius
        // 1.25 becomes 5120.
        const std::string config =
            "<resource name=\"aipathcrocodiles\"><fx32 name=\"turningspeed\">180</fx32><fx32 name=\"speed\">4</fx32>"
            "<fx32 name=\"frontlength\">1.0</fx32><fx32 name=\"backlength\">0.75</fx32><fx32 "
            "name=\"radius\">1.5</fx32></resource>"
            "<resource name=\"aipathcrocodilesani\">" +
            ani({{1, snap}, {2, walk}}) +
            "</resource>"
            "<resource name=\"shark\"><fx32 name=\"rotatespeed\">30</fx32><fx32 name=\"turningspeed\">90</fx32>"
            "<fx32 name=\"speed\">5</fx32><fx32 name=\"idletime\">0.5</fx32><fx32 name=\"frontlength\">2.0</fx32>"
            "<fx32 name=\"backlength\">1.5</fx32><fx32 name=\"radius\">1.25</fx32><fx32 "
            "name=\"idledistopoint\">2</fx32><fx32 name=\"idletransspeed\">3</fx32></resource>"
            "<resource name=\"sharkani\">" +
            ani({{1, walk}, {2, rise}, {3, wait}}) + "</resource>";
        // Two placements lie in sections 12 and 40, beyond a 12-section ring, so the factory must
        // refuse them. The third placement also gives no size.
        const std::vector<Placed> placed = {
            Placed(16, 3, 0, 2, "<int32 name=\"pathid\">1</int32><fx32 name=\"size\">2.5</fx32>"),
            Placed(7, 7, 0, 1, "<int32 name=\"pathid\">3</int32><fx32 name=\"size\">3</fx32>"),
            Placed(16, 12, 0, 2, "<int32 name=\"pathid\">1</int32>"),
            Placed(7, 40, 0, 2, "<int32 name=\"pathid\">3</int32>")};
        archive->setTree(objkit::withObjectConfig(objkit::tracksXml({placed}), config));
        ASSERT_TRUE(archive->open());
        // The figure banks start only after the archive is open.
        banks.figureBanks();
        race = std::make_unique<objkit::RingRace>(ring);
    }
    // Releases the race, the banks and the archive in the reverse order of SetUp.
    void TearDown() override {
        race.reset();
        banks.stopAll();
        archive.reset();
    }
    // The configuration as the factory reads it.
    void readResources() {
        qzk_test::captureStdout([&] {
            crocRes.init(nullptr);
            sharkRes.init(nullptr);
        });
    }
    // An animal placed by hand at (side, forward) of section on path.
    template <class T, class R>
    std::unique_ptr<T> make(R& res, int section, double side, double forward, int path) {
        auto a = std::make_unique<T>(&res);
        a->mTrackSectionIndex = section;
        a->mStartSideDistance = static_cast<fx32>(std::lround(side * kOne));
        a->mStartForwardDistance = static_cast<fx32>(std::lround(forward * kOne));
        a->mPathId = path;
        const SResource* root = SResources::sResource->getRoot();
        const SResource* config = root->getResource(MemberName("tracks"))->getResource(MemberName("trackobjectconfig"));
        // The animation block is chosen by type: sharkani for VOR_Shark, aipathcrocodilesani for
        // anything else.
        EXPECT_TRUE(a->mAnimation.init(
            nullptr, config->getResource(MemberName(std::is_same_v<T, VOR_Shark> ? "sharkani" : "aipathcrocodilesani")),
            True));
        a->reset();
        return a;
    }
    // Uses the same rounding to fixed point as make, so exact comparisons against an animal's
    // placement hold.
    Vector3Fx at(int section, double side, double forward) const {
        Vector3Fx p;
        ring.section(section)->computePosition(static_cast<fx32>(std::lround(side * kOne)),
                                               static_cast<fx32>(std::lround(forward * kOne)), p);
        return p;
    }
    // Kart k with its centre on p (y as given, its track position on the
    // road below), filed in the sub-space of its section.
    racekit::TestKart& kartOn(int k, int section, const Vector3Fx& p) {
        racekit::TestKart& kart = race->kart(k);
        race->placeKart(k, section, 5, 0, 0);
        CarOnTrack* t = kart.getTrackPosition();
        // Located on the road below p (the flat ring's ground height).
        Vector3Fx q(p.x, t->mLane.mGroundPosition.y, p.z);
        t->mLane.calculate2DPositionOnTrack(q, ring.section(section));
        Vector2Fx c;
        t->mLane.compute2dPosition(c);
        t->mCapsule.update(c, Vector2Fx::Y_AXIS);
        kart.mPosition = p;
        kart.mBehavior.mPosition = p;
        return kart;
    }

    qzk_test::TempFolder folder;
    figfix::FigureFiles figure;
    std::unique_ptr<racefix::RaceArchive> archive;
    qzk_test::Services banks;
    // Sections run from 0 to 11, so sections 12 and 40 are out of range.
    objkit::Ring ring{12, paths()};
    std::unique_ptr<objkit::RingRace> race;
    AIPathCrocodilesResources crocRes;
    SharkResources sharkRes;
};

// Speeds in degrees or units per second are stored as multiples of kOne, for example turningspeed
// 180 becomes 180 * kOne.
TEST_F(PathAnimalTest, TheConfigurationsAreReadAsWritten) {
    readResources();
    EXPECT_EQ(crocRes.mTurningSpeed, 180 * kOne);
    EXPECT_EQ(crocRes.mSpeed, 4 * kOne);
    EXPECT_EQ(crocRes.mFrontLength, kOne);
    EXPECT_EQ(crocRes.mBackLength, 3072);
    EXPECT_EQ(crocRes.mRadius, 6144);
    const fx32 shark[9] = {sharkRes.mRotateSpeed, sharkRes.mTurningSpeed, sharkRes.mSpeed,
                           sharkRes.mIdleTime,    sharkRes.mFrontLength,  sharkRes.mBackLength,
                           sharkRes.mRadius,      sharkRes.mIdleDistance, sharkRes.mIdleMoveSpeed};
    const fx32 want[9] = {30 * kOne, 90 * kOne, 5 * kOne, 2048, 2 * kOne, 6144, 5120, 2 * kOne, 3 * kOne};
    // The index is streamed out so a failure names which of the nine shark fields differs.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(shark[i], want[i]) << i;
}

// Placements in sections 12 and 40 are refused with a message, so only two objects remain: the
// crocodile at index 0 and the shark at index 1.
TEST_F(PathAnimalTest, TheFactoryPlacesBothAndRefusesSectionsOutsideTheTrack) {
    std::string out = qzk_test::captureStdout([&] { race->loadObjects(0, nullptr); });
    // Without a texture manager the kinds have no shared resource; the
    // placement and the figures are still read.
    ASSERT_EQ(race->objects().getTrackObjectNum(), 2) << out;
    auto* croc = static_cast<VOR_AIPathCrocodiles*>(race->objects().getTrackObject(0));
    auto* shark = static_cast<VOR_Shark*>(race->objects().getTrackObject(1));
    ASSERT_EQ(croc->getClass(), ECO_AIPathCrocodiles);
    ASSERT_EQ(shark->getClass(), ECO_Shark);
    EXPECT_EQ(croc->mKind, 3);
    EXPECT_EQ(shark->mKind, 0);
    // The crocodile was placed with size 2.5, and 2.5 * 4096 = 10240.
    EXPECT_EQ(croc->mSize, 10240);
    EXPECT_EQ(shark->mSize, 3 * kOne);
    EXPECT_TRUE(croc->mAnimation.isLoaded());
    EXPECT_TRUE(shark->mAnimation.isLoaded());
    // Reset by init: on the start point, the walk playing, the target the
    // path's second point.
    EXPECT_EQ(croc->mPosition, at(3, 0, 2));
    EXPECT_EQ(croc->mAnimation.getAnimInfo().mActionId, 2);
    EXPECT_EQ(croc->mTargetPosition, at(3, 0, 8));
    EXPECT_EQ(croc->getTrackPosition()->mLane.mSection, ring.section(3));
    EXPECT_EQ(shark->mAnimation.getAnimInfo().mActionId, 3);
    EXPECT_EQ(shark->mState, VOR_Shark::Idle);
    EXPECT_EQ(shark->getTrackSectionIndex(), 7);
    EXPECT_NE(out.find("section 12 is outside"), std::string::npos) << out;
    EXPECT_NE(out.find("section 40 is outside"), std::string::npos) << out;
}

// The crocodile walks 6 units from forward 2 to forward 8. At 4 units a second that takes about 96
// steps, followed by 64 steps of turning, so four turns need roughly 640 of the 2000 allowed
// frames.
TEST_F(PathAnimalTest, ACrocodileTurnsAboutOnTheSpotAtBothHalfTurnPointsEveryPass) {
    readResources();
    auto croc = make<VOR_AIPathCrocodiles>(crocRes, 3, 0, 2, 1);
    const Vector3Fx ends[2] = {at(3, 0, 8), at(3, 0, 2)};
    int turns = 0;
    Vector3Fx turnStart, headingBefore;
    for (int frame = 0; frame < 2000 && turns < 4; ++frame) {
        // The states before and after each step are compared to catch both edges: 1 to 0 when it
        // stops, and 0 to 1 when it walks again.
        const int walking = croc->mWalking;
        const Vector3Fx before = croc->mPosition;
        const Vector3Fx heading = croc->mHeading;
        croc->updatePosition(kStep);
        croc->update(kStep);
        if (walking == 1 && croc->mWalking == 0) {
            // It stopped within 0.5 of the end it walked to.
            EXPECT_LT(flatDistance(before, ends[turns % 2]), 0.5) << turns;
            turnStart = before;
            headingBefore = heading;
        }
        // While turning it must stay exactly where it stopped, with no drift in fixed point.
        if (croc->mWalking == 0) {
            EXPECT_EQ(croc->mPosition, turnStart) << "it turns on the spot";
        }
        if (walking == 0 && croc->mWalking == 1) {
            // 64 steps of 2.8125 degrees: exactly a half turn, then the
            // other end as target.
            EXPECT_EQ(croc->mTurnedAngle, PathAnimal::kHalfTurn);
            // The tolerance of 0.01 allows for rounding in the fixed-point heading; the reversal
            // itself must be complete.
            EXPECT_NEAR(toDouble(croc->mHeading.x), -toDouble(headingBefore.x), 0.01) << turns;
            EXPECT_NEAR(toDouble(croc->mHeading.z), -toDouble(headingBefore.z), 0.01) << turns;
            EXPECT_EQ(croc->mHeading.y, 0);
            EXPECT_EQ(croc->mTargetPosition, ends[(turns + 1) % 2]) << turns;
            ++turns;
        }
    }
    EXPECT_EQ(turns, 4);
}

// The crocodile starts at forward 1 and walks 4 units to forward 5, about 64 steps at 4 units a
// second. Its arrival shows as the target switching to the third point.
TEST_F(PathAnimalTest, ACrocodileHeadsForTheNextOrdinaryPointInTheFrameItArrives) {
    readResources();
    auto croc = make<VOR_AIPathCrocodiles>(crocRes, 5, 0, 1, 2);
    const Vector3Fx second = at(5, 0, 5), third = at(5, 3, 8);
    ASSERT_EQ(croc->mTargetPosition, second);
    bool arrived = false;
    for (int frame = 0; frame < 400 && !arrived; ++frame) {
        const Vector3Fx before = croc->mPosition;
        const double d = flatDistance(before, second);
        croc->updatePosition(kStep);
        // The arrival is caught the moment the target changes. d is the distance before that step,
        // so it must already be inside 0.5.
        if (croc->mTargetPosition == third) {
            arrived = true;
            EXPECT_LT(d, 0.5);
            EXPECT_EQ(croc->mWalking, 1);
            // Straight at the third point from where it stood, in double.
            const double dx = toDouble(third.x) - toDouble(before.x), dz = toDouble(third.z) - toDouble(before.z);
            const double len = std::hypot(dx, dz);
            EXPECT_NEAR(toDouble(croc->mHeading.x), dx / len, 2e-3);
            EXPECT_NEAR(toDouble(croc->mHeading.z), dz / len, 2e-3);
            // And it walked on in that frame: 4.0 a second for 1/64 s.
            EXPECT_NEAR(flatDistance(before, croc->mPosition), 4.0 / 64, 2e-3);
        } else {
            // Every step before the switch started at least 0.5 away, which together with the
            // check above puts the arrival radius at 0.5.
            EXPECT_GE(d, 0.5) << frame;
        }
    }
    EXPECT_TRUE(arrived);
}

TEST_F(PathAnimalTest, WithoutAPathAnAnimalStaysAtItsPlacement) {
    readResources();
    // -1 is not a valid path id, and 17 matches none of paths 1 to 5.
    for (int path : {-1, 17}) {
        std::unique_ptr<VOR_AIPathCrocodiles> croc;
        std::unique_ptr<VOR_Shark> shark;
        const std::string out = qzk_test::captureStdout([&] {
            croc = make<VOR_AIPathCrocodiles>(crocRes, 3, 1, 4, path);
            shark = make<VOR_Shark>(sharkRes, 7, 1, 4, path);
        });
        EXPECT_NE(out.find("stays at its placement"), std::string::npos) << out;
        const Vector3Fx crocStart = croc->mPosition, sharkStart = shark->mPosition, heading = croc->mHeading;
        // 200 steps, about 3.1 s, well beyond the shark's 0.5 s wait, so a shark with a path would
        // have moved off.
        for (int frame = 0; frame < 200; ++frame) {
            croc->updatePosition(kStep);
            croc->update(kStep);
            shark->updatePosition(kStep);
            shark->update(kStep);
        }
        EXPECT_EQ(croc->mPosition, crocStart) << path;
        EXPECT_EQ(croc->mHeading, heading) << path;
        EXPECT_EQ(shark->mPosition, sharkStart) << path;
        EXPECT_EQ(shark->mState, VOR_Shark::Idle) << path;
    }
}

TEST_F(PathAnimalTest, AKartHighAboveACrocodileIsNotHitButAboveASharkItIs) {
    readResources();
    auto croc = make<VOR_AIPathCrocodiles>(crocRes, 3, 0, 2, 1);
    auto shark = make<VOR_Shark>(sharkRes, 7, 0, 1, 3);
    struct Case {
        double rise;
        bool crocHit;
    };
    // The crocodile's height limit falls between 1.49 and 1.5 above it. A kart 2.0 below it is not
    // hit either, while the shark hits at every height.
    for (const Case& c :
         {Case{0, true}, Case{1.0, true}, Case{1.49, true}, Case{1.5, false}, Case{2.0, false}, Case{-2.0, false}}) {
        Vector3Fx p = croc->mPosition;
        p.y += static_cast<fx32>(std::lround(c.rise * kOne));
        racekit::TestKart& kart = kartOn(0, 3, p);
        CollideResult r = croc->collide(&kart);
        EXPECT_EQ(bool(r.mHit), c.crocHit) << c.rise;
        if (r.mHit) {
            EXPECT_EQ(r.mReceiver, croc.get());
            EXPECT_EQ(r.mOther, &kart);
            // 12 bytes, the same layout the throw test builds by hand: contact x, contact z and a
            // zero word.
            EXPECT_EQ(r.mDataSize, 12);
        }
        // The collision data is freed for every case, whether it hit or not.
        gMemFree(r.mData);
        Vector3Fx q = shark->mPosition;
        q.y += static_cast<fx32>(std::lround(c.rise * kOne));
        racekit::TestKart& other = kartOn(1, 7, q);
        CollideResult s = shark->collide(&other);
        EXPECT_TRUE(bool(s.mHit)) << c.rise;
        gMemFree(s.mData);
    }
    // Footprints apart: no hit. The kart's capsule reaches 0.5 beyond its
    // centre, the crocodile's circle 1.5.
    racekit::TestKart& far = kartOn(0, 3, at(3, 2.2, 2));
    CollideResult r = croc->collide(&far);
    EXPECT_FALSE(bool(r.mHit));
    racekit::TestKart& near = kartOn(0, 3, at(3, 1.9, 2));
    r = croc->collide(&near);
    EXPECT_TRUE(bool(r.mHit));
    gMemFree(r.mData);
    // Only karts.
    EXPECT_FALSE(bool(croc->collide(shark.get()).mHit));
}

TEST_F(PathAnimalTest, AThrownKartRollsAwayFromTheAnimalsSideWhicheverWayItDrives) {
    readResources();
    auto croc = make<VOR_AIPathCrocodiles>(crocRes, 3, 0, 2, 1);
    auto shark = make<VOR_Shark>(sharkRes, 7, 0, 1, 3);
    struct Case {
        int side;   // +1: the kart touches the animal's +x side
        int drive;  // the kart drives along +z or -z
        int roll;
    };
    // The roll value depends only on whether side and drive share a sign: the same sign gives 5,
    // opposite signs give 7.
    const Case cases[] = {{1, 1, 5}, {1, -1, 7}, {-1, 1, 7}, {-1, -1, 5}};
    for (VOR_AIPathTrackObject* animal :
         {static_cast<VOR_AIPathTrackObject*>(croc.get()), static_cast<VOR_AIPathTrackObject*>(shark.get())}) {
        for (const Case& c : cases) {
            // The animal heads along +z; the nearest point lies 1.0 to its side.
            Vector3Fx& heading = animal == croc.get() ? croc->mHeading : shark->mHeading;
            heading = Vector3Fx(0, 0, kOne);
            racekit::TestKart& kart = race->kart(2);
            // Clears the previous case's result so each case's action, roll and speed are its own.
            kart.mBehavior.mIncomingAction.mAction = 0;
            kart.mBehavior.mRollDir = CRD_NONE;
            kart.mBehavior.mCarDir = Vector3Fx(0, 0, c.drive * kOne);
            kart.mBehavior.mCarUp = Vector3Fx(0, kOne, 0);
            kart.mBehavior.mSpeed = 3 * kOne;
            const Vector3Fx centre = animal->getTrackPosition()->mLane.mGroundPosition;
            // The 12-byte block is laid out as collide reports it: a contact point 1.0 to the
            // animal's x side, its z, then zero.
            auto* block = static_cast<int32_t*>(_gMemAlloc(12));
            block[0] = centre.x + c.side * kOne;
            block[1] = centre.z;
            block[2] = 0;
            CollideInfo info{&kart, block, 12};
            animal->onCollide(info);
            EXPECT_EQ(kart.mBehavior.mRollDir, ECarRollDirection(c.roll)) << c.side << " " << c.drive;
            // The kart is thrown straight out along x on the side it touched, and the speed
            // becomes 10.0 regardless of the 3.0 it drove at.
            EXPECT_EQ(kart.mBehavior.mVelocityDir, Vector3Fx(c.side * kOne, 0, 0)) << c.side << " " << c.drive;
            EXPECT_EQ(kart.mBehavior.mSpeed, 40960);
            EXPECT_NE(kart.mBehavior.mIncomingAction.mAction & VORCarAction::TURN_OVER, 0u);
        }
    }
}

TEST_F(PathAnimalTest, AfterAHitTheCrocodileSnapsThenWalksOn) {
    readResources();
    auto croc = make<VOR_AIPathCrocodiles>(crocRes, 3, 0, 2, 1);
    racekit::TestKart& kart = kartOn(0, 3, croc->mPosition);
    CollideResult r = croc->collide(&kart);
    ASSERT_TRUE(bool(r.mHit));
    // Passes collide's data to onCollide, as the collision processor does between its two phases.
    CollideInfo info{&kart, r.mData, r.mDataSize};
    croc->onCollide(info);
    EXPECT_TRUE(bool(croc->mSnapping));
    EXPECT_EQ(croc->mAnimation.getAnimInfo().mActionId, 1);
    // The snap's three frame steps take 0.2 s: 13 frames of 1/64 s.
    int frames = 0;
    while (croc->mSnapping && frames < 100) {
        croc->updatePosition(kStep);
        croc->update(kStep);
        ++frames;
        EXPECT_EQ(croc->mWalking, 1) << "it keeps walking while it snaps";
    }
    // 0.2 s / (1/64 s) = 12.8, so the snap ends in the 13th step.
    EXPECT_EQ(frames, 13);
    EXPECT_EQ(croc->mAnimation.getAnimInfo().mActionId, 2);
    // After the snap the walk plays again with the loop flag set.
    EXPECT_NE(croc->mAnimation.getAnimInfo().mFlags & anim::AnimInfo::kTypeLoop, 0u);
}

TEST_F(PathAnimalTest, ASharkWaitsSurfacesSwimsTurnsDivesAndStartsOverFacingBack) {
    readResources();
    auto shark = make<VOR_Shark>(sharkRes, 7, 0, 1, 3);
    const Vector3Fx start = shark->mPosition;
    const Vector3Fx side = shark->mHeading;
    // Records each distinct state in the order it occurs, starting with Idle (0).
    std::vector<int> states = {shark->mState};
    const Vector3Fx farPoint = at(7, 0, 9), divePoint = at(7, 0, 1);
    int frame = 0;
    for (; frame < 3000; ++frame) {
        const int before = shark->mState;
        const Vector3Fx was = shark->mPosition;
        shark->updatePosition(kStep);
        shark->update(kStep);
        // Position is compared only when the state is unchanged across the step, because a step
        // that enters or leaves these states may still move the shark.
        if (shark->mState == VOR_Shark::Idle || shark->mState == VOR_Shark::Turning) {
            if (before == shark->mState) EXPECT_EQ(shark->mPosition, was) << "it stands still";
        }
        if (shark->mState != states.back()) states.push_back(shark->mState);
        if (shark->mState == VOR_Shark::Turning && before == VOR_Shark::Swimming)
            EXPECT_LT(toDouble(shark->mPosition.distance(farPoint)), 3.0);
        if (shark->mState == VOR_Shark::Diving && before == VOR_Shark::Swimming) {
            EXPECT_LT(toDouble(shark->mPosition.distance(divePoint)), 3.0);
            // On diving, action 2 is played, which is the rise file in the shark's animation
            // table.
            EXPECT_EQ(shark->mAnimation.getAnimInfo().mActionId, 2);
        }
        // Stops at the seventh state, when the shark is back to waiting.
        if (states.size() == 7) break;
    }
    // The sequence the test name describes: wait, surface, swim, turn, swim again, dive, wait.
    const std::vector<int> want = {0, 3, 2, 1, 2, 4, 0};
    EXPECT_EQ(states, want);
    // Back at the start, facing the other way, waiting with the idle action.
    EXPECT_EQ(shark->mPosition, start);
    EXPECT_EQ(shark->mHeading, -side);
    // The timer already holds one step of waiting from the frame in which it returned to Idle.
    EXPECT_EQ(shark->mIdleTimer, kStep);
    EXPECT_EQ(shark->mAnimation.getAnimInfo().mActionId, 3);
    // The road runs about along the section: the side heading is square
    // to it, flat.
    const Vector3Fx along = ring.section(7)->mDirection;
    // The heading it faces while waiting is square to the section's direction and flat.
    EXPECT_NEAR(toDouble(side.dotProduct(along)), 0.0, 2e-3);
    EXPECT_NEAR(toDouble(side.y), 0.0, 2e-3);
}

TEST_F(PathAnimalTest, ASwimmingSharkNeverPassesAnUnmarkedPoint) {
    readResources();
    // Path 4 runs from forward 1 to forward 6 of section 9. Its second point has no mark, so the
    // shark never moves past it.
    auto shark = make<VOR_Shark>(sharkRes, 9, 0, 1, 4);
    const ObstaclePathPoint* unmarked = ring.mInfo.getObstaclePoints() + 8;
    const Vector3Fx point = at(9, 0, 6);
    double closest = 1e9;
    for (int frame = 0; frame < 1500; ++frame) {
        shark->updatePosition(kStep);
        shark->update(kStep);
        if (shark->mState == VOR_Shark::Swimming) {
            // The target is compared by address with entry 8 of the obstacle points, so it must
            // stay on that very point throughout.
            ASSERT_EQ(shark->mPathInfo->getTargetPoint(), unmarked) << frame;
            closest = std::min(closest, toDouble(shark->mPosition.distance(point)));
        }
    }
    EXPECT_EQ(shark->mState, VOR_Shark::Swimming);
    // It keeps steering at the point: it stays within one step of it.
    EXPECT_LT(toDouble(shark->mPosition.distance(point)), 5.0 / 64 + 1e-3);
    EXPECT_LT(closest, 5.0 / 64);
}

TEST_F(PathAnimalTest, AWaitingSharkFlipsAKartThatDrivesIntoIt) {
    readResources();
    auto shark = make<VOR_Shark>(sharkRes, 7, 0, 1, 3);
    ASSERT_EQ(shark->mState, VOR_Shark::Idle);
    racekit::TestKart& kart = kartOn(0, 7, shark->mPosition);
    // Any speed of 6.0 is replaced by 40960, the same 10.0 the throw test expects.
    kart.mBehavior.mSpeed = 6 * kOne;
    CollisionProcessor* processor = CollisionProcessor::sGetInstance();
    processor->checkCollision();
    processor->processCollisionResult();
    EXPECT_NE(kart.mBehavior.mIncomingAction.mAction & VORCarAction::TURN_OVER, 0u);
    EXPECT_EQ(kart.mBehavior.mSpeed, 40960);
    // Being hit leaves the shark's state unchanged.
    EXPECT_EQ(shark->mState, VOR_Shark::Idle);
}

TEST_F(PathAnimalTest, AnAnimalInAnotherSubSpacesAreaMeetsOnlyKartsOfItsStartSubSpace) {
    readResources();
    // Path 5 starts at forward 5 of section 1 and leads to forward 6 of section 2, which lies in
    // another sub-space.
    auto croc = make<VOR_AIPathCrocodiles>(crocRes, 1, 0, 5, 5);
    ASSERT_EQ(croc->mSubSpaceIndex, 0);
    // Walk it well into section 2 (sub-space 1).
    for (int frame = 0; frame < 150; ++frame) croc->updatePosition(kStep);
    Vector3Fx p = croc->mPosition;
    TrackShape::ESide side = TrackShape::ES_Left;
    fx32 f = 0, s = 0;
    LaneOnTrack::get2DPositionOnTrack(p, ring.section(2), f, s, side);
    ASSERT_GT(f, kOne) << "the crocodile stands in section 2";
    // Both the sub-space and the section index keep their start values even after the crocodile
    // crosses into section 2.
    EXPECT_EQ(croc->mSubSpaceIndex, 0);
    EXPECT_EQ(croc->getTrackSectionIndex(), 1);
    CollisionProcessor* processor = CollisionProcessor::sGetInstance();
    racekit::TestKart& kart = kartOn(0, 2, croc->mPosition);
    // kartOn files the kart by its own section, so the kart sits in sub-space 1 and is not met.
    ASSERT_EQ(kart.mSubSpaceIndex, 1);
    processor->checkCollision();
    processor->processCollisionResult();
    EXPECT_EQ(kart.mBehavior.mIncomingAction.mAction & VORCarAction::TURN_OVER, 0u);
    // The same kart filed in the crocodile's start sub-space is met.
    processor->deleteObject(&kart);
    processor->addObject(0, &kart);
    processor->checkCollision();
    processor->processCollisionResult();
    EXPECT_NE(kart.mBehavior.mIncomingAction.mAction & VORCarAction::TURN_OVER, 0u);
}

}  // namespace
