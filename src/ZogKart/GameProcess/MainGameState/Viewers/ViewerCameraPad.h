// The viewers' free camera on the pad: the shoulder buttons fly up and down,
// left and right strafe, up and down walk, each by one step a frame (of a
// pair held together, the first named wins).
#pragma once
#include <cstdint>

#include "General/InputSystem/InputManager.h"
#include "General/RenderSystem/Camera/FPSCamera.h"

inline void moveCameraByPad(FPSCamera& camera, uint32_t held, Fixed step) {
    if (held & BUTTON_SHOULDER_L) camera.Fly(step);
    else if (held & BUTTON_SHOULDER_R) camera.Fly(-step);
    if (held & BUTTON_LEFT) camera.Strafe(-step);
    else if (held & BUTTON_RIGHT) camera.Strafe(step);
    if (held & BUTTON_UP) camera.Walk(step);
    else if (held & BUTTON_DOWN) camera.Walk(-step);
}
