// The race modes' word games behind their creation hooks.
#include "ZogKart/Race/RaceWordGames.h"

#include "ZogKart/GameObjects/GamePlay/WordGame/TargetWordManager.h"
#include "ZogKart/Race/TargetWordRace.h"

namespace RaceWordGames {

namespace {

// The three target-word hooks saved as one set, since Register and Withdraw swap them together.
struct Saved {
    TargetWordRace::ManagerMaker maker = nullptr;
    TargetWordRace::ManagerStep start = nullptr;
    TargetWordRace::ManagerStep bubbles = nullptr;
};
Saved gSaved;

}  // namespace

GadgetManager* MakeTargetWordGame(TargetWordRace& race) { return new TargetWordManager(race.getRaceType()); }

// Does nothing for a game that is not a TargetWordManager, such as the plain default game.
void StartTargetWordGame(GadgetManager& game) {
    if (TargetWordManager* m = dynamic_cast<TargetWordManager*>(&game)) m->StartCurriculum();
}

void SetUpTargetWordBubbles(GadgetManager& game) {
    TargetWordManager* m = dynamic_cast<TargetWordManager*>(&game);
    if (m == nullptr) return;
    m->InitBubbleGroupTank();
    m->UpdateAllBubbles();
}

// Only the maker is tested: when it is already ours, all three hooks count as ours and nothing is
// saved again.
void Register() {
    if (TargetWordRace::sMakeManager == &MakeTargetWordGame) return;
    gSaved = {TargetWordRace::sMakeManager, TargetWordRace::sStartCurriculum, TargetWordRace::sSetUpBubbles};
    TargetWordRace::sMakeManager = &MakeTargetWordGame;
    TargetWordRace::sStartCurriculum = &StartTargetWordGame;
    TargetWordRace::sSetUpBubbles = &SetUpTargetWordBubbles;
}

// Restores the three hooks as saved and empties the set, so a later Register saves afresh.
void Withdraw() {
    if (TargetWordRace::sMakeManager != &MakeTargetWordGame) return;
    TargetWordRace::sMakeManager = gSaved.maker;
    TargetWordRace::sStartCurriculum = gSaved.start;
    TargetWordRace::sSetUpBubbles = gSaved.bubbles;
    gSaved = Saved();
}

}  // namespace RaceWordGames
