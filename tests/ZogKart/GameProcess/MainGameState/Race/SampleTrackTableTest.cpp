// Every track of the sample title: a quick race of each of tracks 0 to 15,
// set up by the main game state with the game's own karts, word games,
// displays and word-game track objects registered as start-up registers
// them, runs through its ready flow and launch quiz into the go stage and
// ten seconds on with the player's kart driven along its lane (against it
// on a reversed track). The race mode, its word game and its display are
// those of the track's race world, the reverse flag is the track's, it runs
// on its generated track (the ring or the hexagon), the word game's objects
// stand on the track, every kart stays on the road, the race frame is drawn
// all over, its race music plays and nothing the race asked for is missing
// from the title. Track 16, the driving school's, loads in the driving
// school's race scene with its finish line and nothing missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Platform/Control/MissingNames.h"
#include "RacingEngine/GamePlay/RaceMode/MultiPlayerRace.h"
#include "RacingEngine/GamePlay/TrackObject/TrackObjectManager.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/JellyFish.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/JellyFishTrigger.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/TargetWordLetterBubble.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/TutorialFinishLine.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderAnswerTester.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderGate.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderLetterBubble.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/JellyFishGadgetManager.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/TargetWordManager.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/WordBuilderGadgetManager.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/RaceTrackSettings.h"
#include "ZogKart/Race/JellyFishRace.h"
#include "ZogKart/Race/TargetWordRace.h"
#include "ZogKart/Race/WordBuilderRace.h"
#include "ZogKart/UI/Hud_JellyFish.h"
#include "ZogKart/UI/Hud_TargetWord.h"
#include "ZogKart/UI/Hud_WordBuilder.h"
#include "tests/RacingEngine/Car/LaneDriver.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/SampleTracksFixture.h"

