// Hippo bellies placed from trees built with the tools on the scenario
// kit's ring: the chain and its direction, refused placements, the tuning
// values, the swept start test with scripted karts, and the jump start on
// the scene's message queue and the audio stand-in's log.
#include <filesystem>
#include <string>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "General/ConfigSystem/GameConfig.h"
#include "Platform/AudioMPI.h"
#include "RacingEngine/Car/Behavior/CarStateHippoJump.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/VOR_HippoBelly.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/RacingEngine/Display/RaceDisplayConfig.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/RacingEngine/Track/TrackFixture.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

using objkit::kOne;
using objkit::Placed;

// The entry type every placed entry below carries; load() hands such entries to the race, and
// belly() reads them back as VOR_HippoBelly.
constexpr int kBellyType = 15;

// A chain over the given sections, side distances 0, forward distances 5.0.
std::string chain(const std::vector<int>& sections, const std::string& more = "") {
    // Builds four parallel arrays with one element per section: chain({1, 2}) gives sectionid 1,
    // 2, side distances 0, 0, forward distances 5, 5 and heights 0, 0. The arrays `more` holds,
    // such as worldpos_y, are appended unchanged.
    std::vector<std::string> ids, zeros, fives;
    for (int s : sections) {
        ids.push_back(std::to_string(s));
        zeros.push_back("0");
        fives.push_back("5");
    }
    return objkit::arrayXml("sectionid", "int32", ids) + objkit::arrayXml("sidedistance", "fx32", zeros) +
           objkit::arrayXml("forwarddistance", "fx32", fives) + objkit::arrayXml("height", "fx32", zeros) + more;
}

// ASSERT_TRUE in a void helper returns only from the helper, so a failed configuration is reported
// but the calling test goes on.
void useTuning(const std::vector<racedisplay_test::Property>& properties) {
    ASSERT_TRUE(racedisplay_test::useConfiguration({{"TrackObject", properties}}));
}

// At 4096 raw units to 1.0, these values give 10240, 6144, 16384 and 12288, which the tuning test
// expects of a full configuration.
const std::vector<racedisplay_test::Property> kTuning = {{"HippoBelly_JumpHeight", "float", "2.5"},
                                                         {"HippoBelly_CollideRadius", "float", "1.5"},
                                                         {"HippoBelly_JumpSpeed", "float", "4.0"},
                                                         {"HippoBelly_RotateSpeed", "float", "3.0"}};

class HippoBellyTest : public ::testing::Test {
protected:
    // The title folder is entered before the cue is loaded, and jump.wav is the name jumps()
    // counts. The tuning is installed before any test loads a belly.
    void SetUp() override {
        oldCwd = qzk_test::enterAudioTitle(folder.path());
        ASSERT_TRUE(qzk_test::loadCueTones(audio, folder.path(), {{"fs_jump_02", "jump.wav"}}));
        useTuning(kTuning);
    }
    // The race goes first, so its objects are released while the services still run. The audio
    // stops before the title folder is left.
    void TearDown() override {
        race.reset();
        life.stopAll();
        audio.stopAll();
        qzk_test::leaveAudioTitle(oldCwd);
    }
    // Loads the entries as track 0; the output.
    std::string load(const std::vector<Placed>& entries) {
        // Turns the tool's exit status into success, with 0 counting as success.
        const auto run = [](const std::string& tool, const std::string& args) {
            return qzk_test::runTool(tool, args) == 0;
        };
        bool mounted = false;
        // Tree output and object-loading output are joined, so refusal traces from either step
        // reach the caller.
        std::string out = qzk_test::captureStdout([&] {
            mounted = objkit::mountTree(life, folder.path(), objkit::treeXml(objkit::tracksXml({entries})), run);
        });
        EXPECT_TRUE(mounted);
        // A tree that did not mount is not loaded from; the mount output alone is returned.
        if (!mounted) return out;
        return out + qzk_test::captureStdout([&] { race->loadObjects(0, &textures); });
    }
    // Unchecked cast: index i must hold a loaded hippo belly, so tests assert the object count
    // before calling this.
    VOR_HippoBelly& belly(int i = 0) { return *static_cast<VOR_HippoBelly*>(race->objects().getTrackObject(i)); }
    // Takes side before forward, the order computeGroundPosition uses. Metres are scaled by kOne
    // and truncated to fx32.
    Vector3Fx ground(int section, double side, double forward) {
        Vector3Fx p;
        ring.section(section)->computeGroundPosition(static_cast<fx32>(side * kOne), static_cast<fx32>(forward * kOne),
                                                     p);
        return p;
    }
    // Kart k stepped from `from` to `to` (behaviour positions).
    Car& step(int k, const Vector3Fx& from, const Vector3Fx& to) {
        racekit::TestKart& kart = race->kart(k);
        kart.mBehavior.mPrevPosition = from;
        kart.mBehavior.mPosition = to;
        kart.mPosition = to;
        return kart;
    }
    // Counts every start of jump.wav on the audio log since the test began, so the count covers
    // all earlier hits.
    static int jumps() {
        int n = 0;
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
            n += std::filesystem::path(e.path).filename() == "jump.wav";
        return n;
    }
    // Reports the hit as the collision processor does.
    void react(VOR_HippoBelly& b, Car& car) {
        CollideInfo info;
        info.mCollideObject = &car;
        b.onCollide(info);
    }

