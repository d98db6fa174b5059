// What the word activities of a race share: the base of their managers,
// through which the race mode drives the race's word game, and the
// projection of a world point onto the screen, with which the activities
// and the heads-up display place their effects over objects of the 3D world.
#pragma once
#include "RacingEngine/Common/Vector2Fx.h"
#include "RacingEngine/Common/Vector3Fx.h"

class Camera;

// The screen position of worldPos seen through the camera, in whole pixels
// as fx32 ((0, 0) top left, y downward). A point behind the camera or in its
// plane (w <= 0), or no camera, gives the off-screen pixel (-1, -1).
Vector2Fx transformWorldPosToScreen(Camera* camera, const Vector3Fx& worldPos);

// The race's word game as the race mode drives it. The base plays no game:
// every operation does nothing and the level check reports no change.
class GadgetManager {
public:
    // The curriculum's level event for "no change".
    static constexpr int kNoLevelChange = 4;

    virtual ~GadgetManager() = default;
    virtual void init() {}
    virtual void update(long) {}
    virtual void render() {}
    virtual void showHint() {}
    virtual void allowedShowHint(bool) {}
    // The curriculum's level event after the race: 0 level up, 1 level
    // down, 2 sub-level up, 3 sub-level down, 4 none, 5 done.
    virtual int checkToChangeLevel() { return kNoLevelChange; }
    virtual void checkBadge() {}
    virtual void reset() {}
};
