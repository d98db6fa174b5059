// VOR_OneWayLine: the line from its entry, the test of a kart against it
// and the push back to the blocked side.
#include "RacingEngine/GamePlay/TrackObject/VOR_OneWayLine.h"

#include <new>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/Physics/Shapes/Line2D.h"
#include "RacingEngine/Physics/Shapes/Segment2D.h"
#include "RacingEngine/System/SR_AllocAndFree.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/TrackInfo.h"

namespace {

// The margin added to the capsule's radius; it gives the reach that the kart is tested ahead and
// behind with and that the push moves it by.
constexpr fx32 kReachMargin = 1638;  // 0.4 beyond the capsule's radius
constexpr fx32 kAhead = 8 * FX32_ONE;
constexpr fx32 kCrossingSpeed = 15 * FX32_ONE;
// A kart that is pushed back has its speed clamped to ±10 in both directions.
constexpr fx32 kMaxSpeedInVOROneWayLine = 10 * FX32_ONE;

// Projects onto the ground plane, keeping x and z.
Vector2Fx flatInVOROneWayLine(const Vector3Fx& v) { return Vector2Fx(v.x, v.z); }

Vector2Fx unitInVOROneWayLine(Vector2Fx v) {
    // A zero vector is returned as it is, without being normalized.
    if (v != Vector2Fx::ZERO) v.normalize();
    return v;
}

// The kart's heading on the ground: its body direction when it stands
// still, else the direction of its speed and slide together.
Vector2Fx heading(const VORCarBehavior& b) {
    if (b.mSpeed == 0 && b.mSlideSpeed == 0) return unitInVOROneWayLine(flatInVOROneWayLine(b.mCarDir));
    Vector3Fx v = b.mVelocityDir * b.mSpeed + b.mSlideDir * b.mSlideSpeed;
    v.normalize();
    return unitInVOROneWayLine(flatInVOROneWayLine(v));
}

Boolean touches(const Capsule2D& capsule, const Segment2D& segment) {
    Boolean frontOrCentre = False;
    int32_t t = 0;
    // Only the yes/no answer is used; the side flag and the parameter are thrown away.
    return capsule.segmentIntersection(segment, frontOrCentre, t);
}

}  // namespace

Boolean VOR_OneWayLine::init(const SResource* entry, TextureManager*) {
    // The entry must hold a chain of at least two points, and only the first two become the line's
    // ends.
    if (!TrackPlacement::checkPointChain(entry, 2, INT32_MAX)) return False;
    if (!TrackPlacement::readSection(*this, entry)) return False;
    const SArray<int32_t> sections = entry->getInt32Array(MemberName("sectionid"));
    const SArray<int32_t> side = entry->getFx32Array(MemberName("sidedistance"));
    const SArray<int32_t> forward = entry->getFx32Array(MemberName("forwarddistance"));
    Vector3Fx ends[2];
    for (int i = 0; i < 2; ++i)
        gTrackInfo->getTrackSection(sections[i])->computeGroundPosition(side[i], forward[i], ends[i]);
    mStart = flatInVOROneWayLine(ends[0]);
    mEnd = flatInVOROneWayLine(ends[1]);
    // mLength is measured on the ground plane and sets the test range in collide.
    mLength = mStart.distance(mEnd);
    reset();
    return True;
}

CollideResult VOR_OneWayLine::collide(CollideObject* other) {
    CollideResult result;
    if (!sIsClass(other, ECO_Car)) return result;
    Car* car = static_cast<Car*>(other);
    VORCarBehavior& behavior = car->mBehavior;
    const Vector2Fx pos = flatInVOROneWayLine(behavior.getPosition());
    const Vector2Fx prev = flatInVOROneWayLine(behavior.getPrevPosition());
    // Karts from twice the length away are not tested; nor is any kart
    // against a line of no length.
    const fx32 range = gMulFx32(fxa::add32(mLength, mLength), fxa::add32(mLength, mLength));
    // The range is (2L)², compared with the squared distance from the line's start. Example: L = 5
    // gives 100, so a kart 9 away (81) is tested and one 10 away is not. L = 0 gives 0, so no kart
    // is ever tested.
    if (pos.distanceSquare(mStart) >= range) return result;
    const Capsule2D capsule = getWorldCapsule(car->mTrackPosition->mLastCapsule, *car);
    Capsule2D prevCapsule = capsule;
    // The capsule is shifted back to where the kart was on the previous frame.
    prevCapsule.move(prev - pos);
    const Vector2Fx dir = heading(behavior);
    const fx32 reach = fxa::add32(capsule.mRadius, kReachMargin);
    // back reaches behind the previous position and front ahead of the current one, both by reach
    // along the heading; ahead is a fixed 8 in front of the previous position.
    const Vector2Fx back = prev - dir * reach;
    const Vector2Fx front = pos + dir * reach;
    const Vector2Fx ahead = prev + dir * kAhead;
    const Segment2D line(mStart, mEnd);
    const Line2D along(mStart, unitInVOROneWayLine(mEnd - mStart));
    // Heading into the open side: the kart may cross.
    if (along.getPointOrientation(ahead) > 0) return result;
    // Heading toward the blocked side across the line, the kart's speed and slide are each capped
    // at 15 before the contact test.
    if (Segment2D(back, ahead).checkIntersection(line)) {
        if (behavior.mSpeed > kCrossingSpeed) behavior.mSpeed = kCrossingSpeed;
        if (behavior.mSlideSpeed > kCrossingSpeed) behavior.mSlideSpeed = kCrossingSpeed;
    }
    // A hit needs the current capsule, the previous capsule or the back-to-front sweep to touch
    // the line.
    if (!touches(capsule, line) && !touches(prevCapsule, line) && !Segment2D(back, front).checkIntersection(line))
        return result;
    // If the push vector cannot be allocated, no hit is reported. Otherwise the block travels in
    // the result, and onCollide frees it.
    void* block = _gMemAlloc(sizeof(Vector2Fx));
    if (block == nullptr) return result;
    const Vector2Fx p = along.getClosestPoint(pos);
    const Vector2Fx n(fxa::neg32(along.mDirection.y), along.mDirection.x);
    // The push carries the kart from its position to the point reach beyond its closest point on
    // the line, along the line's normal (−dy, dx).
    new (block) Vector2Fx(p + n * reach - pos);
    result.mReceiver = this;
    result.mOther = car;
    result.mHit = True;
    result.mData = block;
    result.mDataSize = sizeof(Vector2Fx);
    if (behavior.mSpeed > kMaxSpeedInVOROneWayLine) behavior.mSpeed = kMaxSpeedInVOROneWayLine;
    if (behavior.mSpeed < -kMaxSpeedInVOROneWayLine) behavior.mSpeed = -kMaxSpeedInVOROneWayLine;
    return result;
}

void VOR_OneWayLine::onCollide(CollideInfo& info) {
    // Track data may hold one-way lines: the push runs (no stop).
    Car* car = static_cast<Car*>(info.mCollideObject);
    // The push is applied only with a car and data, but the data block is freed in every case.
    if (car != nullptr && info.mData != nullptr)
        car->mBehavior.updateOnTrack(*static_cast<const Vector2Fx*>(info.mData));
    gMemFree(info.mData);
}
