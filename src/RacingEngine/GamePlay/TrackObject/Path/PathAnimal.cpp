// PathAnimal: placement, path targets, turning, the hit and the throw.
#include "RacingEngine/GamePlay/TrackObject/Path/PathAnimal.h"

#include <cstdint>

#include "General/Math/FxArith.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/GamePlay/TrackObject/Core/RaceRuleBytes.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/SweptHit.h"
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_AIPathTrackObject.h"
#include "RacingEngine/Physics/Shapes/Circle.h"
#include "RacingEngine/System/SR_AllocAndFree.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/ObstaclePathInfo.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "RacingEngine/Weapon/Weapon.h"
#include "RacingEngine/Weapon/WeaponManager.h"

namespace PathAnimal {

namespace {

// The thrown kart's speed replaces its current speed outright.
constexpr fx32 kThrowSpeed = 40960;  // 10.0

// The hit block: the nearest point of the kart's axis and its place on it.
struct HitBlock {
    // x and z hold the nearest point of the kart's axis in the ground plane. t holds its parameter
    // along the axis, as the capsule test returned it.
    int32_t x, z, t;
};
// The allocation in hit and the recorded mDataSize both use this size, so changing the fields
// changes both.
static_assert(sizeof(HitBlock) == 12, "the hit block is 12 bytes");

}  // namespace

void place(VOR_AIPathTrackObject& animal, fx32 front, fx32 back, fx32 radius) {
    // A bad section index or a missing track position leaves the animal where it is.
    const TrackSection* section =
        gTrackInfo != nullptr ? gTrackInfo->getTrackSection(animal.mTrackSectionIndex) : nullptr;
    CarOnTrack* position = animal.getTrackPosition();
    if (section == nullptr || position == nullptr) return;
    // setPosition takes forward before side, and computePosition takes side before forward. Both
    // get the same start point, so the track position and mPosition agree.
    position->setPosition(section, animal.mStartForwardDistance, animal.mStartSideDistance, True, False);
    position->setCapsuleParameters(front, back, radius, False);
    section->computePosition(animal.mStartSideDistance, animal.mStartForwardDistance, animal.mPosition);
}

Vector3Fx pointPosition(const ObstaclePathPoint& point) {
    Vector3Fx out;
    const TrackSection* section = gTrackInfo != nullptr ? gTrackInfo->getTrackSection(point.mSectionId) : nullptr;
    // Without a section, out keeps its default value.
    if (section != nullptr) section->computePosition(point.mSideDistance, point.mForwardDistance, out);
    return out;
}

Boolean advanceTarget(VOR_AIPathTrackObject& animal, Vector3Fx& target) {
    if (animal.mPathInfo == nullptr) return False;
    // The cursor moves on every time this is called, so the caller decides when a target counts as
    // reached.
    animal.mPathInfo->locateNextTargetPointForce();
    target = pointPosition(*animal.mPathInfo->getTargetPoint());
    return True;
}

fx32 targetMarker(const VOR_AIPathTrackObject& animal) {
    // A cursor is assumed always to have a target point.
    return animal.mPathInfo != nullptr ? animal.mPathInfo->getTargetPoint()->mValue1 : 0;
}

Vector3Fx flatDirection(const Vector3Fx& from, const Vector3Fx& to) {
    // Dropping y keeps the direction flat, so a slope between the points does not tilt it.
    Vector3Fx d(fxa::sub32(to.x, from.x), 0, fxa::sub32(to.z, from.z));
    d.normalize();
    return d;
}

void turn(const VOR_AIPathTrackObject& animal, Vector3Fx& heading, fx32& turned, fx32 step) {
    const CarOnTrack* position = animal.getTrackPosition();
    // Without a track position the normal falls back to straight up (4096, which is 1.0).
    const Vector3Fx normal = position != nullptr ? position->mLane.mGroundNormal : Vector3Fx(0, 4096, 0);
    Matrix33Fx rotation;
    // Because turned accumulates the steps, a caller can compare it with kHalfTurn or kFullTurn.
    rotation.defRotate(normal, Angle(step));
    heading = heading * rotation;
    // Renormalising each step stops fixed-point rounding from changing the heading's length over
    // many turns.
    heading.normalize();
    turned = fxa::add32(turned, step);
}

void glide(Vector3Fx& position, const Vector3Fx& heading, fx32 dt, fx32 speed) {
    // For example, dt 273 (about 1/15 s) and speed 8192 (2.0) give a distance of about 546 raw
    // units this frame.
    const fx32 distance = SweptHit::mulSaturated(dt, speed);
    position.x = fxa::add32(position.x, SweptHit::mulSaturated(heading.x, distance));
    position.y = fxa::add32(position.y, SweptHit::mulSaturated(heading.y, distance));
    position.z = fxa::add32(position.z, SweptHit::mulSaturated(heading.z, distance));
}

CollideResult hit(CollideObject& animal, const Vector3Fx& position, CollideObject* other, fx32 radius) {
    CollideResult r;
    // Only karts on a track section are tested, and anything else returns the default result.
    if (other == nullptr || other->getClass() != ECO_Car) return r;
    const CarOnTrack* track = other->getTrackPosition();
    if (track == nullptr || track->mLane.mSection == nullptr) return r;
    // The circle lies in the ground plane at the animal's (x, z), with Vector2Fx's y carrying z.
    // The same holds for nearest.
    const Circle circle(Vector2Fx(position.x, position.z), radius);
    Vector2Fx nearest;
    int32_t t = 0;
    if (!track->mCapsule.capsuleCircleCollision(circle, track->mLane.mSection, nearest, t)) return r;
    // The block travels with the result as mData and throwKart frees it. If the allocation fails,
    // the hit is dropped.
    auto* block = static_cast<HitBlock*>(_gMemAlloc(sizeof(HitBlock)));
    if (block == nullptr) return r;
    *block = HitBlock{nearest.x, nearest.y, t};
    r.mReceiver = &animal;
    r.mOther = other;
    r.mHit = True;
    r.mData = block;
    r.mDataSize = static_cast<int>(sizeof(HitBlock));
    return r;
}

Boolean throwKart(const VOR_AIPathTrackObject& animal, const Vector3Fx& heading, fx32 radius, CollideInfo& info) {
    auto* block = static_cast<HitBlock*>(info.mData);
    CollideObject* other = info.mCollideObject;
    // The block is freed on every exit from here on, including this refusal.
    if (block == nullptr || other == nullptr || other->getClass() != ECO_Car) {
        gMemFree(block);
        return False;
    }
    Car* kart = static_cast<Car*>(other);
    Weapon* crate = nullptr;
    // When the second mode byte is not 2, a crate held by the kart absorbs the hit: its effect is
    // discarded and the kart stays upright.
    if (!RaceRuleBytes::secondModeIsTwo() && WeaponManager::ms_Singleton != nullptr &&
        WeaponManager::ms_Singleton->isCarHasCrate(kart, crate)) {
        if (crate != nullptr) crate->discardEffect(*kart, nullptr);
        gMemFree(block);
        return False;
    }
    // The point is copied out before the block is freed.
    const Vector3Fx nearest(block->x, 0, block->z);
    gMemFree(block);
    const CarOnTrack* position = animal.getTrackPosition();
    // The centre is the animal's ground position on its track position, or its own position when
    // it has none.
    const Vector3Fx centre = position != nullptr ? position->mLane.mGroundPosition : animal.mPosition;
    // n points flat from the animal's centre toward the kart's axis.
    Vector3Fx n = flatDirection(centre, nearest);
    n = Vector3Fx(SweptHit::mulSaturated(n.x, radius), 0, SweptHit::mulSaturated(n.z, radius));
    n.normalize();
    VORCarBehavior& behavior = kart->mBehavior;
    const Vector3Fx c = n.crossProduct(heading);
    const fx32 d = behavior.mCarDir.dotProduct(heading);
    // flip holds when exactly one of these is true: the axis point lies on the negative side of
    // the heading (c.y < 0), or the kart faces against the heading (d < 0). For example, with both
    // negative there is no flip.
    const bool flip = (c.y < 0) != (d < 0);
    behavior.beginTurnOver();
    // away points sideways to the kart, its direction crossed with its up. It is negated on flip
    // so the kart always leaves the animal's side.
    Vector3Fx away = behavior.mCarDir.crossProduct(behavior.mCarUp);
    if (flip) away = -away;
    // The roll follows the same choice: 5 with flip, 7 without.
    behavior.setRollInAirDir(ECarRollDirection(flip ? 5 : 7));
    away.normalize();
    // beginTurnOver comes first. The new direction, the TURN_OVER action and the speed then
    // replace the kart's motion.
    behavior.mVelocityDir = away;
    behavior.mIncomingAction.mAction |= VORCarAction::TURN_OVER;
    behavior.mSpeed = kThrowSpeed;
    return True;
}

}  // namespace PathAnimal