    qzk_test::TempFolder folder;
    std::filesystem::path oldCwd;
    qzk_test::Services audio;  // the audio device, deleted before the title is left
    TextureManager textures;
    qzk_test::Services life;  // the tree
    objkit::Ring ring;
    std::unique_ptr<objkit::RingRace> race = std::make_unique<objkit::RingRace>(ring);
};

// Three for a three-point chain here, with countBackward also three, shows the units linked in
// both directions.
int countForward(const HippoBellyUnitAdvanced* u) {
    int n = 0;
    for (; u != nullptr; u = u->mNextUnit) ++n;
    return n;
}
int countBackward(const HippoBellyUnitAdvanced* u) {
    int n = 0;
    for (; u != nullptr; u = u->mPrevUnit) ++n;
    return n;
}

TEST_F(HippoBellyTest, TheChainLiesOnTheRoadAndRunsBothWays) {
    trk::RaceDirection direction(false);
    load({{kBellyType, -1, 0, 0, chain({1, 2, 3})}});
    ASSERT_EQ(race->objects().getTrackObjectNum(), 1);
    VOR_HippoBelly& b = belly();
    EXPECT_EQ(b.getClass(), ECO_HippoBelly);
    EXPECT_EQ(countForward(b.mFirstUnit), 3);
    EXPECT_EQ(countBackward(b.mLastUnit), 3);
    const HippoBellyUnitAdvanced* u = b.mFirstUnit;
    for (int i = 0; i < 3; ++i, u = u->mNextUnit) {
        EXPECT_EQ(u->mSectionIndex, i + 1);
        // Each hop point lies on the road at side 0 and forward 5.0 of its own section, because
        // chain() gives height 0.
        EXPECT_EQ(u->mHopPoint, ground(i + 1, 0, 5)) << i;
    }
    // In a forward race the valid walk follows mNextUnit from the first unit, and the object takes
    // the first point's section.
    EXPECT_EQ(b.GetValidFirstUnit(), b.mFirstUnit);
    EXPECT_EQ(b.GetValidFirstUnit()->GetValidNextUnit(), b.mFirstUnit->mNextUnit);
    EXPECT_EQ(b.mTrackSectionIndex, 1);
}

TEST_F(HippoBellyTest, BackwardsRacesStartAtTheLastPointInItsSection) {
    trk::RaceDirection direction(true);
    load({{kBellyType, -1, 0, 0, chain({1, 2, 3})}});
    ASSERT_EQ(race->objects().getTrackObjectNum(), 1);
    VOR_HippoBelly& b = belly();
    // Reversed, the walk starts at the last unit, and the object takes that unit's section, 3.
    EXPECT_EQ(b.GetValidFirstUnit(), b.mLastUnit);
    EXPECT_EQ(b.mTrackSectionIndex, 3);
    std::vector<int> walk;
    for (const HippoBellyUnitAdvanced* u = b.GetValidFirstUnit(); u != nullptr; u = u->GetValidNextUnit())
        walk.push_back(u->mSectionIndex);
    EXPECT_EQ(walk, (std::vector<int>{3, 2, 1}));
    // The start test uses the last point.
    Car& car = step(0, ground(3, 0, 4), ground(3, 0, 5));
    EXPECT_TRUE(bool(b.collide(&car).mHit));
    Car& atFirst = step(0, ground(1, 0, 4), ground(1, 0, 5));
    EXPECT_FALSE(bool(b.collide(&atFirst).mHit));
}

