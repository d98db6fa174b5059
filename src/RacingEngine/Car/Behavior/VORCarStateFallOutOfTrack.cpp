// VORCarStateFallOutOfTrack: the drop sound, the sinking drift and the
// respawn at the end of the fall.
#include "RacingEngine/Car/Behavior/VORCarStateFallOutOfTrack.h"

#include "General/Audio/AudioDevice.h"
#include "RacingEngine/Car/Behavior/StateChecks.h"
#include "RacingEngine/Common/RacingMath.h"

namespace {

// 0.5 in the 4096 scale: the fall sinks with half the common gravity.
constexpr fx32 kHalf = 2048;

}  // namespace

void VORCarStateFallOutOfTrack::begin(const VORCarAction&) {
    mFallTime = kFallTime;
    // Assigned rather than or-ed, so the fall bit becomes the whole status word.
    mBehavior->mStatus = VORCarBehavior::CBS_FALLOUTOFTRACK;
    // The sound is skipped after the race and without an audio device; the fall itself still runs.
    if (gIsRaceOver() || !AudioDevice::sExists()) return;
    AudioDevice* audio = AudioDevice::sInstance();
    const Vector3Fx& at = mBehavior->mPosition;
    const SoundCueID cue = audio->Play3DSoundCue("fs_drop");
    audio->UpdateSoundCue3DAttributes(
        cue, Math3D::vec3(Fixed::fromRaw(at.x), Fixed::fromRaw(at.y), Fixed::fromRaw(at.z)), Math3D::vec3());
}

void VORCarStateFallOutOfTrack::update(fx32 dt) {
    CarStatusState::update(dt);
    VORCarBehavior& b = *mBehavior;
    // Tested before the timer is lowered, so the respawn comes on the update after the one that
    // took the time to 0 or below. With dt 68, 49 updates run the 3276 out and the 50th respawns.
    if (mFallTime <= 0) {
        b.mFalling = False;
        b.requestRespawn();
        return;
    }
    mFallTime = fxa::sub32(mFallTime, dt);
    const fx32 d = gMulFx32(dt, b.mFallSpeed);
    const fx32 sink = gMulFx32(gMulFx32(kHalf, VORCarBehavior::sCommonParam.mGravity), dt);
    b.setGravitySpeed(fxa::sub32(b.mGravitySpeed, sink));
    // The vertical move uses the gravity speed already lowered this frame.
    b.setPosition(b.mPosition + b.mFallDir * d + Vector3Fx(0, gMulFx32(dt, b.mGravitySpeed), 0));
}
