// CarStateHippoJump: the hops along a hippo belly's chain of points.
#include "RacingEngine/Car/Behavior/CarStateHippoJump.h"

#include "General/Audio/AudioDevice.h"
#include "General/Debug/Assert.h"
#include "General/Math/MathUtil.h"
#include "RacingEngine/Car/Behavior/StateChecks.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Parts/KartHippoBelly.h"
#include "RacingEngine/Common/Vector2Fx.h"
#include "RacingEngine/GamePlay/TrackObject/Core/HippoBellyResources.h"
#include "RacingEngine/GamePlay/TrackObject/Core/HippoBellyUnitAdvanced.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace {

using V = VORCarBehavior;

// Components smaller than this count as 0 in the sign comparisons.
constexpr fx32 kDeadZone = 200;

// Components strictly between -200 and 200 become 0. For example, 150 and -150 both read as 0,
// while 200 and -200 are kept. A near-zero component therefore never counts as a sign change.
fx32 deadZoned(fx32 c) { return (c < kDeadZone && c > -kDeadZone) ? 0 : c; }

// Some pair of matching components (each dead-zoned) has opposite signs.
bool oppositeSomewhere(const Vector3Fx& a, const Vector3Fx& b) {
    // Each pair of components is multiplied in 64 bits because two fx32 values near full range can
    // overflow 32 bits. A negative product means the two components have opposite signs. A
    // dead-zoned 0 gives a product of 0, which never counts.
    const fx32 pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z};
    for (int k = 0; k < 3; ++k)
        if (int64_t(deadZoned(pa[k])) * deadZoned(pb[k]) < 0) return true;
    return false;
}

// Normalises the by-value copy, so the caller's vector is left as it was.
Vector3Fx normalised(Vector3Fx v) {
    v.normalize();
    return v;
}

// The horizontal distance from a to b.
fx32 flatDistance(const Vector3Fx& a, const Vector3Fx& b) {
    // Only the x and z differences are used, so hop length and hop progress ignore height.
    return Vector2Fx(fxa::sub32(b.x, a.x), fxa::sub32(b.z, a.z)).getNorm();
}

// Drops y and passes the raw x and z as Fixed values to the Math3D 2D helpers that turnedBody
// uses.
Math3D::vec2 flatInCarStateHippoJump(const Vector3Fx& v) {
    return Math3D::vec2(Fixed::fromRaw(v.x), Fixed::fromRaw(v.z));
}

}  // namespace

// The hippo-jump message must already have stored the belly. The kart leaves from the first valid
// unit and aims at the unit after it.
void CarStateHippoJump::begin(const VORCarAction& action) {
    CarStatusState::begin(action);
    QZK_ASSERT_MSG(mHippoBellyRef != nullptr, "mHippoBellyRef");
    mCurrentHippoUnitRef = mHippoBellyRef->GetValidFirstUnit();
    QZK_ASSERT_MSG(mCurrentHippoUnitRef != nullptr, "mCurrentHippoUnitRef");
    mCurrentObjectUnitRef = mCurrentHippoUnitRef->GetValidNextUnit();
    QZK_ASSERT_MSG(mCurrentObjectUnitRef != nullptr, "mCurrentObjectUnitRef");
    // The speed is stashed and zeroed for the whole chain; end gives it back.
    mSavedSpeed = mBehavior->mSpeed;
    mBehavior->mSpeed = 0;
    // A false result needs no handling here. startHop has already cleared the target and requested
    // normal driving, and update waits until that switch happens.
    startHop();
}

bool CarStateHippoJump::startHop() {
    // A target at 1 raw unit of flat distance or less would give a parabola whose start and end
    // share x = 0. Such a target is passed over: it becomes the point left behind, and the next
    // unit becomes the target.
    while (flatDistance(mBehavior->mPosition, mCurrentObjectUnitRef->mHopPoint) <= 1) {
        const HippoBellyUnitAdvanced* next = mCurrentObjectUnitRef->GetValidNextUnit();
        if (next == nullptr) {
            // A null target is what makes update skip its frames until the pending switch to
            // normal driving takes place.
            mCurrentObjectUnitRef = nullptr;
            mBehavior->ChangeStateTo(V::BS_NORMALDRIVE);
            return false;
        }
        mCurrentHippoUnitRef = mCurrentObjectUnitRef;
        mCurrentObjectUnitRef = next;
    }
    RefreshInternalState();
    return true;
}

