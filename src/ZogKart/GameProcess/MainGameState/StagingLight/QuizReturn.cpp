// The launch quizzes' way back to the race.
#include "ZogKart/GameProcess/MainGameState/StagingLight/QuizReturn.h"

#include "ZogKart/GameProcess/MainGameState/MainGameScene/MainGameScene.h"
#include "ZogKart/GameProcess/MainGameState/MainGameSceneID.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"

namespace StagingLight {

void ReturnToRaceWithBoost(GameState* owner, ::MainGameScene* fallback, int correctCount) {
    ::MainGameScene* race = fallback;
    if (owner != nullptr) {
        owner->PopScene(nullptr);
        if (auto* state = dynamic_cast<MainGameState*>(owner))
            if (auto* first = dynamic_cast<::MainGameScene*>(state->GetStaticScene(EMGS_MAIN_GAME))) race = first;
    }
    if (race != nullptr) race->AddPlayerBoostAndBegingRace(correctCount);
}

}  // namespace StagingLight
