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

// The race's word game as the race mode drives it (the calling order is in
// GadgetRace.h). The base plays no game: every operation does nothing, the
// level check reports no change, and only the hint permission is kept.
class GadgetManager {
public:
    // The curriculum's level event for "no change".
    static constexpr int kNoLevelChange = 4;

    virtual ~GadgetManager() = default;
    // While the race loads, before its track objects exist.
    virtual void init() {}
    // Once per racing frame, dt in fx32 seconds.
    virtual void update(long) {}
    // After the race's track objects.
    virtual void render() {}
    // The hint button: a hint only while the permission is set.
    virtual void showHint() {}
    // The scene's switch of the hint permission; the managers also set and
    // clear it themselves, so the last writer wins.
    virtual void allowedShowHint(bool allowed) { mAllowedShowHint = allowed; }
    // The curriculum's level event after the race: 0 level up, 1 level
    // down, 2 sub-level up, 3 sub-level down, 4 none, 5 done.
    virtual int checkToChangeLevel() { return kNoLevelChange; }
    virtual void checkBadge() {}
    // A restarted race.
    virtual void reset() {}

    bool isHintAllowed() const { return mAllowedShowHint; }

protected:
    bool mAllowedShowHint = false;
};
