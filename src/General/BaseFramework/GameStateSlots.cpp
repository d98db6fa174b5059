// The registered game-state slots.
#include "General/BaseFramework/GameStateSlots.h"

namespace GameStateSlots {

namespace {
GameState* const* gSlots = nullptr;
int gCount = 0;
}  // namespace

void Register(GameState* const* slots, int count) {
    gSlots = count > 0 ? slots : nullptr;
    gCount = gSlots != nullptr ? count : 0;
}

void Withdraw(GameState* const* slots) {
    if (slots != gSlots) return;
    gSlots = nullptr;
    gCount = 0;
}

int Count() { return gCount; }

GameState* Get(int slot) { return slot >= 0 && slot < gCount ? gSlots[slot] : nullptr; }

}  // namespace GameStateSlots