namespace {

enum class Mode { TargetWord, JellyFish, WordBuilder };

// What the sample title's tracks are raced as, written from the title's
// track list: the race world, whether the track runs backwards, and the
// generated track it runs on, by its lap's length along the middle of the
// road: the ring of eight sections, radius 40 (8 x 2 x 40 x sin 22.5
// degrees = 244.92), or the hexagon of radius 46 (6 x 46 = 276).
struct TrackCase {
    int track;
    Mode mode;
    bool reversed;
    double lap;
};

constexpr double kRing = 244.92, kHexagon = 276.0;

const TrackCase kTracks[] = {
    {0, Mode::TargetWord, true, kRing},      {1, Mode::JellyFish, false, kRing},
    {2, Mode::WordBuilder, false, kRing},    {3, Mode::TargetWord, false, kRing},
    {4, Mode::JellyFish, false, kHexagon},   {5, Mode::WordBuilder, false, kHexagon},
    {6, Mode::WordBuilder, false, kHexagon}, {7, Mode::TargetWord, false, kHexagon},
    {8, Mode::TargetWord, false, kHexagon},  {9, Mode::JellyFish, true, kRing},
    {10, Mode::WordBuilder, true, kRing},    {11, Mode::TargetWord, true, kHexagon},
    {12, Mode::JellyFish, true, kHexagon},   {13, Mode::WordBuilder, true, kHexagon},
    {14, Mode::WordBuilder, true, kHexagon}, {15, Mode::TargetWord, true, kHexagon},
};

// The track objects of the race, counted by kind.
struct ObjectCounts {
    int letterBubbles = 0;  // the target-word race's
    int jellyfish = 0;
    int jellyfishOnPaths = 0;  // with their swimming path found on the track
    int jellyfishOut = 0;      // released from their waiting place
    int jellyfishTriggers = 0;
    int wordParts = 0;  // the word-builder race's bubbles
    int answerTesters = 0;
    int gates = 0;
};

ObjectCounts countObjects(const TrackObjectManager& objects) {
    ObjectCounts c;
    for (int i = 0; i < objects.getTrackObjectNum(); ++i) {
        TrackObject* o = objects.getTrackObject(i);
        c.letterBubbles += dynamic_cast<TargetWordLetterBubble*>(o) != nullptr ? 1 : 0;
        if (const auto* j = dynamic_cast<JellyFish*>(o)) {
            ++c.jellyfish;
            c.jellyfishOnPaths += j->getPath() != nullptr ? 1 : 0;
            c.jellyfishOut += j->getState() != JellyFish::Waiting ? 1 : 0;
        }
        c.jellyfishTriggers += dynamic_cast<JellyFishTrigger*>(o) != nullptr ? 1 : 0;
        c.wordParts += dynamic_cast<WordBuilderLetterBubble*>(o) != nullptr ? 1 : 0;
        c.answerTesters += dynamic_cast<WordBuilderAnswerTester*>(o) != nullptr ? 1 : 0;
        c.gates += dynamic_cast<WordBuilderGate*>(o) != nullptr ? 1 : 0;
    }
    return c;
}

class SampleTrackTable : public racefix::SampleTracksTest {
protected:
    // frames of the go stage with the lane driver's buttons on the pad;
    // counts the frames in which a kart was falling and adds up how far
    // each kart moved over the ground.
    void drive(int frames, bool reversed) {
        const Car& player = *gScene->getRace()->mPlayerCar;
        const std::vector<Car*>& karts = gScene->getRace()->mCars;
        moved.assign(karts.size(), 0.0);
        last.assign(karts.size(), Vector3Fx());
        nearestGround.assign(karts.size(), 1e9);
        qzk_test::captureStdout([&] {
            for (int i = 0; i < frames; ++i) {
                padFrame(kartfix::laneDriverMask(player, 6, 70, reversed));
                for (size_t n = 0; n < karts.size(); ++n) {
                    const VORCarBehavior& b = karts[n]->mBehavior;
                    fallingFrames += b.mFalling || (b.mStatus & VORCarBehavior::CBS_FALLOUTOFTRACK) != 0 ? 1 : 0;
                    const Vector3Fx& at = karts[n]->mBehavior.getPosition();
                    if (i > 0) moved[n] += std::hypot((at.x - last[n].x) / 4096.0, (at.z - last[n].z) / 4096.0);
                    last[n] = at;
                    if (i >= frames - kLandingFrames) {
                        const double height = std::abs(at.y - karts[n]->getTrackPosition()->mLane.mGroundPosition.y);
                        nearestGround[n] = std::min(nearestGround[n], height / 4096.0);
                    }
                }
            }
        });
    }
    int fallingFrames = 0;
    std::vector<double> moved;  // units over the ground, per kart
    // Per kart, the least height over its lane's ground in the drive's last
    // kLandingFrames frames (units): a kart in the middle of a hop at the
    // last frame has still touched its road within them.
    static constexpr int kLandingFrames = 30;
    std::vector<double> nearestGround;
    std::vector<Vector3Fx> last;
};

TEST_F(SampleTrackTable, EveryRaceTrackRacesItsWordGameOnTheRoad) {
    for (const TrackCase& t : kTracks) {
        SCOPED_TRACE("track " + std::to_string(t.track));
        Platform::MissingNames::clear();
        Platform::Audio::clearLog();
        fallingFrames = 0;
        enter(t.track);
        ASSERT_NE(gScene, nullptr);
        auto* race = dynamic_cast<QZRace*>(gScene->getRace());
        ASSERT_NE(race, nullptr);
        EXPECT_EQ(race->mTrackId, t.track);
        // The settings table's row agrees with the title's track list.
        const RaceTrackSetting& row = raceTrackSettingOf(t.track);
        EXPECT_EQ(row.worldType, static_cast<int>(t.mode));
        EXPECT_EQ(row.reverse, t.reversed);
        EXPECT_EQ(GameLogicData::sm_instance->getRaceSettings().mReverse != 0, t.reversed);
        ASSERT_NE(gTrackInfo, nullptr);
        EXPECT_NEAR(gTrackInfo->getTrackLength() / 4096.0, t.lap, 0.01);
        switch (t.mode) {
            case Mode::TargetWord:
                EXPECT_NE(dynamic_cast<TargetWordRace*>(race), nullptr);
                EXPECT_EQ(race->getRaceType(), 1);
                EXPECT_NE(dynamic_cast<TargetWordManager*>(race->getGadgetManager()), nullptr);
                EXPECT_NE(dynamic_cast<Hud_TargetWord*>(race->mHudManager), nullptr);
                break;
            case Mode::JellyFish:
                EXPECT_NE(dynamic_cast<JellyFishRace*>(race), nullptr);
                EXPECT_EQ(race->getRaceType(), 2);
                EXPECT_NE(dynamic_cast<JellyFishGadgetManager*>(race->getGadgetManager()), nullptr);
                EXPECT_NE(dynamic_cast<Hud_JellyFish*>(race->mHudManager), nullptr);
                break;
            case Mode::WordBuilder:
                EXPECT_NE(dynamic_cast<WordBuilderRace*>(race), nullptr);
                EXPECT_EQ(race->getRaceType(), 3);
                EXPECT_NE(dynamic_cast<WordBuilderGadgetManager*>(race->getGadgetManager()), nullptr);
                EXPECT_NE(dynamic_cast<Hud_WordBuilder*>(race->mHudManager), nullptr);
                break;
        }
        answerQuiz(1);
        ASSERT_TRUE(in<InRacingRaceFlow>());
        ASSERT_EQ(race->getCarNum(), 6);
        drive(600, t.reversed);
        EXPECT_TRUE(in<InRacingRaceFlow>());

        // The word game's objects stand on the track (track 0 races its
        // target word without letter groups).
        const ObjectCounts c = countObjects(race->mTrackObjectManager);
        switch (t.mode) {
            case Mode::TargetWord:
                if (t.track != 0) {
                    EXPECT_EQ(c.letterBubbles, 12);
                    EXPECT_EQ(static_cast<TargetWordManager*>(race->getGadgetManager())->groups().size(), 4u);
                }
                break;
            case Mode::JellyFish:
                EXPECT_GE(c.jellyfish, 2);
                EXPECT_EQ(c.jellyfishOnPaths, c.jellyfish);
                EXPECT_GE(c.jellyfishOut, 1);  // the karts drove over a releasing trigger
                EXPECT_GE(c.jellyfishTriggers, 4);
                break;
            case Mode::WordBuilder:
                EXPECT_GE(c.wordParts, 6);
                EXPECT_GE(c.answerTesters, 6);
                EXPECT_EQ(c.gates, 1);
                break;
        }
        // Every kart drove on, on the road: none fell, each went a good
        // way (100 units, over a third of a lap) and stands on a
        // section of the track, on its ground (within a hop of it at some
        // frame of the last half second).
        EXPECT_EQ(fallingFrames, 0);
        for (size_t n = 0; n < race->mCars.size(); ++n) {
            const Car& k = *race->mCars[n];
            const LaneOnTrack& lane = k.getTrackPosition()->mLane;
            SCOPED_TRACE("kart " + std::to_string(n));
            EXPECT_GT(moved[n], 100.0);
            EXPECT_NE(lane.mSection, nullptr);
            EXPECT_LT(nearestGround[n], 2.0);
        }
        // The race frame is drawn all over (the sky box round the road),
        // with the display over it.
        const qzk_test::Rgba background{255, 0, 255, 255};
        const std::vector<qzk_test::Rgba> shot = qzk_test::screenShot([this] { state->Render(); }, background);
        EXPECT_EQ(std::count(shot.begin(), shot.end(), background), 0);
        // The track's race music plays (its file is named as its cue).
        EXPECT_FALSE(qzk_test::startsOfFile(row.musicCue).empty()) << row.musicCue;
        EXPECT_EQ(Platform::MissingNames::lines(), std::vector<std::string>{});
        qzk_test::captureStdout([this] { state->ExitState(); });
        state.reset();
    }
}

// Three laps on the ring, track 0 (backwards) and track 2 (forwards), with
// its fork beside the road, to the player's finish: the inputs of the quick
// race table. Every kart that finished its third lap in the race has three
// lap times that add up to the race clock at that crossing (never more), and
// each of its laps was counted only after it had driven a lap's way round
// (no lap counted at the grid, the fork or the line twice); every kart
// placed ahead of the player has finished, so the table shows only true
// sums. The computer karts may well be much faster than a child: a lap of
// the ring takes them 5 to 16 seconds, and a boosted one under 4 (on track
// 2 a kart drives a lap's 289 units of ground in 3.9 s, 73 units a second);
// no lap is shorter than 3 s.
TEST_F(SampleTrackTable, EveryKartsLapTimesAddUpToTheRaceClockAtItsFinish) {
    for (const int track : {0, 2}) {
        SCOPED_TRACE("track " + std::to_string(track));
        const bool reversed = track == 0;
        enter(track);
        ASSERT_NE(gScene, nullptr);
        Race& race = *gScene->getRace();
        answerQuiz(1);
        ASSERT_TRUE(in<InRacingRaceFlow>());
        const std::vector<Car*> karts = race.mCars;  // the race sorts its own array each frame
        const double lapLength = gTrackInfo->getTrackLength() / 4096.0;
        std::vector<int> laps(karts.size(), 0);
        std::vector<fx32> clockAtThird(karts.size(), -1);
        std::vector<double> way(karts.size(), 0.0), wayAtLastLap(karts.size(), 0.0);
        std::vector<Vector3Fx> at(karts.size());
        for (size_t n = 0; n < karts.size(); ++n) at[n] = karts[n]->mBehavior.getPosition();
        const Car& player = *race.mPlayerCar;
        int frames = 0;
        qzk_test::captureStdout([&] {
            for (; frames < 20000 && in<InRacingRaceFlow>(); ++frames) {
                padFrame(kartfix::laneDriverMask(player, 6, 70, reversed));
                for (size_t n = 0; n < karts.size(); ++n) {
                    const Vector3Fx& p = karts[n]->mBehavior.getPosition();
                    way[n] += std::hypot((p.x - at[n].x) / 4096.0, (p.z - at[n].z) / 4096.0);
                    at[n] = p;
                    const int lap = karts[n]->getTrackPosition()->mLane.mLapCount;
                    if (lap == laps[n]) continue;
                    // One lap more, after most of a lap's way over the ground
                    // (the first one from the grid; the inside line is
                    // shorter than the middle one).
                    EXPECT_EQ(lap, laps[n] + 1) << "kart " << n;
                    EXPECT_GT(way[n] - wayAtLastLap[n], 0.75 * lapLength) << "kart " << n << ", lap " << lap;
                    laps[n] = lap;
                    wayAtLastLap[n] = way[n];
                    if (lap == 3 && in<InRacingRaceFlow>()) clockAtThird[n] = race.mRaceTime;
                }
            }
        });
        ASSERT_FALSE(in<InRacingRaceFlow>()) << "the player's kart did not finish in " << frames << " frames";
        for (size_t n = 0; n < karts.size(); ++n) {
            const Car& k = *karts[n];
            SCOPED_TRACE("kart " + std::to_string(n));
            if (k.mRank < player.mRank) EXPECT_GE(laps[n], 3) << "placed ahead of the player";
            if (clockAtThird[n] < 0) continue;
            const fx32 sum = k.getLapTime(1) + k.getLapTime(2) + k.getLapTime(3);
            for (int lap = 1; lap <= 3; ++lap) EXPECT_GT(k.getLapTime(lap), 3 * 4096) << "lap " << lap;
            // The kart took its time from the clock before the frame's step.
            EXPECT_LE(sum, clockAtThird[n]);
            EXPECT_GE(sum, clockAtThird[n] - racefix::kFrame);
        }
        EXPECT_GE(laps[std::find(karts.begin(), karts.end(), &player) - karts.begin()], 3);
        qzk_test::captureStdout([this] { state->ExitState(); });
        state.reset();
    }
}

// The driving school's track loads in its race scene with its lesson's
// finish line, the race's six karts and nothing missing.
TEST_F(SampleTrackTable, TheDrivingSchoolTrackLoadsWithItsFinishLine) {
    Platform::MissingNames::clear();
    MenuInfo info;
    info.mTrackId = 16;
    GameLogicData::sm_instance->init();
    GameLogicData::sm_instance->getRaceSettings().init(info);
    ASSERT_EQ(GameLogicData::sm_instance->getRaceSettings().mTrackId, 16);
    QZRace race(RT_TUTORIAL);
    race.mTrackId = 16;
    QZTutorialScene tutorial;
    tutorial.mRace = &race;
    qzk_test::captureStdout([&] { tutorial.Initialize(); });
    gScene = &tutorial;
    qzk_test::captureStdout([&] { tutorial.load(); });
    EXPECT_NE(tutorial.mTrack, nullptr);
    EXPECT_EQ(race.getCarNum(), 6);
    int finishLines = 0;
    for (int i = 0; i < race.mTrackObjectManager.getTrackObjectNum(); ++i)
        finishLines += dynamic_cast<TutorialFinishLine*>(race.mTrackObjectManager.getTrackObject(i)) != nullptr ? 1 : 0;
    EXPECT_EQ(finishLines, 1);
    EXPECT_EQ(Platform::MissingNames::lines(), std::vector<std::string>{});
    qzk_test::captureStdout([&] { tutorial.Destroy(); });
    gScene = nullptr;
}

}  // namespace
