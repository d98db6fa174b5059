// What the word activities of a race share: the projection of a world point
// onto the screen, with which the activities and the heads-up display place
// their effects over objects of the 3D world.
#pragma once
#include "RacingEngine/Common/Vector2Fx.h"
#include "RacingEngine/Common/Vector3Fx.h"

class Camera;

// The screen position of worldPos seen through the camera, in whole pixels
// as fx32 ((0, 0) top left, y downward). A point behind the camera or in its
// plane (w <= 0), or no camera, gives the off-screen pixel (-1, -1).
Vector2Fx transformWorldPosToScreen(Camera* camera, const Vector3Fx& worldPos);
