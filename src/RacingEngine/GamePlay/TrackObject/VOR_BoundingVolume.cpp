// VOR_BoundingVolume: the outline from its entry, the swept test of a kart
// against it, the slide back and the computer karts' steering hint.
#include "RacingEngine/GamePlay/TrackObject/VOR_BoundingVolume.h"

#include <cstdint>
#include <new>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/GamePlay/TrackObject/PolygonKartHit.h"
#include "RacingEngine/Physics/Shapes/Line2D.h"
#include "RacingEngine/System/SR_AllocAndFree.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/TrackInfo.h"

namespace {

constexpr fx32 kOne = 4096;
constexpr fx32 kSlideBack = 4198;        // about 1.025 of the step, taken back
constexpr fx32 kMaxSpeed = 10 * kOne;    // speed range after a hit
constexpr fx32 kParallel = 3768;         // 0.92: |f . e| above it is along the edge

Vector2Fx flatInVORBoundingVolume(const Vector3Fx& v) { return Vector2Fx(v.x, v.z); }

}  // namespace

Boolean VOR_BoundingVolume::init(const SResource* entry, TextureManager*) {
    if (!TrackPlacement::checkPointChain(entry, 2, kMaxPoints)) return False;
    if (!TrackPlacement::readSection(*this, entry)) return False;
    const SArray<int32_t> sections = entry->getInt32Array(MemberName("sectionid"));
    const SArray<int32_t> side = entry->getFx32Array(MemberName("sidedistance"));
    const SArray<int32_t> forward = entry->getFx32Array(MemberName("forwarddistance"));
    mPolygon.reset();
    for (int i = 0; i < sections.getLength(); ++i) {
        Vector3Fx point;
        gTrackInfo->getTrackSection(sections[i])->computeGroundPosition(side[i], forward[i], point);
        mPolygon.insertVertex(point);
    }
    reset();
    return True;
}

CollideResult VOR_BoundingVolume::collide(CollideObject* other) {
    CollideResult result;
    if (!sIsClass(other, ECO_Car)) return result;
    Car* car = static_cast<Car*>(other);
    PolygonKartHit hit;
    if (!sPolygonKartHit(*this, mPolygon, *car, hit)) return result;
    const Vector2Fx back = hit.previous - hit.current;
    void* block = _gMemAlloc(sizeof(Vector2Fx));
    if (block == nullptr) return result;
    new (block) Vector2Fx(hit.correction + back * kSlideBack);
    result.mReceiver = this;
    result.mOther = car;
    result.mHit = True;
    result.mData = block;
    result.mDataSize = sizeof(Vector2Fx);
    return result;
}

void VOR_BoundingVolume::onCollide(CollideInfo& info) {
    Car* car = static_cast<Car*>(info.mCollideObject);
    if (car != nullptr && info.mData != nullptr) {
        VORCarBehavior& behavior = car->mBehavior;
        if (behavior.mSpeed > kMaxSpeed) behavior.mSpeed = kMaxSpeed;
        if (behavior.mSpeed < -kMaxSpeed) behavior.mSpeed = -kMaxSpeed;
        behavior.updateOnTrack(*static_cast<const Vector2Fx*>(info.mData));
        behavior.setCarCollideWithObstacle(1);
        if (behavior.mOnGround) {
            Vector3Fx at = behavior.getPosition();
            at.y = car->mTrackPosition->mLane.mGroundPosition.y;
            behavior.setPosition(at);
        }
        if (car->mType == Car::TYPE_CPU) writeSteeringHint(*car);
    }
    gMemFree(info.mData);
}

void VOR_BoundingVolume::writeSteeringHint(Car& car) const {
    car.mLaneHint = 1;
    car.mLaneSide = steeringSide(car.mBehavior.getPosition(), car.mBehavior.mCarDir);
}

int32_t VOR_BoundingVolume::steeringSide(const Vector3Fx& position, const Vector3Fx& direction) const {
    const int n = static_cast<int>(mPolygon.getVertexCount());
    if (n < 2) return SIDE_NONE;
    const Vector2Fx at = flatInVORBoundingVolume(position);
    const Line2D sight(at, flatInVORBoundingVolume(direction));
    // The hint's edges: point i to i + 1 up to point n - 2, which closes
    // back to point 0; the last point is not used.
    int found = 0;
    Vector2Fx crossing[2], from[2], to[2];
    for (int i = 0; i <= n - 2 && found < 2; ++i) {
        const Vector2Fx a = flatInVORBoundingVolume(mPolygon.getVertex(static_cast<unsigned>(i)));
        const Vector2Fx b = flatInVORBoundingVolume(mPolygon.getVertex(static_cast<unsigned>(i == n - 2 ? 0 : i + 1)));
        if (!sight.computeIntersectionLimited(a, b, crossing[found])) continue;
        from[found] = a;
        to[found] = b;
        ++found;
    }
    if (found == 0) return SIDE_NONE;
    // Of two crossings the nearer one; on a tie the second.
    const int pick = found == 2 && at.distanceSquare(crossing[0]) < at.distanceSquare(crossing[1]) ? 0 : found - 1;
    Vector3Fx e(fxa::sub32(to[pick].x, from[pick].x), 0, fxa::sub32(to[pick].y, from[pick].y));
    e.normalize();
    const fx32 along = direction.dotProduct(e);
    // Nearly along the edge, turning towards it would hardly turn the kart,
    // and no turn at all kept a kart driving along the edge into the corner
    // at its end for good: the kart turns away from the edge instead, to
    // the side of the edge's line it is on.
    if (along > kParallel || along < -kParallel) e = awayFromEdge(from[pick], e, at);
    const fx32 turn = fxa::sub32(gMulFx32(direction.z, e.x), gMulFx32(direction.x, e.z));
    return turn < 0 ? SIDE_1 : SIDE_0;
}

Vector3Fx VOR_BoundingVolume::awayFromEdge(const Vector2Fx& from, const Vector3Fx& e, const Vector2Fx& at) {
    const int64_t dx = int64_t(at.x) - from.x, dz = int64_t(at.y) - from.y;
    const bool left = int64_t(e.x) * dz - int64_t(e.z) * dx >= 0;
    return left ? Vector3Fx(fxa::neg32(e.z), 0, e.x) : Vector3Fx(e.z, 0, fxa::neg32(e.x));
}
