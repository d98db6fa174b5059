// Laps of a kart on the audio stand-in's log: lap times from the race clock,
// the player's lap notice to the scene, the announcer's lap and finish calls
// under a seeded rand, silent tracks,
// the lead call after 5.0 s in first place, the wipe-out, road-out and
// obstacle sounds, and the end of the race that hands the player's kart to
// the autopilot.
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "KartFixture.h"
#include "Platform/AudioMPI.h"
#include "RacingEngine/Car/CarController.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/Support/Services.h"

namespace {

using kartfix::KartTest;

constexpr fx32 kSec = 4096;
constexpr fx32 kStep = 128;

const char* const kCues[] = {
    "lap2",
    "lap3",
    "cheer",
    "finishline",
    "h_RAN_IsIn_2",
    "h_RAN_Tellowarp_1",
    "h_RAN_FirstPlace_3",
    "h_RAN_ThirdPlace_3",
    "h_RAN_ThirdPlace_5",
    "h_RAN_TellowarpWnsTllwrpWns_5",
    "h_RAN_FirstPlace_5",
    "h_RAN_TheWinner_5",
    "h_RAN_IsInTheLead_5",
    "h_RAN_IsInTheFrontOfThePack_5",
    "h_RAN_NowThtsWhtICllAWpt_5",
    "h_RAN_WatchOut_5",
    "roadout",
    "imp_obstacle",
};

class LapTest : public KartTest {
protected:
    void SetUp() override {
        KartTest::SetUp();
        ASSERT_TRUE(loadTree());
        loadTrack(trk::straight(3));
        oldCwd = qzk_test::enterAudioTitle(audioFolder.path());
        for (const char* c : kCues) files.push_back(std::string(c) + ".wav");
        std::vector<qzk_test::CueFile> cues;
        // The announcer's lines are voices, the rest sound effects.
        for (size_t i = 0; i < files.size(); ++i)
            cues.push_back(
                {kCues[i], files[i].c_str(), std::string(kCues[i]).rfind("h_RAN", 0) == 0 ? "EAU_Voice" : "EAU_SFX"});
        ASSERT_TRUE(qzk_test::loadCueTones(audio, audioFolder.path(), cues));
        RaceSettings& settings = GameLogicData::sm_instance->getRaceSettings();
        settings.mLapNum = 3;
        settings.mTrackId = 0;
    }
    void TearDown() override {
        audio.stopAll();
        qzk_test::leaveAudioTitle(oldCwd);
        KartTest::TearDown();
    }
    // The player's kart of driver 2 on the grid in place rank.
    Car& player(int rank = 1) {
        Car& k = kart(0, Car::TYPE_PLAYER);
        k.mDriverType = CarDriverInfo::DriverType(2);
        k.reset(6, rank, True);
        return k;
    }
    // One step before collision at race time t with lap count lap; the cue
    // names started by it (after the device's update).
    std::vector<std::string> step(Car& k, fx32 t, int lap, bool record = true) {
        race.mRaceTime = t;
        k.getTrackPosition()->mLane.mLapCount = uint8_t(lap);
        const size_t from = Platform::Audio::events(Platform::Audio::Op::Start).size();
        k.updateBeforeCollision(kStep, Boolean(record));
        AudioDevice::sInstance()->update(Fixed::fromRaw(kStep));
        return startsSince(from);
    }
    static std::vector<std::string> startsSince(size_t from) {
        std::vector<std::string> out;
        const auto starts = Platform::Audio::events(Platform::Audio::Op::Start);
        for (size_t i = from; i < starts.size(); ++i)
            out.push_back(std::filesystem::path(starts[i].path).stem().string());
        return out;
    }
    // One step after collision; the cue names it started.
    std::vector<std::string> after(Car& k) {
        const size_t from = Platform::Audio::events(Platform::Audio::Op::Start).size();
        k.updateAfterCollision(kStep, &k);
        AudioDevice::sInstance()->update(Fixed::fromRaw(kStep));
        return startsSince(from);
    }
    // The wipe-out comment that seed draws by the rule: rand() % 100 < 20
    // speaks, rand() & 1 picks the line; empty when it stays quiet.
    static std::string wipeOutOf(unsigned seed) {
        std::srand(seed);
        std::rand();  // the renderer's driver jitter draws first in the frame
        if (std::rand() % 100 >= 20) return "";
        return (std::rand() & 1) != 0 ? "h_RAN_WatchOut_5" : "h_RAN_NowThtsWhtICllAWpt_5";
    }
    using Cues = std::vector<std::string>;