TEST_F(HippoBellyTest, WorldposYGivesExactHeights) {
    trk::RaceDirection direction(false);
    // worldpos_y replaces the ground height: 3.25 gives 13312 raw (3 x 4096 + 1024) and -1.5 gives
    // -6144. The x coordinate stays on the road.
    load({{kBellyType, -1, 0, 0, chain({1, 2}, objkit::arrayXml("worldpos_y", "fx32", {"3.25", "-1.5"}))}});
    ASSERT_EQ(race->objects().getTrackObjectNum(), 1);
    EXPECT_EQ(belly().mFirstUnit->mHopPoint.y, 3 * kOne + kOne / 4);
    EXPECT_EQ(belly().mLastUnit->mHopPoint.y, -(kOne + kOne / 2));
    EXPECT_EQ(belly().mFirstUnit->mHopPoint.x, ground(1, 0, 5).x);
}

TEST_F(HippoBellyTest, BadChainsAreRefusedWithATrace) {
    trk::RaceDirection direction(false);
    const std::string ids2 = objkit::arrayXml("sectionid", "int32", {"1", "2"});
    const std::string two = objkit::countingFx32Array("sidedistance", 2);
    const std::string one = objkit::countingFx32Array("forwarddistance", 1);
    // Each case lacks something a chain needs: a second point, the arrays themselves, enough
    // forward, height or worldpos_y values, or a section on the ring.
    const struct {
        const char* what;
        std::string entry;
    } cases[] = {
        {"one point", chain({1})},
        {"no arrays", ""},
        {"short forward", ids2 + two + one + objkit::countingFx32Array("height", 2)},
        {"short height",
         ids2 + two + objkit::countingFx32Array("forwarddistance", 2) + objkit::countingFx32Array("height", 1)},
        {"short worldpos_y", chain({1, 2}, objkit::countingFx32Array("worldpos_y", 1))},
        {"section outside", chain({1, 40})},
        {"negative section", chain({-1, 2})},
    };
    for (const auto& c : cases) {
        // Every case reuses the same race, and each must leave no object and print a refusal.
        const std::string out = load({{kBellyType, -1, 0, 0, c.entry}});
        EXPECT_EQ(race->objects().getTrackObjectNum(), 0) << c.what;
        EXPECT_NE(out.find("placement refused"), std::string::npos) << c.what << out;
    }
}

TEST_F(HippoBellyTest, TuningValuesRoundAndAMissingKeyRepeatsThePreviousValue) {
    HippoBellyResources all;
    all.init(nullptr);
    // From kTuning, installed in SetUp: for example 2.5 x 4096 = 10240.
    EXPECT_EQ(all.mJumpHeight, 10240);
    EXPECT_EQ(all.mCollideRadius, 6144);
    EXPECT_EQ(all.mJumpSpeed, 16384);
    EXPECT_EQ(all.mRotateSpeed, 12288);
    // 0.0001 x 4096 = 0.41 rounds to 0; -0.0002 x 4096 = -0.82 to -1.
    useTuning({{"HippoBelly_CollideRadius", "float", "0.0001"}, {"HippoBelly_RotateSpeed", "float", "-0.0002"}});
    // JumpHeight has no earlier value and reads 0. JumpSpeed, also missing, repeats the unrounded
    // 0.0001 read just before it and so rounds to 0 as well.
    HippoBellyResources some;
    some.init(nullptr);
    EXPECT_EQ(some.mJumpHeight, 0);
    EXPECT_EQ(some.mCollideRadius, 0);
    EXPECT_EQ(some.mJumpSpeed, 0);  // repeats the radius' value before rounding: 0.0001 -> 0
    EXPECT_EQ(some.mRotateSpeed, -1);
    useTuning({{"HippoBelly_JumpHeight", "float", "1.75"}});
    // Only JumpHeight is set: 1.75 x 4096 = 7168, and each later missing key repeats it.
    HippoBellyResources first;
    first.init(nullptr);
    EXPECT_EQ(first.mJumpHeight, 7168);
    EXPECT_EQ(first.mCollideRadius, 7168);
    EXPECT_EQ(first.mJumpSpeed, 7168);
    EXPECT_EQ(first.mRotateSpeed, 7168);
    // The configuration's current path comes back.
    GetGlobalConfig()->setCurrentPath("Module.Car");
    first.init(nullptr);
    EXPECT_EQ(GetGlobalConfig()->getCurrentPath(), "Module.Car");
}

