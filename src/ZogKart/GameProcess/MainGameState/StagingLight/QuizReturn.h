// The launch quizzes' way back to the race: the quiz pops itself and the
// race scene starts the race with the player's boost for the right answers.
#pragma once

class GameState;
class MainGameScene;

namespace StagingLight {

// Pops the quiz from owner, then gives the main game state's race scene (or
// fallback when the owner is no main game state or has none) the count of
// right answers to start the race with; nothing without either.
void ReturnToRaceWithBoost(GameState* owner, ::MainGameScene* fallback, int correctCount);

}  // namespace StagingLight
