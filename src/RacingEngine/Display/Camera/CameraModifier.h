// CameraModifier: shakes the race camera. Up to six channels push the eye
// along the camera's right, up and look axes and turn it by small yaw, pitch
// and roll angles; each flips direction at its own interval and loses a
// fixed part of its extent at every flip. The chase camera starts a shake,
// then updates the modifier once a frame after placing the camera and before
// the camera computes its matrices.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"
#include "General/Math/FxVec.h"

class Camera;

class CameraModifier {
public:
    enum ShakingType { Shake_Right = 0, Shake_Up = 1, Shake_Look = 2, Shake_Yaw = 3, Shake_Pitch = 4, Shake_Roll = 5 };
    static constexpr int kChannels = 6;

    explicit CameraModifier(Camera* camera);

    // Starts a shake: mask bit i enables channel i; values are the start
    // extents, times the flips to die out over, intervals the flip times in
    // fx32 milliseconds (six entries each, channel order).
    void beginShaking(int mask, const fx32* values, const int32_t* times, const fx32* intervals);
    // One frame of dt fx32 seconds.
    void update(long dt) { updateShaking(dt); }
    // Stops a running shake; nothing when none runs.
    void endShaking();
    // Stop and clear unconditionally.
    void reset();
    void resetShaking() { reset(); }
    // Advances one channel and applies its offset; True when its extent
    // has run out (nothing applied then).
    Boolean calculateShakingValue(long dt, const VecFx32& axis, ShakingType channel);

    Camera* mCamera;
    uint32_t mMask = 0x3F;
    Boolean mActive = False;
    Boolean mDirection[kChannels] = {};
    fx32 mExtent[kChannels] = {};
    fx32 mDecrement[kChannels] = {};
    fx32 mInterval[kChannels] = {};
    fx32 mTimer[kChannels] = {};

private:
    void updateShaking(long dt);
    // Moves the eye along the axis or turns the camera by v.
    void apply(fx32 v, const VecFx32& axis, ShakingType channel);
};
