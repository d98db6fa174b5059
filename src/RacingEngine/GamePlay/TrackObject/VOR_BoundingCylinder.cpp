// VOR_BoundingCylinder: the post from its entry, the swept test of a kart
// against it and the slide along its tangent.
#include "RacingEngine/GamePlay/TrackObject/VOR_BoundingCylinder.h"

#include <cstdint>
#include <new>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/Physics/Shapes/Line2D.h"
#include "RacingEngine/System/SR_AllocAndFree.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace {

// The quick rejection's bound when three times R² leaves the fx32 range.
constexpr int64_t kFarBound = 2147483645;

Vector2Fx flatInVORBoundingCylinder(const Vector3Fx& v) { return Vector2Fx(v.x, v.z); }

Vector2Fx unitInVORBoundingCylinder(Vector2Fx v) {
    if (v != Vector2Fx::ZERO) v.normalize();
    return v;
}

int64_t square(fx32 v) { return gMulFx32(v, v); }

// Whether the step from p to q in space passes within r of c: behind p by
// the distance from p, beyond q by the distance from q, else by the
// distance from the line (rounded, saturated squares).
bool stepPasses(const Vector3Fx& c, fx32 r, const Vector3Fx& p, const Vector3Fx& q) {
    const Vector3Fx v = c - p;
    Vector3Fx d = q - p;
    d.normalize();
    const fx32 t = v.dotProduct(d);
    if (t < 0) return c.distance(p) < r;
    if (t > q.distance(p)) return c.distance(q) < r;
    return square(r) - (square(v.getNorm()) - square(t)) >= 0;
}

}  // namespace

Boolean VOR_BoundingCylinder::init(const SResource* entry, TextureManager*) {
    if (!TrackPlacement::placeOnSection(*this, entry)) return False;
    mRadius = srFx32(entry, "radius");
    mCollideRadius = mRadius;
    mCenter = mPosition;
    reset();
    return True;
}

void VOR_BoundingCylinder::reset() {
    TrackPlacement::fileInSection(*this);
    mCounted = 0;
}

CollideResult VOR_BoundingCylinder::collide(CollideObject* other) {
    CollideResult result;
    if (!sIsClass(other, ECO_Car)) return result;
    Car* car = static_cast<Car*>(other);
    const Vector3Fx& cur = car->mTrackPosition->mLane.mGroundPosition;
    const Vector3Fx& prev = car->mBehavior.getPrevPosition();
    const fx32 r = fxa::add32(mRadius, car->mTrackPosition->mCapsule.mRadius);
    const int64_t bound = 3 * square(r);
    if (flatInVORBoundingCylinder(cur).distanceSquare(flatInVORBoundingCylinder(mCenter)) >=
        (bound > INT32_MAX ? kFarBound : bound))
        return result;
    if (!stepPasses(mCenter, r, prev, cur)) return result;
    // Only a kart heading towards the post is hit.
    const Vector2Fx m = unitInVORBoundingCylinder(flatInVORBoundingCylinder(cur) - flatInVORBoundingCylinder(prev));
    const Vector2Fx u = unitInVORBoundingCylinder(flatInVORBoundingCylinder(prev) - flatInVORBoundingCylinder(mCenter));
    if (m.dotProduct(u) >= 0) return result;
    // The point of the post facing the kart and the tangent there.
    const Vector2Fx q = flatInVORBoundingCylinder(mCenter) + u * mRadius;
    const Vector2Fx p = Line2D(q, Vector2Fx(fxa::neg32(u.y), u.x)).getClosestPoint(flatInVORBoundingCylinder(cur));
    void* block = _gMemAlloc(sizeof(HitData));
    if (block == nullptr) return result;
    const Vector2Fx slide = p - q;
    new (block) HitData{fxa::sub32(fxa::add32(prev.x, slide.x), cur.x), fxa::sub32(fxa::add32(prev.z, slide.y), cur.z),
                        car->mBehavior.mSpeed};
    result.mReceiver = this;
    result.mOther = car;
    result.mHit = True;
    result.mData = block;
    result.mDataSize = sizeof(HitData);
    return result;
}

void VOR_BoundingCylinder::onCollide(CollideInfo& info) {
    Car* car = static_cast<Car*>(info.mCollideObject);
    if (car != nullptr && info.mData != nullptr) {
        const HitData& hit = *static_cast<const HitData*>(info.mData);
        car->mBehavior.setCarCollideWithObstacle(1);
        car->mBehavior.updateOnTrack(Vector2Fx(hit.x, hit.z));
        if (car->mType == Car::TYPE_PLAYER && mCounted == 0) {
            mCounted = 1;
            ++car->mCylinderHits;
        }
    }
    gMemFree(info.mData);
}
