// Six karts race three laps on generated rings through the multi-player
// race: the player's kart by a mask script (written by the lane driver in
// the first run, played in the second) and five computer karts on paths 1
// to 4 with a fork and hop markers. Everyone finishes, the player's kart
// drives on by autopilot, and the two runs end bit-identical. On a ring
// whose karts have no way points the computer karts drive round along their
// lanes, and an open chain runs without hang.
#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "Platform/Control/Events.h"
#include "Platform/Control/Reset.h"
#include "Platform/Host/InputScript.h"
#include "RacingEngine/Car/Controller/CpuCarController.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Car/Parts/AIConfigure.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/RaceMode/MultiPlayerRace.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "tests/RacingEngine/Car/KartFixture.h"
#include "tests/RacingEngine/Car/LaneDriver.h"
#include "tests/RacingEngine/Car/PadListener.h"
#include "tests/Support/Services.h"

namespace kartfix {
namespace {

constexpr fx32 kRaceFrame = 4096 / 60;
constexpr int kRaceFrames = 60 * 240;

// The catch-up of the sample title's "ai" node.
const char* const kRaceTuning =
    "<fx32 name=\"shortcutpercent\">0.3</fx32>"
    "<array name=\"expecteddistance\" type=\"fx32\"><item>20</item><item>30</item><item>40</item><item>10</item>"
    "<item>15</item><item>20</item><item>0</item><item>0</item><item>0</item><item>-10</item><item>-15</item>"
    "<item>-20</item><item>-20</item><item>-30</item><item>-40</item></array>"
    "<array name=\"timetoslowdown\" type=\"fx32\"><item>3</item><item>3</item><item>4</item><item>4</item>"
    "<item>5</item></array>"
    "<array name=\"boostthreshold\" type=\"fx32\"><item>15</item><item>15</item><item>20</item><item>20</item>"
    "<item>25</item></array>"
    "<array name=\"speedcoefficientahead\" type=\"fx32\"><item>0.85</item><item>0.88</item><item>0.9</item>"
    "<item>0.92</item><item>0.95</item></array>"
    "<resource name=\"aicurve\"><fx32 name=\"noboosttime\">10</fx32></resource>";

// FNV-1a over raw bytes.
struct Hash {
    uint64_t value = 1469598103934665603ull;
    template <class T>
    void add(const T& v) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof v; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
};

struct Outcome {
    int frames = 0;
    int finishedKarts = 0;
    int minCpuLaps = 99;
    bool playerFinished = false;
    int playerController = 0;
    fx32 autopilotDistance = 0;
    uint64_t hash = 0;
    std::string laps;  // kart:laps@side of every kart, for messages
};

class SixKartRaceTest : public KartTest {
protected:
    void SetUp() override {
        KartTest::SetUp();
        Platform::Control::resetAll();
        ASSERT_EQ(events.RegisterEventListener(&listener), 0u);
    }
    void TearDown() override {
        events.UnregisterEventListener(&listener);
        Platform::Control::resetAll();
        InputManager::instance()->getGamePad().setKeyValue(0);
        InputManager::instance()->update();
        KartTest::TearDown();
    }
    bool loadSixKarts() {
        // The drivers' state table as the race loads it (whatever earlier
        // tests did), so that the figures react alike in every run.
        CarDriver::preLoad();
        aiExtra = kRaceTuning;
        const int ids[5] = {FullCar, FullCar, FullCar, FullCar, FullCar};
        if (!loadRaceTree(ids)) return false;
        return true;
    }
    static trackgen::Options raceRing() {
        trackgen::Options o;  // 8 sections round a circle of radius 40.0, walled
        o.borders = true;
        o.leftSurface = o.rightSurface = 0;
        o.aiPaths = true;
        o.fork = 3;
        o.hops = {{6, 7}, {1, 6}};  // markers that do not hop
        return o;
    }

