// RaceWordGames: the race modes' word games, registered with their race
// modes' creation hooks by the game at start-up and withdrawn at tear-down
// (the modes' own defaults play no game).
#pragma once

class GadgetManager;
class TargetWordRace;

namespace RaceWordGames {

void Register();
void Withdraw();
// The target-word race's word game, for the race's type.
GadgetManager* MakeTargetWordGame(TargetWordRace& race);
// Its start and its bubbles' set-up at the ready stage; nothing for a word
// game of another kind.
void StartTargetWordGame(GadgetManager& game);
void SetUpTargetWordBubbles(GadgetManager& game);

}  // namespace RaceWordGames
