// The launch quizzes' way back to the race.
#include "ZogKart/GameProcess/MainGameState/StagingLight/QuizReturn.h"

#include "General/BaseFramework/GameState.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/MainGameScene.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/MainGameSceneID.h"

namespace StagingLight {

void ReturnToRaceWithBoost(GameState* owner, ::MainGameScene* fallback, int correctCount) {
    ::MainGameScene* race = fallback;
    if (owner != nullptr) {
        owner->PopScene(nullptr);
        if (auto* first = dynamic_cast<::MainGameScene*>(owner->GetStaticScene(EMGS_MAIN_GAME))) race = first;
    }
    if (race != nullptr) race->AddPlayerBoostAndBegingRace(correctCount);
}

}  // namespace StagingLight