    // One race of frames (a whole race when frames is 0): an empty script
    // is written by the lane driver, else played. withoutWayPoints gives
    // the computer karts cursors without way points.
    Outcome runRace(const trackgen::Options& options, std::string& script, int frames = 0,
                    bool withoutWayPoints = false,
                    const std::function<void(const MultiPlayerRace&)>& everyFrame = nullptr) {
        ScriptedPad pad(script);
        // Each race starts afresh: the device's events and the pad without
        // buttons, the wrong-way time of the karts' shared clock at 0, the
        // generator at one seed.
        events.UnregisterEventListener(&listener);
        Platform::Control::resetAll();
        EXPECT_EQ(events.RegisterEventListener(&listener), 0u);
        InputManager::instance()->getGamePad().setKeyValue(0);
        InputManager::instance()->update();
        VORCarBehavior::turnAroundTime = 0;
        AIConfigure::release();
        // What the race makes (its track, the collision processor, the
        // computer karts' tuning) goes at its end, as a race's end does.
        qzk_test::Services thisRace;
        thisRace.atEnd([this] { track.reset(); });
        thisRace.collisionProcessor();
        thisRace.aiConfigure();
        Random::sSeed(20261213);
        Outcome out;
        loadTrack(options);
        RaceSettings& s = GameLogicData::sm_instance->getRaceSettings();
        s.mLapNum = 3;
        s.mCpuCarNum = 5;
        {
            MultiPlayerRace mrace;
            scene.mRace = &mrace;
            EXPECT_TRUE(mrace.init(&scene, nullptr));
            qzk_test::captureStdout([&] { mrace.loadCars(CarDriverInfo::DriverType(0), nullptr); });
            // Loading the karts reads their common values from the tree,
            // which has none of these (set before, they were overwritten):
            // the sample title's fall of a boosted kart's cap, without which
            // a boost lasts the whole race, and a halved speed after a
            // kart-to-kart hit.
            VORCarBehavior::sCommonParam.mMaxSpeedDeceleration = 40 * 4096;
            VORCarBehavior::sCommonParam.mCollisionRestrictSpeedScale = 2048;
            EXPECT_EQ(mrace.getCarNum(), 6);
            if (withoutWayPoints)
                for (Car* k : mrace.mCars)
                    if (auto* cpu = dynamic_cast<CpuCarController*>(k->getController())) {
                        cpu->mAIPath = AIPathInfo();
                        cpu->mAIPath.init(0, nullptr, 2);
                    }
            Car& player = *mrace.getCar(0);
            mrace.NotifyRaceReadyStageBegin();
            mrace.NotifyRaceReadyStageEnd();
            mrace.NotifyRaceGoStageBegin();
            const int limit = frames > 0 ? frames : kRaceFrames;
            int f = 0;
            int afterAll = 0;
            fx32 finishDistance = 0;
            for (; f < limit; ++f) {
                if (!mrace.isRaceOver()) pad.press(f, player);
                Platform::Events::dispatch();
                InputManager::instance()->update();
                const bool wasOver = static_cast<bool>(mrace.isRaceOver());
                qzk_test::captureStdout([&] {
                    if (wasOver) mrace.UpdateRaceFinishStage(kRaceFrame);
                    else mrace.UpdateRaceGoStage(kRaceFrame);
                });
                if (everyFrame) everyFrame(mrace);
                if (!wasOver && static_cast<bool>(mrace.isRaceOver())) {
                    mrace.notifyRaceFinished();
                    out.playerFinished = true;
                    finishDistance = player.getTrackPosition()->mLane.computeRealDriveDistance();
                }
                // Two seconds more once everyone is through: the autopilot drives on.
                if (frames == 0 && static_cast<bool>(mrace.isRaceOver()) && allFinished(mrace) && ++afterAll > 120)
                    break;
            }
            out.frames = f;
            for (Car* k : mrace.mCars) {
                const int laps = k->getTrackPosition()->mLane.mLapCount;
                out.laps += " " + std::to_string(k->mCarIndex) + ":" + std::to_string(laps) + "@" +
                            std::to_string(k->getTrackPosition()->mLane.mSideDistance / 4096.0);
                if (laps >= 3) ++out.finishedKarts;
                if (k->mType == Car::TYPE_CPU && laps < out.minCpuLaps) out.minCpuLaps = laps;
            }
            out.playerController = player.getController() != nullptr ? player.getController()->getControllerType() : 0;
            if (out.playerFinished)
                out.autopilotDistance = player.getTrackPosition()->mLane.computeRealDriveDistance() - finishDistance;
            out.hash = finalHash(mrace);
            mrace.release();
            scene.mRace = &race;
        }
        return out;
    }
    static bool allFinished(const MultiPlayerRace& r) {
        for (Car* k : r.mCars)
            if (k->getTrackPosition()->mLane.mLapCount < 3) return false;
        return true;
    }
    static uint64_t finalHash(const MultiPlayerRace& r) {
        Hash h;
        for (int i = 0; i < r.getCarNum(); ++i) {
            const Car* k = r.getCar(i);
            const LaneOnTrack& lane = k->getTrackPosition()->mLane;
            h.add(k->mBehavior.getPosition());
            h.add(k->mBehavior.mCarDir);
            h.add(k->mBehavior.mSpeed);
            h.add(lane.mLapDistance);
            h.add(lane.mLapCount);
            h.add(k->mRank);
            h.add(k->mLapTime);
        }
        return h.value;
    }

