// TutorialTargetWordRace: the build-a-word lesson: a spoken script over a
// target-word game of one word that points the player to the next letter
// bubble, cheers each letter and ends the race at the end of the lap. No
// flow of the game makes it.
#pragma once
#include <cstdint>

#include "ZogKart/Race/QZTutorial.h"

class TargetWordManager;

class TutorialTargetWordRace : public QZTutorial {
public:
    enum Step { STEP_NONE = 0, STEP_OPENING = 1, STEP_FIRST_LETTER = 2, STEP_LETTERS = 3, STEP_WORD_DONE = 4 };

    TutorialTargetWordRace() = default;

    // The base's set-up, then the word game (its curriculum started) and
    // the target-word display, each made once.
    Boolean init(Scene* scene, TextureManager* textureManager) override;
    // The letter groups placed, the base's ready stage, the opening lines.
    void NotifyRaceReadyStageBegin() override;
    // The race's frame, then the word game's.
    void UpdateRaceGoStage(fx32 dt) override;
    void updateLogic(fx32 dt, Boolean controlsOn) override;
    // The lap over: the closing lines and the race over.
    void CheckRaceFinish() override;
    bool filter(ETrackObjectType type) override;

    int step() const { return mStep; }

private:
    TargetWordManager* words() const;
    // The section after the player's in the race's direction; -1 without one.
    int nextSection() const;

    int32_t mStep = STEP_NONE;
    int mOpeningSequence = 0;
    uint8_t mFirstPromptSaid = 0;
    fx32 mTimer = 0;
    uint8_t mOneMoreSaid = 0;
};