    qzk_test::TempFolder audioFolder;
    std::filesystem::path oldCwd;
    qzk_test::Services audio;  // the audio device, deleted before the title is left
    std::vector<std::string> files;
};

}  // namespace

TEST_F(LapTest, LapTimesAreTheRaceClockMinusTheEarlierLaps) {
    Car& k = player();
    step(k, 10 * kSec, 0);
    EXPECT_EQ(k.mLapTime[0], 10 * kSec);
    EXPECT_EQ(k.getCurLapTime(), 10 * kSec);
    step(k, 30 * kSec, 1);
    step(k, 62 * kSec + kSec / 2, 2);  // 62.5
    step(k, 100 * kSec, 3);
    EXPECT_EQ(k.getLapTime(1), 30 * kSec);
    EXPECT_EQ(k.getLapTime(2), 32 * kSec + kSec / 2);
    EXPECT_EQ(k.getLapTime(3), 37 * kSec + kSec / 2);
    EXPECT_EQ(k.getLapTime(1) + k.getLapTime(2) + k.getLapTime(3), k.mLapTime[0]);
    EXPECT_EQ(k.getBestLapTimeOfThisRace(), 30 * kSec);
    // Past the race's laps the race time is no longer copied and no lap
    // time is written.
    step(k, 110 * kSec, 4);
    EXPECT_EQ(k.mLapTime[0], 100 * kSec);
    EXPECT_EQ(k.getLapTime(3), 37 * kSec + kSec / 2);
    EXPECT_EQ(k.getLapTime(4), Car::kNoSuchLapTime);
}

TEST_F(LapTest, WithoutRecordingALapChangeSpeaksButKeepsNoTime) {
    Car& k = player();
    std::srand(7);
    const Cues said = step(k, 30 * kSec, 1, false);
    EXPECT_EQ(k.getLapTime(1), 0);
    EXPECT_EQ(k.mLastLap, 1);
    EXPECT_EQ(said.size(), 1u);
}

// A race that records the laps its scene is told of.
class LapHearingRace : public Race {
public:
    void NotifyRaceLapFinished(unsigned lap) override { heard.push_back(lap); }
    std::vector<unsigned> heard;
};

// The player's kart tells the scene of every lap it finishes in the go
// stage, past the race's three laps too; not in the finish stage (no lap
// times kept), not for the start (lap count 0), not twice for one lap, and
// never for a computer kart.
TEST_F(LapTest, ThePlayersKartTellsTheSceneOfEachLapItFinishesInTheGoStage) {
    struct Case {
        Car::EType type;
        bool goStage;
        std::vector<int> laps;  // the lap count before each step
        std::vector<unsigned> heard;
    };
    const Case cases[] = {
        {Car::TYPE_PLAYER, true, {0, 1, 1, 2, 3, 4}, {1, 2, 3, 4}},
        {Car::TYPE_PLAYER, false, {0, 1, 2, 3}, {}},
        {Car::TYPE_CPU, true, {0, 1, 2, 3}, {}},
    };
    LapHearingRace hearing;
    scene.mRace = &hearing;
    for (size_t c = 0; c < std::size(cases); ++c) {
        karts.clear();
        race.mCars.clear();
        hearing.heard.clear();
        Car& k = cases[c].type == Car::TYPE_PLAYER ? player() : kart(1, Car::TYPE_CPU);
        if (cases[c].type != Car::TYPE_PLAYER) k.reset(6, 2, True);
        std::srand(3);
        for (int lap : cases[c].laps) {
            k.getTrackPosition()->mLane.mLapCount = uint8_t(lap);
            k.updateBeforeCollision(kStep, Boolean(cases[c].goStage));
            AudioDevice::sInstance()->update(Fixed::fromRaw(kStep));
        }
        EXPECT_EQ(hearing.heard, cases[c].heard) << "case " << c;
    }
    scene.mRace = &race;
}

