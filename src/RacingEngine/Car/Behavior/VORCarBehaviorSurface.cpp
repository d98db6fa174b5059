// VORCarBehavior: the road surface under the player kart: its speed
// factor, the slide cap of sand and grass, the ride sounds and the dust and
// splash of the kart's renderer.
#include "General/Audio/AudioDevice.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace {

// 0.7: the top-speed factor in water.
constexpr fx32 kWaterFactor = 2867;

// The kinds with a row of their own; 5, 6 and those above 8 ride as plain road.
int32_t knownKind(uint32_t kind) { return (kind == 5 || kind == 6 || kind > 8) ? 0 : static_cast<int32_t>(kind); }

bool sandOrGrass(int32_t kind) { return kind >= 1 && kind <= 4; }

bool water(int32_t kind) { return kind == 7 || kind == 8; }

}  // namespace

void VORCarBehavior::updateRoadSurface(fx32) {
    if (!isPlayerKart() || !mOnGround || mCar.mTrackPosition == nullptr) return;
    const int32_t kind = mCar.mWaterVolume != nullptr ? 7 : knownKind(mCar.mTrackPosition->mLane.mSurfaceType);
    const bool stopped = mSpeed == 0;
    CarLook& renderer = mCar.getRenderer();
    AudioDevice* audio = AudioDevice::sExists() ? AudioDevice::sInstance() : nullptr;
    const bool changed = kind != mSurface;
    if (changed) {
        if (mSurface == 4) renderer.mDustRequest = False;
        if (water(mSurface)) renderer.mSplashRequest = False;
        if (mSurfaceCue != 0 && audio != nullptr) audio->StopSoundCue(mSurfaceCue, Fixed());
        mSurfaceCue = 0;
        mSurface = kind;
    }
    fx32 factor = 4096;
    if (sandOrGrass(kind)) factor = sCommonParam.mRoadSurfaceCoefficient;
    if (kind == 7) factor = kWaterFactor;
    mSpeedCoefficient.mSurface = factor;
    if (sandOrGrass(kind)) {
        const fx32 cap = gMulFx32(mMaxSpeed, factor);
        if (mSlideSpeed > cap) mSlideSpeed = cap;
    }
    if (kind == 4) renderer.mDustRequest = True;
    if (water(kind)) renderer.mSplashRequest = True;
    if (audio == nullptr) return;
    if (kind == 2 || kind == 4) {
        if (!stopped && mSurfaceCue == 0 && isRaceRunning()) mSurfaceCue = audio->PlaySoundCue("tie_grass_ride");
        if (stopped && !changed && mSurfaceCue != 0) {
            audio->StopSoundCue(mSurfaceCue, Fixed());
            mSurfaceCue = 0;
        }
    }
    if (water(kind) && mSurfaceCue == 0 && isRaceRunning()) mSurfaceCue = audio->PlaySoundCue("tie_water_ride");
}
