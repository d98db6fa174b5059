// The launch quizzes' way back to the race: the quiz pops itself and the
// race scene starts the race with the player's boost for the right answers.
#pragma once

class GameState;
class IMainGameScene;

namespace StagingLight {

// Pops the quiz from owner, then gives the owner's race scene (its scene
// EMGS_MAIN_GAME when that is a race scene; else fallback) the count of
// right answers to start the race with; nothing without either. Only the
// main game state holds a race scene in its table.
void ReturnToRaceWithBoost(GameState* owner, IMainGameScene* fallback, int correctCount);

}  // namespace StagingLight