TEST_F(LapTest, LapCallsFollowTheSeededRand) {
    // For each seed the expectation is drawn from the rule: rand() % 100 < 50
    // plays "lap2" / "lap3", otherwise the sequence starts with the driver's
    // name.
    int lapCalls = 0, sequences = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        karts.clear();
        race.mCars.clear();
        AudioDevice::sInstance()->stopAll();
        AudioDevice::sInstance()->update(Fixed::fromRaw(kStep));
        Car& k = player(3);
        for (int lap : {1, 2}) {
            std::srand(seed + 100 * lap);
            const bool short_ = std::rand() % 100 < 50;
            std::srand(seed + 100 * lap);
            const Cues said = step(k, lap * 30 * kSec, lap);
            ASSERT_FALSE(said.empty()) << seed;
            if (short_) {
                EXPECT_EQ(said, Cues{lap == 1 ? "lap2" : "lap3"}) << seed;
                ++lapCalls;
            } else {
                EXPECT_EQ(said.front(), "h_RAN_Tellowarp_1") << seed;
                ++sequences;
            }
        }
    }
    EXPECT_GT(lapCalls, 0);
    EXPECT_GT(sequences, 0);
}

TEST_F(LapTest, TheFinishCheersThenNamesThePlace) {
    int winners = 0, youWin = 0, finishLines = 0;
    for (unsigned seed = 1; seed <= 16; ++seed) {
        karts.clear();
        race.mCars.clear();
        AudioDevice::sInstance()->stopAll();
        AudioDevice::sInstance()->update(Fixed::fromRaw(kStep));
        Car& k = player(1);
        k.mLastLap = 2;
        std::srand(seed);
        std::string expected;
        if (std::rand() % 100 > 49) {
            if (std::rand() % 100 < 50) {
                expected = "h_RAN_TellowarpWnsTllwrpWns_5";
                ++winners;
            } else {
                expected = (std::rand() & 1) != 0 ? "h_RAN_TheWinner_5" : "h_RAN_FirstPlace_5";
                ++youWin;
            }
        } else {
            expected = "finishline";
            ++finishLines;
        }
        std::srand(seed);
        EXPECT_EQ(step(k, 90 * kSec, 3), (Cues{"cheer", expected})) << seed;
    }
    EXPECT_GT(winners, 0);
    EXPECT_GT(youWin, 0);
    EXPECT_GT(finishLines, 0);

    karts.clear();
    race.mCars.clear();
    Car& third = player(3);
    third.mLastLap = 2;
    EXPECT_EQ(step(third, 90 * kSec, 3), (Cues{"cheer", "h_RAN_ThirdPlace_5"}));
}

TEST_F(LapTest, JellyFishTracksAndComputerKartsAreSilent) {
    for (int track : {1, 4, 9, 12}) {
        karts.clear();
        race.mCars.clear();
        AudioDevice::sInstance()->stopAll();
        AudioDevice::sInstance()->update(Fixed::fromRaw(kStep));
        GameLogicData::sm_instance->getRaceSettings().mTrackId = track;
        Car& k = player();
        EXPECT_EQ(step(k, 30 * kSec, 1), Cues{}) << track;
        EXPECT_EQ(step(k, 90 * kSec, 3), Cues{}) << track;
        EXPECT_EQ(k.getLapTime(1), 30 * kSec) << "the times are still kept";
    }
    GameLogicData::sm_instance->getRaceSettings().mTrackId = 2;
    karts.clear();
    race.mCars.clear();
    Car& cpu = kart(1, Car::TYPE_CPU);
    cpu.reset(6, 1, True);
    EXPECT_EQ(step(cpu, 90 * kSec, 3), Cues{});
    EXPECT_EQ(cpu.getLapTime(3), 90 * kSec);
}

