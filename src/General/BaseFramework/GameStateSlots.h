// The game manager's game-state slots as screens look them up: the game
// manager, built above the screens, registers its slot array when it creates
// its states and withdraws it before deleting them. With none registered
// every slot is empty.
#pragma once
#include "General/BaseFramework/GameState.h"

class GameManager;

namespace GameStateSlots {

// Registers count slots (null withdraws) and the manager that owns them, which
// screens ask to launch a state. Withdrawing slots that are not the registered
// ones changes nothing.
void Register(GameState* const* slots, int count, GameManager* manager = nullptr);
void Withdraw(GameState* const* slots);
int Count();
// The manager registered with the slots, or null.
GameManager* Manager();
// The state in slot, or null (also outside 0 .. Count() - 1).
GameState* Get(int slot);

// The state of the first slot that holds a T, or null.
template <class T>
T* FindFirst() {
    for (int slot = 0; slot < Count(); ++slot)
        if (T* state = dynamic_cast<T*>(Get(slot))) return state;
    return nullptr;
}

}  // namespace GameStateSlots
