// The registered game-state slots.
#include "General/BaseFramework/GameStateSlots.h"

namespace GameStateSlots {

namespace {
GameState* const* gSlots = nullptr;
int gCount = 0;
GameManager* gManager = nullptr;
}  // namespace

void Register(GameState* const* slots, int count, GameManager* manager) {
    // A count of zero or less stores nothing, so count and manager fall to zero and null as well;
    // Register(p, 0) empties the slots.
    gSlots = count > 0 ? slots : nullptr;
    gCount = gSlots != nullptr ? count : 0;
    gManager = gSlots != nullptr ? manager : nullptr;
}

void Withdraw(GameState* const* slots) {
    // A pointer other than the registered one is ignored, which leaves a newer registration in
    // place.
    if (slots != gSlots) return;
    gSlots = nullptr;
    gCount = 0;
    gManager = nullptr;
}

int Count() { return gCount; }

GameManager* Manager() { return gManager; }

GameState* Get(int slot) { return slot >= 0 && slot < gCount ? gSlots[slot] : nullptr; }

}  // namespace GameStateSlots