TEST_F(LapTest, TheLeadCallComesOnceAfterFiveSecondsInFront) {
    Car& k = player(1);
    race.mCars.push_back(&k);
    race.mCarNum = static_cast<int32_t>(race.mCars.size());
    std::srand(3);
    const size_t from = Platform::Audio::events(Platform::Audio::Op::Start).size();
    // 5.0 s is 160 steps of 1/32 s: the call goes out in the step that
    // would reach it.
    for (int i = 0; i < 159; ++i) k.updateAfterCollision(kStep, &k);
    AudioDevice::sInstance()->update(Fixed::fromRaw(kStep));
    EXPECT_EQ(startsSince(from), Cues{});
    k.updateAfterCollision(kStep, &k);
    AudioDevice::sInstance()->update(Fixed::fromRaw(kStep));
    EXPECT_EQ(startsSince(from), Cues{"h_RAN_Tellowarp_1"});
    for (int i = 0; i < 400; ++i) k.updateAfterCollision(kStep, &k);
    EXPECT_EQ(k.mLeadTime, 5 * kSec) << "once per stretch in first place";
    k.mRank = 2;
    k.updateAfterCollision(kStep, &k);
    EXPECT_EQ(k.mLeadTime, 0);
}

TEST_F(LapTest, TheFinishHandsThePlayersKartToTheAutopilot) {
    Car& k = player(3);
    Car& cpu = kart(1, Car::TYPE_CPU);
    cpu.reset(6, 2, True);
    CarController* ai = cpu.getController();
    k.notifyRaceEnded(2);
    EXPECT_EQ(k.mRank, 2);
    ASSERT_NE(k.getController(), nullptr);
    EXPECT_EQ(k.getController()->getControllerType(), CarController::CONTROLLER_ENDRACE);
    EXPECT_TRUE(k.getTrackPosition()->mLane.mRaceEnded);
    CarController* autopilot = k.getController();
    k.notifyRaceEnded(-1);
    EXPECT_EQ(k.getController(), autopilot) << "an autopilot is not replaced";
    EXPECT_EQ(k.mRank, 2);
    cpu.notifyRaceEnded(4);
    EXPECT_EQ(cpu.getController(), ai);
    EXPECT_EQ(cpu.mRank, 4);
    EXPECT_TRUE(cpu.getTrackPosition()->mLane.mRaceEnded);
}

TEST_F(LapTest, TheLeadCallIsLostWhileAVoicePlays) {
    Car& k = player(1);
    for (int i = 0; i < 159; ++i) k.updateAfterCollision(kStep, &k);
    AudioDevice::sInstance()->PlaySoundCue("h_RAN_WatchOut_5");
    AudioDevice::sInstance()->update(Fixed::fromRaw(kStep));
    ASSERT_TRUE(AudioDevice::sInstance()->IsSoundTypePlaying(EAU_Voice));
    EXPECT_EQ(after(k), Cues{});
    EXPECT_EQ(k.mLeadTime, 5 * kSec);
    AudioDevice::sInstance()->StopSoundCueImmediately("h_RAN_WatchOut_5");
    for (int i = 0; i < 200; ++i) EXPECT_EQ(after(k), Cues{});
    // Dropping out of first place and regaining it starts a new stretch.
    k.mRank = 2;
    after(k);
    k.mRank = 1;
    for (int i = 0; i < 159; ++i) EXPECT_EQ(after(k), Cues{});
    std::srand(5);
    EXPECT_EQ(after(k), Cues{"h_RAN_Tellowarp_1"});
    // Over the race, no call and the time stays.
    k.mRank = 2;
    race.mRaceOver = True;
    after(k);
    EXPECT_EQ(k.mLeadTime, 5 * kSec);
}

