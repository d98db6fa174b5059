// The script-style queries over the input manager singleton.
#include "General/InputSystem/InputScriptQueries.h"

#include <cstdint>

#include "General/InputSystem/InputManager.h"

namespace {

// Indexes the table by the name's first byte, read as unsigned so it stays within 0..255; a null
// name reads entry 0, the same entry as an empty name.
uint32_t keyMask(const char* name) {
    const unsigned char first = name != nullptr ? static_cast<unsigned char>(name[0]) : 0;
    return InvKeyMapTable[first];
}

}  // namespace

bool imIsJustTouched() { return InputManager::instance()->getTouchScreen().isPointerHit(); }

bool imIsTouched() { return InputManager::instance()->getTouchScreen().isPointerPressed(); }

// True when a held button shares a bit with the name's entry; an all-zero entry gives false.
bool imIsKeyPressed(const char* name) {
    return (InputManager::instance()->getGamePad().getCurrent() & keyMask(name)) != 0;
}

// Same test against the buttons that went down this frame.
bool imIsTriggered(const char* name) {
    return (InputManager::instance()->getGamePad().getPressed() & keyMask(name)) != 0;
}

// Same test against the buttons that went up this frame.
bool imIsReleased(const char* name) {
    return (InputManager::instance()->getGamePad().getReleased() & keyMask(name)) != 0;
}