    kartpad::PadListener listener;
    Ossivant::Vesk::CEventMPI events;
};

TEST_F(SixKartRaceTest, EveryoneFinishesThreeLapsAndTwoRunsEndBitIdentical) {
    ASSERT_TRUE(loadSixKarts());
    std::string script;
    const Outcome first = runRace(raceRing(), script);
    ASSERT_FALSE(script.empty());
    EXPECT_TRUE(first.playerFinished) << first.frames << " frames";
    EXPECT_EQ(first.finishedKarts, 6) << first.laps << " after " << first.frames << " frames";
    EXPECT_EQ(first.playerController, CarController::CONTROLLER_ENDRACE);
    EXPECT_GT(first.autopilotDistance, 0);
    std::string replay = script;
    const Outcome second = runRace(raceRing(), replay);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.hash, first.hash);
}

TEST_F(SixKartRaceTest, KartsWithoutWayPointsAndAnOpenChainRunClean) {
    ASSERT_TRUE(loadSixKarts());
    std::string script;
    trackgen::Options plain = raceRing();
    plain.fork = -1;
    const Outcome ring = runRace(plain, script, 60 * 30, true);
    EXPECT_EQ(ring.frames, 60 * 30);
    EXPECT_GT(ring.minCpuLaps, 0) << "every computer kart drove a lap in 30 s:" << ring.laps;
    trackgen::Options chain = trk::straight(30);
    chain.borders = true;
    chain.aiPaths = true;
    script.clear();
    const Outcome open = runRace(chain, script, 60 * 15);
    EXPECT_EQ(open.frames, 60 * 15);
    EXPECT_EQ(open.minCpuLaps, 0) << open.laps;
}

// Races on what the track format allows: a ring whose cross-sections have
// no segment on the left (the road is the right half, walled at the centre
// line), and the race ring with a sub-space table with empty entries
// between the runs of sections. Everyone finishes; on the half road no kart
// crosses the centre line by more than its capsule's width, and on the
// other track every kart is filed, frame after frame, in the sub-space its
// section names, never in an empty entry.
TEST_F(SixKartRaceTest, RacesOnASideOfNoSegmentsAndOnEmptySubSpaceEntries) {
    ASSERT_TRUE(loadSixKarts());
    trackgen::Options halfRoad = raceRing();
    halfRoad.leftSegments = 0;
    halfRoad.halfWidth = 10;
    halfRoad.fork = -1;
    fx32 leftmost = INT32_MAX;
    std::string script;
    const Outcome half = runRace(halfRoad, script, 0, false, [&](const MultiPlayerRace& r) {
        for (const Car* k : r.mCars) leftmost = std::min(leftmost, k->getTrackPosition()->mLane.mSideDistance);
    });
    EXPECT_TRUE(half.playerFinished) << half.frames << " frames";
    EXPECT_EQ(half.finishedKarts, 6) << half.laps << " after " << half.frames << " frames";
    // The wall at the centre line holds the karts: a kart's centre comes no
    // farther past it than its capsule's width (the wall stops the capsule
    // of radius 0.5 after the frame's move).
    EXPECT_GE(leftmost, -4096) << leftmost / 4096.0;

    trackgen::Options gaps = raceRing();
    gaps.perSubSpace = 2;
    gaps.emptySubSpaces = {0, 3, 6};
    int misfiled = 0, filed = 0;
    script.clear();
    const Outcome spaced = runRace(gaps, script, 0, false, [&](const MultiPlayerRace& r) {
        for (const Car* k : r.mCars) {
            const TrackSection* section = k->getTrackPosition()->mLane.mSection;
            const int at = k->mSubSpaceIndex;
            const bool empty = at < 0 || gTrackInfo->getSubSpaceTable()[at] == nullptr;
            if (empty || section == nullptr || at != section->mSubSpaceIndex) ++misfiled;
            else ++filed;
        }
    });
    EXPECT_TRUE(spaced.playerFinished) << spaced.frames << " frames";
    EXPECT_EQ(spaced.finishedKarts, 6) << spaced.laps << " after " << spaced.frames << " frames";
    EXPECT_EQ(misfiled, 0) << filed << " filed";
    EXPECT_GT(filed, 6 * 60 * 30) << "a race of 30 s at least";
}

}  // namespace
}  // namespace kartfix
