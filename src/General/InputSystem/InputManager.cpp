// The input manager's frame update and its key-name table.
#include "General/InputSystem/InputManager.h"

#include <cstring>

uint32_t InvKeyMapTable[256];

InputManager::InputManager() { std::memset(InvKeyMapTable, 0, sizeof InvKeyMapTable); }

void InputManager::update() {
    mPad.update();
    mScreen.update();
    mLatchedPrev[0] = mLatched[0];
    mLatchedPrev[1] = mLatched[1];
    mLatched[0] = 0;
    mLatched[1] = 0;
}

void InputManager::reset() {
    mPad.reset();
    mScreen.reset();
}
