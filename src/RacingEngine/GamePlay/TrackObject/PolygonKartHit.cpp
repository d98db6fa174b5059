// PolygonKartHit: a kart's swept capsule against a footprint polygon.
#include "RacingEngine/GamePlay/TrackObject/PolygonKartHit.h"

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Physics/Shapes/Line2D.h"
#include "RacingEngine/Physics/Shapes/VORPolygon.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollideObject.h"

namespace {

constexpr float kReachMargin = 1638.4f;  // 0.4 beyond the capsule's radius

// Drops the height, keeping x and z.
Vector2Fx flatInPolygonKartHit(const Vector3Fx& v) { return Vector2Fx(v.x, v.z); }

// v made unit length; a zero vector stays zero.
Vector2Fx unitInPolygonKartHit(Vector2Fx v) {
    if (v != Vector2Fx::ZERO) v.normalize();
    return v;
}

}  // namespace

bool sPolygonKartHit(const CollideObject& self, VORPolygon& polygon, const Car& car, PolygonKartHit& hit) {
    hit.current = flatInPolygonKartHit(car.mTrackPosition->mLane.mGroundPosition);
    hit.previous = flatInPolygonKartHit(car.mBehavior.getPrevPosition());
    // The kart's flat motion during this step; it is zero when the kart has not moved.
    const Vector2Fx move = hit.current - hit.previous;
    const Capsule2D capsule = self.getWorldCapsule(car.mTrackPosition->mLastCapsule, car);
    // A kart that has not moved is probed along its body direction; a moving one along its motion,
    // both made unit length.
    const Vector2Fx dir = move.dotProduct(move) == 0 ? unitInPolygonKartHit(flatInPolygonKartHit(car.mBehavior.mCarDir))
                                                     : unitInPolygonKartHit(move);
    const fx32 reach = static_cast<fx32>(static_cast<float>(capsule.mRadius) + kReachMargin);
    // The probe runs from one reach behind the previous position to one reach beyond the current
    // one, so a fast kart that crossed the polygon in one step is still caught.
    const Segment2D probe(hit.previous - dir * reach, hit.current + dir * reach);
    // The polygon writes its push-out into hit.correction; previous and current are filled in even
    // when there is no hit.
    return polygon.collideWith(capsule, move, probe, hit.correction, hit.previous) != False;
}
