// PathBox: frames, footprints, steering, the hit and the push-out.
#include "RacingEngine/GamePlay/TrackObject/Path/PathBox.h"

#include "General/Math/FxArith.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/Angle.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/Vector2Fx.h"
#include "RacingEngine/GamePlay/TrackObject/Core/RaceRuleBytes.h"
#include "RacingEngine/Physics/Shapes/Line2D.h"
#include "RacingEngine/Physics/Shapes/VORTriangle3D.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/ObstaclePathInfo.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "RacingEngine/Track/TrackObject.h"
#include "RacingEngine/Weapon/Weapon.h"
#include "RacingEngine/Weapon/WeaponManager.h"

namespace PathBox {

namespace {

// The flat distance at which the current target counts as reached.
constexpr fx32 kReached = 2048;      // 0.5
constexpr fx32 kThrowSpeed = 40960;  // 10.0
constexpr int32_t kRollDirection = 7;
// The least flat movement, in raw units, for pushOut to act. Below it, no motion line is built.
constexpr fx32 kLeastMove = 100;

// Vector2Fx's y carries the world z.
Vector2Fx flat(const Vector3Fx& v) { return Vector2Fx(v.x, v.z); }

}  // namespace

Matrix33Fx orientation(const TrackSection& section, fx32 side, fx32 forward) {
    Vector3Fx n, d;
    // The normal and the direction are read at the same (side, forward). s is normalised after the
    // cross product of the normalised d with n.
    section.computeCurrentShapeNormal(side, forward, n);
    section.computeCurrentShapeDir(side, forward, d);
    d.normalize();
    Vector3Fx s = d.crossProduct(n);
    s.normalize();
    // With a row vector times this matrix, a corner's x runs along d, its y along n and its z
    // along s.
    return Matrix33Fx(MtxFx33{{{d.x, d.y, d.z}, {n.x, n.y, n.z}, {s.x, s.y, s.z}}});
}

void worldCorners(const Vector3Fx (&corners)[4], const Matrix33Fx& frame, const Vector3Fx& position,
                  Vector3Fx (&out)[4]) {
    // For example, a corner (4096, 0, 0) with d = (0, 0, 4096) lands at position + (0, 0, 4096).
    for (int i = 0; i < 4; ++i) out[i] = corners[i] * frame + position;
}

void writeFootprint(const Vector3Fx (&w)[4], VORTriangle3D& a, VORTriangle3D& b) {
    // The two triangles share the diagonal w0–w2, so the corners must go round the quad in order
    // for them to cover it.
    a.mV0 = w[0], a.mV1 = w[1], a.mV2 = w[2];
    b.mV0 = w[0], b.mV1 = w[2], b.mV2 = w[3];
    a.mNormal = b.mNormal = Vector3Fx::ZERO;
}

void setFootprint(const Vector3Fx (&w)[4], VORTriangle3D& a, VORTriangle3D& b) {
    a.set(w[0], w[1], w[2]);
    b.set(w[0], w[2], w[3]);
}

Boolean targetPosition(const ObstaclePathInfo* cursor, Vector3Fx& out) {
    const ObstaclePathPoint* point = cursor != nullptr ? cursor->getTargetPoint() : nullptr;
    const TrackSection* section =
        point != nullptr && gTrackInfo != nullptr ? gTrackInfo->getTrackSection(point->mSectionId) : nullptr;
    // out is left untouched when this fails.
    if (section == nullptr) return False;
    section->computePosition(point->mSideDistance, point->mForwardDistance, out);
    return True;
}

fx32 flatDistance(const Vector3Fx& a, const Vector3Fx& b) { return (flat(b) - flat(a)).getNorm(); }

void steer(ObstaclePathInfo* cursor, const Vector3Fx& position, Vector3Fx& target, Vector3Fx& direction) {
    if (cursor == nullptr) return;
    // Reaching the target is judged in x/z only. If the new point's section is missing, target
    // keeps its old value.
    if (flatDistance(position, target) < kReached) {
        cursor->locateNextTargetPointForce();
        targetPosition(cursor, target);
    }
    direction = Vector3Fx(fxa::sub32(target.x, position.x), 0, fxa::sub32(target.z, position.z));
    direction.normalize();
}

fx32 signedTurn(const Vector3Fx& v, const Vector3Fx& reference) {
    // The dot product becomes an arc-cosine table index and then degrees, from 0 to 180. For
    // example, v = (0, 0, 4096) and reference = (4096, 0, 0) give 90, and the sign term 4096 − 0
    // keeps it positive.
    const fx32 degrees = Angle::indexToDegrees(gAcosIdx(v.dotProduct(reference)));
    const bool negative = fxa::sub32(gMulFx32(v.z, reference.x), gMulFx32(v.x, reference.z)) < 0;
    return negative ? fxa::neg32(degrees) : degrees;
}

CollideResult kartHit(TrackObject* self, CollideObject* other, fx32 size, const VORTriangle3D& a,
                      const VORTriangle3D& b, Boolean groundOnly) {
    CollideResult r;
    if (other == nullptr || other->getClass() != ECO_Car) return r;
    const Car* kart = static_cast<const Car*>(other);
    if (kart->passesThrownBack(self)) return r;
    const Vector3Fx& p = kart->mBehavior.getPosition();
    const fx32 radius = kart->getTrackPosition() != nullptr ? kart->getTrackPosition()->mCapsule.mRadius : 0;
    // This cheap distance test comes first. For example, a capsule radius of 2048 and a size of
    // 8192 leave only karts closer than 10240 (2.5) for the triangle test.
    if (p.distance(self->mPosition) >= fxa::add32(radius, size)) return r;
    if (!a.isPointInsideFast(p) && !b.isPointInsideFast(p)) return r;
    // With groundOnly, an airborne kart escapes unless its jump status bit is set.
    if (groundOnly && !kart->mBehavior.mOnGround && (kart->mBehavior.mStatus & VORCarBehavior::CBS_JUMP) == 0) return r;
    r.mReceiver = self;
    r.mOther = other;
    r.mHit = True;
    return r;
}

void knockOver(const TrackObject& self, Car& kart) {
    const Vector3Fx& position = self.mPosition;
    Weapon* crate = nullptr;
    // This is the same crate rule as the animals' throw: a second mode byte of 2 disables it.
    const bool carried = !RaceRuleBytes::secondModeIsTwo() && WeaponManager::ms_Singleton != nullptr &&
                         WeaponManager::ms_Singleton->isCarHasCrate(&kart, crate);
    if (carried) {
        if (crate != nullptr) crate->discardEffect(kart, nullptr);
    } else {
        VORCarBehavior& behavior = kart.mBehavior;
        behavior.beginTurnOver();
        behavior.setRollInAirDir(ECarRollDirection(kRollDirection));
        // The kart is thrown flat, away from the object, along the line through the kart's ground
        // point.
        Vector3Fx away(fxa::sub32(kart.mGroundPoint.x, position.x), 0, fxa::sub32(kart.mGroundPoint.z, position.z));
        away.normalize();
        behavior.mVelocityDir = away;
        behavior.mSpeed = kThrowSpeed;
        behavior.mIncomingAction.mAction |= VORCarAction::TURN_OVER;
        // Recording the throw is what lets kartHit skip this kart while it drives clear.
        kart.noteThrownBack(&self);
    }
}

void pushOut(Car& kart, const VORTriangle3D& a, const VORTriangle3D& b) {
    CarOnTrack* track = kart.getTrackPosition();
    if (track == nullptr) return;
    const Vector3Fx p = kart.mBehavior.getPosition();
    // mPosition serves as last frame's place and the behaviour position as the current one. Their
    // flat difference is the motion.
    const Vector2Fx from = flat(kart.mPosition);
    Vector2Fx motion = flat(p) - from;
    if (motion.getNorm() < kLeastMove) return;
    motion.normalize();
    const Line2D line(from, motion);
    // The outline follows writeFootprint's order, w0, w1, w2, w3, so edge e runs from w[e] to w[(e
    // + 1) % 4] and the last edge closes the quad.
    const Vector2Fx w[4] = {flat(a.mV0), flat(a.mV1), flat(a.mV2), flat(b.mV2)};
    Vector2Fx found[2];
    int count = 0;
    for (int e = 0; e < 4 && count < 2; ++e)
        if (line.computeIntersectionLimited(w[e], w[(e + 1) % 4], found[count])) ++count;
    // A motion line that meets no edge (a footprint without area) leaves
    // the kart where it is.
    if (count == 0) return;
    Vector2Fx edge = found[0];
    // Of two crossings, the one nearer the kart's current position wins, and a tie goes to the
    // second.
    if (count == 2 && (found[1] - flat(p)).getNorm() <= (found[0] - flat(p)).getNorm()) edge = found[1];
    // back runs from the kart to the edge point, and its length is the distance the track position
    // moves.
    Vector3Fx back(fxa::sub32(edge.x, p.x), 0, fxa::sub32(edge.y, p.z));
    const fx32 distance = VEC_Mag(&back);
    back.normalize();
    // The move's heading is its signed angle against the lane's flat direction, passed to
    // updateCarOnTrack together with the distance.
    Vector3Fx reference(track->mLane.mLaneDirection.x, 0, track->mLane.mLaneDirection.z);
    reference.normalize();
    Angle heading(signedTurn(back, reference));
    track->updateCarOnTrack(distance, heading, True, True);
    const Vector3Fx& world = track->mLane.mGroundPosition;
    // Only x and z come from the track position, so the kart keeps its height.
    kart.mBehavior.setPosition(Vector3Fx(world.x, p.y, world.z));
}

}  // namespace PathBox
