// The launch quizzes' way back to the race.
#include "ZogKart/GameProcess/MainGameState/StagingLight/QuizReturn.h"

#include "General/BaseFramework/GameState.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/IMainGameScene.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/MainGameSceneID.h"

namespace StagingLight {

void ReturnToRaceWithBoost(GameState* owner, IMainGameScene* fallback, int correctCount) {
    IMainGameScene* race = fallback;
    if (owner != nullptr) {
        // The quiz is popped before the table is read; the fallback serves when there is no owner
        // or its EMGS_MAIN_GAME entry is not a race scene, and correctCount passes on unchanged.
        owner->PopScene(nullptr);
        if (auto* first = dynamic_cast<IMainGameScene*>(owner->GetStaticScene(EMGS_MAIN_GAME))) race = first;
    }
    if (race != nullptr) race->AddPlayerBoostAndBegingRace(correctCount);
}

}  // namespace StagingLight