void CarStateHippoJump::RefreshInternalState() {
    QZK_ASSERT_MSG(mCurrentHippoUnitRef != nullptr, "mCurrentHippoUnitRef");
    QZK_ASSERT_MSG(mCurrentObjectUnitRef != nullptr, "mCurrentObjectUnitRef");
    // The parabola lives in a local frame: x is the flat distance from mHopStart and y is the
    // world height. For example, start height 10, target height 4, flat length 8 and jump height 3
    // give the points (0,10), (8,4) and the peak (4,13).
    mHopStart = mBehavior->mPosition;
    const Vector3Fx& target = mCurrentObjectUnitRef->mHopPoint;
    const Vector2Fx d(fxa::sub32(target.x, mHopStart.x), fxa::sub32(target.z, mHopStart.z));
    const fx32 length = d.getNorm();
    // mHopDir has y = 0, so moving along it never changes height; only the parabola sets y.
    mHopDir = normalised(Vector3Fx(d.x, 0, d.y));
    const fx32 peak =
        fxa::add32(mHopStart.y > target.y ? mHopStart.y : target.y, mHippoBellyRef->getHippoResource()->mJumpHeight);
    mHopParabola.defFromPoints(Vector2Fx(0, mHopStart.y), Vector2Fx(length, target.y), Vector2Fx(length / 2, peak));
}

Vector3Fx CarStateHippoJump::turnedBody(fx32 dt) const {
    const Vector3Fx& body = mBehavior->mCarDir;
    const fx32 most = gMulFx32(dt, mHippoBellyRef->getHippoResource()->mRotateSpeed);
    // The sign of the flat cross product picks the side of the turn. A result of 0 or below turns
    // by -most, and a positive result turns by +most.
    const bool clockwise = VecCrosssMulti(flatInCarStateHippoJump(body), flatInCarStateHippoJump(mHopDir)) <= 0;
    const Math3D::vec2 t =
        VecRotate(flatInCarStateHippoJump(body), Fixed::fromRaw(clockwise ? fxa::neg32(most) : most));
    const Vector3Fx turned(t.x.raw(), body.y, t.y.raw());
    // Suppose any component of the offset from the body to the hop direction changes sign after
    // the turn. Then the turn went past the hop direction, and the hop direction itself is
    // returned.
    const Vector3Fx before = normalised(mHopDir - body), after = normalised(mHopDir - turned);
    return oppositeSomewhere(before, after) ? mHopDir : turned;
}

bool CarStateHippoJump::passedTarget(const Vector3Fx& p) const {
    // P counts as past the target once the direction from P to the target has any component
    // opposite to mHopDir's. The dead zone keeps tiny components out of this test.
    return oppositeSomewhere(normalised(mCurrentObjectUnitRef->mHopPoint - p), mHopDir);
}

void CarStateHippoJump::update(fx32 dt) {
    V& b = *mBehavior;
    QZK_ASSERT_MSG((b.mStatus & V::CBS_HIPPOJUMP) != 0, "bSet");
    // The chain ended before a hop could start: normal driving is on its way.
    if (mCurrentObjectUnitRef == nullptr) return;
    const fx32 step = gMulFx32(dt, mHippoBellyRef->getHippoResource()->mJumpSpeed);
    // The new position starts from the lane's ground point, not from mPosition, and moves one step
    // along mHopDir. Its height is then replaced by the parabola's value at the flat distance
    // covered from the hop's start.
    Vector3Fx p = b.getCar().mTrackPosition->mLane.mGroundPosition + mHopDir * step;
    p.y = mHopParabola.getValue(flatDistance(mHopStart, p));
    // The exact equality test skips the turn once the body has snapped onto the hop direction.
    const Vector3Fx body = b.mCarDir == mHopDir ? mHopDir : turnedBody(dt);
    b.updateCarInfo(p, body);
    // While the target is ahead, the kart keeps flying. Once past it, the target becomes the point
    // left behind, and the next hop starts from the current position.
    if (!passedTarget(p)) return;
    const HippoBellyUnitAdvanced* next = mCurrentObjectUnitRef->GetValidNextUnit();
    if (next == nullptr) {
        b.ChangeStateTo(V::BS_NORMALDRIVE);
        return;
    }
    mCurrentHippoUnitRef = mCurrentObjectUnitRef;
    mCurrentObjectUnitRef = next;
    // The sound plays only when a new hop actually starts, not when the chain runs out.
    if (startHop()) playHopSound();
}

void CarStateHippoJump::playHopSound() const {
    // No sound is played after the race is over or when no audio device exists.
    if (gIsRaceOver() || !AudioDevice::sExists()) return;
    AudioDevice* audio = AudioDevice::sInstance();
    const Vector3Fx& at = mBehavior->getCar().mPosition;
    const SoundCueID cue = audio->Play3DSoundCue("fs_jump_02");
    audio->UpdateSoundCue3DAttributes(
        cue, Math3D::vec3(Fixed::fromRaw(at.x), Fixed::fromRaw(at.y), Fixed::fromRaw(at.z)), Math3D::vec3());
}

// Dropping the belly means the next jump needs a new message. The speed saved by begin is restored
// before the status bit is cleared.
void CarStateHippoJump::end() {
    mHippoBellyRef = nullptr;
    mCurrentHippoUnitRef = nullptr;
    mBehavior->mSpeed = mSavedSpeed;
    mSavedSpeed = 0;
    CarStatusState::end();
}
