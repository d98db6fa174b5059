// TutorialJellyFishRace: the jellyfish catching lesson: a spoken script that
// teaches holding A, catching a jellyfish with B and keeping the right ones,
// and ends the race on the lap after the number to win is reached. No flow
// of the game makes it.
#pragma once
#include <cstdint>

#include "ZogKart/Race/QZTutorial.h"

class JellyFishGadgetManager;

class TutorialJellyFishRace : public QZTutorial {
public:
    enum Step { STEP_NONE = 0, STEP_OPENING = 1, STEP_CATCHING = 2, STEP_FIRST_RIGHT = 3, STEP_KEEP_GOING = 4 };

    TutorialJellyFishRace() = default;

    // The base's set-up, then the jellyfish game and the jellyfish race's
    // display over the race scene's textures, each made once.
    Boolean init(Scene* scene, TextureManager* textureManager) override;
    // The base's ready stage, then the opening lines with the controls off.
    void NotifyRaceReadyStageBegin() override;
    void updateLogic(fx32 dt, Boolean controlsOn) override;
    // The number to win reached, then the next lap: the closing line and the
    // race over.
    void CheckRaceFinish() override;
    bool filter(ETrackObjectType type) override;

    int step() const { return mStep; }

private:
    JellyFishGadgetManager* game() const;
    int rightAnswers() const;
    int playerLap() const;

    int mOpeningSequence = 0;
    int32_t mStep = STEP_NONE;
    fx32 mTimer = 0;
    uint8_t mAHeldSeen = 0;
    int32_t mLastLap = 0;
    uint8_t mFinishPromptSaid = 0;
    uint8_t mPressBSaid = 0;
    int32_t mRightAnswers = 0;
};