TEST_F(HippoBellyTest, TheStartTestSweepsTheKartsStepAgainstTheRadius) {
    trk::RaceDirection direction(false);
    load({{kBellyType, -1, 0, 0, chain({2, 3})}});
    ASSERT_EQ(race->objects().getTrackObjectNum(), 1);
    VOR_HippoBelly& b = belly();
    EXPECT_EQ(b.mResource->mCollideRadius, 6144);
    // The point is at (0, 5.0) of section 2; the radius 1.5 (the kart's
    // own not added). Steps as (side, forward) pairs of section 2.
    const struct {
        const char* what;
        double fromSide, fromForward, toSide, toForward;
        bool hit;
    } cases[] = {
        {"standing on it", 0, 5, 0, 5, true},
        {"crossing between frames", 0, 2, 0, 8, true},
        {"passing 1.4 beside", 1.4, 2, 1.4, 8, true},
        {"passing 1.6 beside", 1.6, 2, 1.6, 8, false},
        {"ending 1.4 before", 0, 1, 0, 3.6, true},
        {"ending 1.6 before", 0, 1, 0, 3.4, false},
        {"starting 1.4 after, moving on", 0, 6.4, 0, 9, true},
        {"starting 1.6 after, moving on", 0, 6.6, 0, 9, false},
    };
    for (const auto& c : cases) {
        Car& car = step(0, ground(2, c.fromSide, c.fromForward), ground(2, c.toSide, c.toForward));
        const CollideResult r = b.collide(&car);
        EXPECT_EQ(bool(r.mHit), c.hit) << c.what;
        if (!c.hit) continue;
        EXPECT_EQ(r.mReceiver, &b) << c.what;
        EXPECT_EQ(r.mOther, &car) << c.what;
        // A start hit carries no payload.
        EXPECT_EQ(r.mData, nullptr) << c.what;
        EXPECT_EQ(r.mDataSize, 0) << c.what;
    }
    // Only karts; and a kart already hopping passes.
    EXPECT_FALSE(bool(b.collide(&b).mHit));
    Car& hopping = step(0, ground(2, 0, 2), ground(2, 0, 8));
    // A kart already in a hippo jump is ignored by collide, and onCollide posts nothing for it and
    // plays no sound. The flag is cleared afterwards.
    hopping.mBehavior.mStatus |= VORCarBehavior::CBS_HIPPOJUMP;
    EXPECT_FALSE(bool(b.collide(&hopping).mHit));
    react(b, hopping);
    EXPECT_EQ(race->mScene.getQueuedMessageCount(), 0);
    EXPECT_EQ(jumps(), 0);
    hopping.mBehavior.mStatus &= ~VORCarBehavior::CBS_HIPPOJUMP;
}

TEST_F(HippoBellyTest, TwoBelliesInOneFramePostTwoMessagesAndTheSecondSenderWins) {
    trk::RaceDirection direction(false);
    // Both chains have a point at forward 5.0 of section 2, so one step through it hits both
    // bellies.
    load({{kBellyType, -1, 0, 0, chain({2, 3})}, {kBellyType, -1, 0, 0, chain({2, 4})}});
    ASSERT_EQ(race->objects().getTrackObjectNum(), 2);
    Car& car = step(0, ground(2, 0, 2), ground(2, 0, 8));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(bool(belly(i).collide(&car).mHit));
        react(belly(i), car);
    }
    EXPECT_EQ(race->mScene.getQueuedMessageCount(), 2);
    // One jump sound per start, at the kart.
    EXPECT_EQ(jumps(), 2);
    // The two messages are handled in posting order, so the jump state keeps a reference to
    // belly(1), whose message came last.
    race->mScene.TickMessage();
    EXPECT_EQ(race->mScene.getQueuedMessageCount(), 0);
    EXPECT_EQ(car.mBehavior.mPendingState, VORCarBehavior::BS_HIPPOJUMP);
    auto* hippo = static_cast<CarStateHippoJump*>(car.mBehavior.mStates[VORCarBehavior::BS_HIPPOJUMP]);
    EXPECT_EQ(hippo->mHippoBellyRef, &belly(1));
}

TEST_F(HippoBellyTest, AfterTheRaceTheMessageIsPostedWithoutSound) {
    trk::RaceDirection direction(false);
    load({{kBellyType, -1, 0, 0, chain({2, 3})}});
    // After the finish the jump message is still posted, but no cue plays.
    race->mRace.mRaceOver = True;
    Car& car = step(0, ground(2, 0, 4), ground(2, 0, 5));
    ASSERT_TRUE(bool(belly().collide(&car).mHit));
    react(belly(), car);
    EXPECT_EQ(race->mScene.getQueuedMessageCount(), 1);
    EXPECT_EQ(jumps(), 0);
}

}  // namespace
