// JellyFishRace: the jellyfish race, a race mode of type 2 in which karts
// catch jellyfish carrying answers. A kart wins by crossing the line while
// holding the jellyfish game's number of right answers; computer karts earn
// right answers on a timer of their own; a race nobody wins ends after
// 300 s. The ranking follows right answers, then distance, with the winner
// held first. The mode also shows the in-race jellyfish and power-up
// tutorial overlays, pushed over the race by id through the owning state.
#pragma once
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "ZogKart/Race/QZRace.h"
#include "ZogKart/Race/SceneRaceFacts.h"
#include "ZogKart/UI/PowerupTutorialLauncher.h"

class Car;
class JellyFishGadgetManager;
class RaceHud;
class TextureManager;

class JellyFishRace : public QZRace, public PowerupTutorialLauncher {
public:
    // The catch intervals of the computer karts: 25, 28, 31, 34 and 37 s.
    static constexpr int kAICarNum = 5;
    static constexpr fx32 AI_CATCH_JELLYFISH_INTERVAL[kAICarNum] = {25 * 4096, 28 * 4096, 31 * 4096, 34 * 4096,
                                                                    37 * 4096};
    // The karts the finish test reads: the player and five computer karts.
    static constexpr int kCarNum = 6;
    // A race nobody wins ends on the first frame past this time.
    static constexpr fx32 kTimeLimit = 300 * 4096;
    // The pending tutorial when none is.
    static constexpr int kNoTutorial = 5;
    static constexpr const char* kFinishCue = "finishline";

    // Makes the race's heads-up display over the race scene's texture
    // manager; until the jellyfish display registers its own, one that
    // shows nothing.
    using HudMaker = RaceHud* (*)(JellyFishRace& race, TextureManager* textures);
    static HudMaker sMakeHud;

    // Installs the race facts.
    JellyFishRace();
    // Withdraws the race facts when they are still installed.
    ~JellyFishRace() override;

    Boolean load(const SResource* resource) override;
    // The race's set-up, the jellyfish game (made once, initialised every
    // time), the display (made once), the shuffle of the catch intervals.
    Boolean init(Scene* scene, TextureManager* textureManager) override;
    void release() override;
    Boolean loadCars(CarDriverInfo::DriverType driver, const SCarPart* parts) override;
    void NotifyRaceReadyStageBegin() override;
    // The race's go stage, the computer karts' catches, the jellyfish game.
    void UpdateRaceGoStage(fx32 dt) override;
    // The track objects, then the jellyfish game.
    void render() override;
    // A restart: no winner, catch timers and last seen laps 0; the intervals
    // and the pending tutorial stay.
    void reset() override;
    // Over past the time limit, or when a kart holding the number to win
    // crosses the line.
    void CheckRaceFinish() override;
    // Right answers, then distance; the winner first. Once over, the race
    // sorts once more and then keeps its places, so that the pages after it
    // show and pay the same place while the karts drive on.
    void updateCarsRank() override;
    // The race logic, then the pending tutorial.
    void updateLogic(fx32 dt, Boolean controlsOn) override;

    // A tutorial to show at the next logic step; replaces an earlier one;
    // dropped while a jellyfish or power-up overlay is on top. (The word
    // part's tutorial of the word games does nothing here.)
    using GadgetRace::startTutorial;
    void startTutorial(TutorialRecord::TutorialID id);
    void startJellyFishTutorial(int id) override;
    // The power-up tutorial, through the pending tutorial.
    void LaunchPowerupTutorial() override;
    // Shows the pending tutorial and clears it.
    void TryActivateTutorial();

    // The computer karts' timed catches.
    void updateAICatchJellyFish(fx32 dt);
    // Ranks the karts in their array order with winner moved first.
    void updateCasRank(Car* winner);
    void updateSoundLogic(fx32) {}

    // qsort comparison on pointers to Car*: more right answers first, then
    // the larger total driven distance.
    static int compareCarRankInJellyfish(const void* a, const void* b);

    Car* getWinner() const { return mWinner; }
    int getPendingTutorial() const { return mPendingTutorial; }
    int getAIIntervalSlot(int i) const { return mAIIntervalSlots[i]; }
    fx32 getAICatchTimer(int i) const { return mAICatchTimers[i]; }
    int getLastSeenLap(int carIndex) const { return mLastSeenLaps[carIndex]; }

private:
    JellyFishGadgetManager* game() const;
    int rightNumberToWin() const;
    // Drops the newest queued play sequence, when there is one, by its id.
    static void dropNewestSequence();

    SceneRaceFacts mRaceFacts;
    fx32 mAICatchTimers[kAICarNum] = {};
    int mAIIntervalSlots[kAICarNum] = {0, 1, 2, 3, 4};
    int mLastSeenLaps[kCarNum] = {};
    int mPendingTutorial = kNoTutorial;
    Car* mWinner = nullptr;
    bool mFinalRanks = false;  // the places after the end are set
};