TEST_F(LapTest, AWallOrObstacleMayDrawAWipeOutCommentOncePerContact) {
    int spoken = 0, quiet = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        karts.clear();
        race.mCars.clear();
        AudioDevice::sInstance()->stopAll();
        AudioDevice::sInstance()->update(Fixed::fromRaw(kStep));
        Car& k = player(2);
        k.mBehavior.mSpeed = 5 * kSec;  // not above 5.0: no road-out
        k.mBehavior.mBorderHit = True;
        const std::string expected = wipeOutOf(seed);
        std::srand(seed);
        EXPECT_EQ(after(k), expected.empty() ? Cues{} : Cues{expected}) << seed;
        EXPECT_TRUE(k.mWipeOutSaid) << seed;
        expected.empty() ? ++quiet : ++spoken;
        AudioDevice::sInstance()->stopAll();
        EXPECT_EQ(after(k), Cues{}) << "once per contact";
        k.mBehavior.mBorderHit = False;
        after(k);
        EXPECT_FALSE(k.mWipeOutSaid);
    }
    EXPECT_GT(spoken, 0);
    EXPECT_GT(quiet, 0);
}

TEST_F(LapTest, TheRoadOutScrapeRunsWhileAFastKartTouchesTheWall) {
    Car& k = player(2);
    k.mWipeOutSaid = True;  // keep the comment out of this test
    k.mBehavior.mBorderHit = True;
    k.mBehavior.mSpeed = 5 * kSec;
    EXPECT_EQ(after(k), Cues{}) << "at 5.0 it is quiet";
    k.mBehavior.mSpeed = 5 * kSec + 1;
    EXPECT_EQ(after(k), Cues{"roadout"});
    EXPECT_TRUE(k.mRoadOutPlaying);
    EXPECT_EQ(after(k), Cues{}) << "started once";
    const size_t stops = Platform::Audio::events(Platform::Audio::Op::Stop).size();
    k.mBehavior.mBorderHit = False;
    after(k);
    EXPECT_FALSE(k.mRoadOutPlaying);
    AudioDevice::sInstance()->update(Fixed::fromRaw(kStep));
    EXPECT_EQ(Platform::Audio::events(Platform::Audio::Op::Stop).size(), stops + 1);
    // An obstacle contact keeps the scrape off.
    k.mBehavior.mBorderHit = True;
    k.mWipeOutSaid = True;
    k.mBehavior.setCarCollideWithObstacle(1);
    k.mObstacleHit = True;
    EXPECT_EQ(after(k), Cues{});
    EXPECT_FALSE(k.mRoadOutPlaying);
}

TEST_F(LapTest, AnObstacleImpactSoundsOncePerContactAboveFive) {
    // A seed whose wipe-out draw stays quiet.
    unsigned seed = 1;
    while (!wipeOutOf(seed).empty()) ++seed;
    Car& k = player(2);
    k.mBehavior.mSpeed = 6 * kSec;
    k.mBehavior.setCarCollideWithObstacle(1);
    std::srand(seed);
    EXPECT_EQ(after(k), Cues{"imp_obstacle"});
    EXPECT_EQ(after(k), Cues{}) << "the contact goes on";
    // Sixteen clear frames empty the contact history.
    for (int i = 0; i < 16; ++i) k.mBehavior.setCarCollideWithObstacle(0);
    after(k);
    EXPECT_FALSE(k.mObstacleHit);
    k.mBehavior.mSpeed = 5 * kSec;
    k.mBehavior.setCarCollideWithObstacle(1);
    k.mWipeOutSaid = True;
    EXPECT_EQ(after(k), Cues{}) << "slow contact";
    EXPECT_TRUE(k.mObstacleHit);
}
