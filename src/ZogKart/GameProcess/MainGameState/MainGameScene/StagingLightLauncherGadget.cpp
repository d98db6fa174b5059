// The least launch quiz: over at once with the set count of right answers.
#include "ZogKart/GameProcess/MainGameState/MainGameScene/StagingLightLauncherGadget.h"

#include "ZogKart/GameProcess/MainGameState/MainGameScene/MainGameScene.h"

int StagingLightLauncherGadget::sRightAnswers = 0;

bool StagingLightLauncherGadget::Update(Fixed) {
    if (mDone) return true;
    mDone = true;
    mOwner->PopScene(nullptr);
    if (mRace != nullptr) mRace->AddPlayerBoostAndBegingRace(sRightAnswers);
    return true;
}
