// CameraModifier: the shake channels' start, their per-frame flips and the
// offsets they leave on the camera.
#include "RacingEngine/Display/Camera/CameraModifier.h"

#include "General/Math/FxArith.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"

CameraModifier::CameraModifier(Camera* camera) : mCamera(camera) {}

// A negative value flips the extent positive and starts the channel in the negative direction. A
// positive value keeps whatever direction the channel already had. Dividing the interval by 1000
// turns milliseconds into seconds, so 50 ms (204800) becomes 204. The decrement spreads the extent
// over times flips, so extent 4096 with times 4 loses 1024 at each flip.
void CameraModifier::beginShaking(int mask, const fx32* values, const int32_t* times, const fx32* intervals) {
    mMask = static_cast<uint32_t>(mask);
    mActive = True;
    for (int i = 0; i < kChannels; ++i) {
        mExtent[i] = values[i];
        if (values[i] < 0) {
            mExtent[i] = fxa::neg32(values[i]);
            mDirection[i] = False;
        }
        mInterval[i] = intervals[i] / 1000;
        mTimer[i] = 0;
        mDecrement[i] = times[i] > 0 ? mExtent[i] / times[i] : 0;
    }
}

void CameraModifier::endShaking() {
    if (mActive) reset();
}

void CameraModifier::reset() {
    mMask = 0x3F;
    mActive = False;
    for (int i = 0; i < kChannels; ++i) {
        mExtent[i] = mDecrement[i] = mInterval[i] = mTimer[i] = 0;
        mDirection[i] = False;
    }
}

// Channels 3 to 5 also get an axis through i % 3, but apply does not use it for turns.
void CameraModifier::updateShaking(long dt) {
    if (!mActive) return;
    // The view matrix's columns are the camera's right, up and look axes.
    const MtxFx43& m = mCamera->view;
    const VecFx32 axes[3] = {
        {m.m[0][0], m.m[1][0], m.m[2][0]}, {m.m[0][1], m.m[1][1], m.m[2][1]}, {m.m[0][2], m.m[1][2], m.m[2][2]}};
    Boolean result = False;
    // result is overwritten by each enabled channel, so the highest enabled channel decides when
    // the whole shake ends.
    for (int i = 0; i < kChannels; ++i)
        if (mMask & (1u << i)) result = calculateShakingValue(dt, axes[i % 3], static_cast<ShakingType>(i));
    if (result && mActive) endShaking();
}

// The timer counts up by dt; once it passes the interval it restarts from 0, the direction flips
// and the extent shrinks. With decrement 1024, a start extent of 4096 reaches 0 after four flips,
// and the channel then reports True.
Boolean CameraModifier::calculateShakingValue(long dt, const VecFx32& axis, ShakingType channel) {
    const int i = channel;
    mTimer[i] = fxa::add32(mTimer[i], static_cast<fx32>(dt));
    if (mTimer[i] > mInterval[i]) {
        mTimer[i] = 0;
        mDirection[i] = mDirection[i] ? False : True;
        mExtent[i] = fxa::sub32(mExtent[i], mDecrement[i]);
    }
    if (mExtent[i] < 1) return True;
    apply(mDirection[i] ? mExtent[i] : fxa::neg32(mExtent[i]), axis, channel);
    return False;
}

// Moves are added to the eye each frame and not taken back, so the offsets build up on the
// position.
void CameraModifier::apply(fx32 v, const VecFx32& axis, ShakingType channel) {
    if (channel <= Shake_Look) {
        VEC_MultAdd(v, &axis, &mCamera->position, &mCamera->position);
        return;
    }
    // Turns need the camera's own axes (race and free cameras).
    auto* axes = dynamic_cast<CameraAxes*>(mCamera);
    if (!axes) return;
    if (channel == Shake_Yaw) axes->yaw(v);
    else if (channel == Shake_Pitch) axes->pitch(v);
    else axes->roll(v);
}
