// VOR_Ramp: the hump's geometry, the surface under a kart and the kart
// handling at its foot lines and sides.
#include "RacingEngine/GamePlay/TrackObject/KartContact/VOR_Ramp.h"

#include <new>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/Physics/Shapes/Line2D.h"
#include "RacingEngine/Physics/Shapes/Segment2D.h"
#include "RacingEngine/System/SR_AllocAndFree.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/TrackInfo.h"

namespace {

// Fixed point with 12 fraction bits: 4096 is 1.0, so 819 is about 0.2 and 1638 about 0.4.
constexpr fx32 kOne = 4096;
constexpr fx32 kWiden = 819;               // 0.2: the faces are widened by this on each side for the surface
constexpr fx32 kProbeHeight = 100 * kOne;  // the vertical probe starts this high
constexpr fx32 kMotionMargin = 1638;       // 0.4 beyond the footprint's radius
constexpr fx32 kAhead = 50 * kOne;

// The corner indices of the four faces: part 0, then part 1.
constexpr int kFaces[4][3] = {{4, 3, 1}, {1, 5, 4}, {0, 4, 5}, {0, 5, 2}};

Vector2Fx flat(const Vector3Fx& v) { return Vector2Fx(v.x, v.z); }

// An edge of the base and the line through its first corner along it.
struct Edge {
    Segment2D segment;
    Line2D line;
    Edge(const Vector2Fx& a, const Vector2Fx& b) : segment(a, b), line(a, segment.mDirection) {}
};

}  // namespace

Boolean VOR_Ramp::init(const SResource* res, TextureManager*) {
    // The placement is checked against the track (traced when refused).
    if (!TrackPlacement::placeOnSection(*this, res)) return False;
    const fx32 side = srFx32(res, "sidedistance");
    const fx32 forward = srFx32(res, "fowarddistance");
    const fx32 degree = srFx32(res, "degree");
    const fx32 width = srFx32(res, "width");
    const fx32 length = srFx32(res, "length");
    // The hump is built before reset(), so the ramp is filed in its sub-space only once its
    // geometry exists.
    build(gTrackInfo->getTrackSection(mTrackSectionIndex), side, forward, degree, width, length);
    reset();
    return True;
}

void VOR_Ramp::build(const TrackSection* section, fx32 side, fx32 forward, fx32 degree, fx32 width, fx32 length) {
    mWidth = width;
    mLength = length;
    Vector3Fx across;
    section->computeGroundPosition(side, forward, mGroundPosition);
    section->computeCurrentShapeNormal(side, forward, mGroundNormal);
    section->computeCurrentShapeDir(side, forward, across);
    mPosition = mGroundPosition;
    // Along is across × normal and the final across is normal × along, so the three axes stay at
    // right angles even where the road's shape direction is not.
    mAlongDir = across.crossProduct(mGroundNormal);
    mAcrossDir = mGroundNormal.crossProduct(mAlongDir);
    for (int k = 0; k < 2; ++k) {
        Matrix33Fx turn;
        // Part 0 tilts the ground normal by −degree about the across axis and part 1 by +degree,
        // one normal per side of the ridge.
        turn.defRotate(mAcrossDir, Angle(k == 0 ? fxa::neg32(degree) : degree));
        mSlopeNormals[k] = mGroundNormal * turn;
        mSlopeNormals[k].normalize();
    }
    // Dividing by fixed 2.0 halves the sizes; the corners sit at ±w across and ±l along from the
    // ground position.
    const fx32 w = FX_DivAsync(mWidth, 2 * kOne), l = FX_DivAsync(mLength, 2 * kOne);
    const Vector3Fx a = mAcrossDir * w, b = mAlongDir * l;
    const Vector3Fx& g = mGroundPosition;
    mVertices[0] = g + a + b;
    mVertices[1] = g - a - b;
    mVertices[2] = g - a + b;
    mVertices[3] = g + a - b;
    const int index = Angle::degreesToIndex(degree);
    // A slope of 90 or 270 degrees has no tangent: the division reports it and the ridge stays flat.
    const fx32 h = gMulFx32(l, gDivFx32(gSinIdx(index), gCosIdx(index)));
    // Corners 0 and 3 share the +across side, so their midpoint is g + a; the ridge runs across
    // the road through the hump's centre.
    mVertices[4] = (mVertices[0] + mVertices[3]) * (kOne / 2) + mGroundNormal * h;
    mVertices[5] = (mVertices[1] + mVertices[2]) * (kOne / 2) + mGroundNormal * h;
}

void VOR_Ramp::reset() {
    CollisionProcessor* processor = CollisionProcessor::sInstance;
    if (processor == nullptr) return;
    // A ramp already in a sub-space is removed first, so a second reset never files it twice.
    if (mSubSpaceIndex != -1) processor->deleteObject(this);
    // Filed in its section's sub-space (several sections share one).
    processor->addObject(gTrackInfo != nullptr ? gTrackInfo->getTrackSection(mTrackSectionIndex) : nullptr, this);
}

void VOR_Ramp::faces(const Vector3Fx (&v)[6], VORTriangle3D (&out)[4], bool flatten) {
    for (int f = 0; f < 4; ++f) {
        Vector3Fx c[3];
        for (int k = 0; k < 3; ++k) {
            c[k] = v[kFaces[f][k]];
            // The flattened copies put every corner at y = 0 for point-in-footprint tests in the
            // ground plane.
            if (flatten) c[k].y = 0;
        }
        out[f].set(c[0], c[1], c[2]);
    }
}

Boolean VOR_Ramp::isCarInside(Car* car, ERAMP_PART& part) const {
    Vector3Fx p = car->mBehavior.getPosition();
    p.y = 0;
    VORTriangle3D t[4];
    faces(mVertices, t, true);
    for (int f = 0; f < 4; ++f) {
        if (!t[f].isPointInsideFast(p)) continue;
        part = f < 2 ? ERP_0 : ERP_1;
        return True;
    }
    return False;
}

int VOR_Ramp::widenedFaceUnder(const Car* car, VORTriangle3D (&out)[4]) const {
    Vector3Fx v[6];
    const Vector3Fx shift = mAcrossDir * kWiden;
    for (int k = 0; k < 6; ++k) {
        // Corners 0, 3 and 4 lie on the +across side: those move out by +0.2 across and the rest
        // by −0.2, so a kart just past a side still finds a face.
        const bool plusSide = k == 0 || k == 3 || k == 4;
        v[k] = plusSide ? mVertices[k] + shift : mVertices[k] - shift;
    }
    faces(v, out, false);
    VORTriangle3D flatFaces[4];
    faces(v, flatFaces, true);
    const Vector3Fx& at = car->mTrackPosition->mLane.mGroundPosition;
    const Vector3Fx p(at.x, 0, at.z);
    for (int f = 0; f < 4; ++f)
        if (flatFaces[f].isPointInsideFast(p)) return f;
    return -1;
}

fx32 VOR_Ramp::updateRampHeightAtCarPosition(Car* car) const {
    VORTriangle3D t[4];
    const int f = widenedFaceUnder(car, t);
    // Over no face, the last stored height is returned unchanged and not written again.
    if (f < 0) return car->getLastHeightOnRamp();
    const Vector3Fx& at = car->mTrackPosition->mLane.mGroundPosition;
    Vector3Fx hit;
    // A vertical line dropped from height 100 meets the face's plane; the meeting point's y is the
    // surface height.
    t[f].getIntersectionOfPlaneWithLine(Vector3Fx(at.x, kProbeHeight, at.z), Vector3Fx(0, -kOne, 0), hit);
    car->setLastHeightOnRamp(hit.y);
    return hit.y;
}

Vector3Fx VOR_Ramp::updateRampNormalAtCarPosition(Car* car) const {
    VORTriangle3D t[4];
    const int f = widenedFaceUnder(car, t);
    // Faces 0 and 1 take the part 0 slope normal and faces 2 and 3 the part 1 normal.
    const Vector3Fx n = f < 0 ? car->mTrackPosition->mLane.mGroundNormal : mSlopeNormals[f < 2 ? 0 : 1];
    car->setLastNormalOnRamp(n);
    return n;
}

CollideResult VOR_Ramp::collide(CollideObject* other) {
    CollideResult result;
    if (!sIsClass(other, ECO_Car)) return result;
    Car* car = static_cast<Car*>(other);
    const Vector2Fx cur = flat(car->mTrackPosition->mLane.mGroundPosition);
    const Vector2Fx prev = flat(car->mBehavior.getPrevPosition());
    const bool onThis = car->getLastCollidedRamp() == this;
    // The sum of width and length is a cheap bound on the hump's reach; a kart beyond it is let
    // off this ramp and ignored.
    if (cur.distance(flat(mPosition)) > fxa::add32(mWidth, mLength)) {
        if (onThis) car->setLastCollidedRamp(nullptr);
        return result;
    }
    // The kart's capsule is placed at the previous position and swept by this frame's step, so a
    // fast kart cannot skip over an edge.
    Capsule2D footprint = getWorldCapsule(car->mTrackPosition->mLastCapsule, *car);
    footprint.mCenter = prev;
    footprint.calculate();
    footprint.move(cur - prev);
    Vector2Fx dir = cur - prev;
    dir.normalize();
    // The ahead point is 50 units along the step from the previous position; an edge counts as
    // crossed inward only when this point lies on the negative side of the edge's line.
    const Vector2Fx ahead = prev + dir * kAhead;
    const fx32 k = fxa::add32(footprint.mRadius, kMotionMargin);
    // The motion segment reaches the capsule radius plus 0.4 beyond both ends of the step, so it
    // still crosses an edge that the step only comes near.
    const Segment2D motion(prev - dir * k, cur + dir * k);
    const Vector2Fx c0 = flat(mVertices[0]), c1 = flat(mVertices[1]), c2 = flat(mVertices[2]), c3 = flat(mVertices[3]);
    // s1 and s2 are the +across and −across sides; f1 and f0 are the foot lines of parts 1 and 0.
    const Edge s1(c0, c3), f1(c2, c0), s2(c1, c2), f0(c3, c1);
    auto touches = [&footprint](const Edge& e) {
        Boolean frontOrCentre = False;
        int32_t t = 0;
        return static_cast<bool>(footprint.segmentIntersection(e.segment, frontOrCentre, t));
    };
    if (onThis) {
        // A kart already on the ramp stays on while its capsule touches any edge; it is let off
        // only once it touches none and is over no face.
        if (touches(s1) || touches(s2) || touches(f1) || touches(f0)) return result;
        ERAMP_PART part = ERP_0;
        if (!isCarInside(car, part)) car->setLastCollidedRamp(nullptr);
        return result;
    }
    auto crossedInward = [&](const Edge& e) {
        return e.line.getPointOrientation(ahead) < 0 && (touches(e) || motion.checkIntersection(e.segment));
    };
    if (crossedInward(f0) || crossedInward(f1)) {
        car->setLastCollidedRamp(this);
        // The height is first set to the road height, so that if the kart is over no widened face
        // yet, the update keeps that height.
        car->setLastHeightOnRamp(car->mTrackPosition->mLane.mGroundPosition.y);
        updateRampHeightAtCarPosition(car);
        updateRampNormalAtCarPosition(car);
        return result;
    }
    for (const Edge* e : {&s1, &s2}) {
        if (!crossedInward(*e)) continue;
        const Vector2Fx p = e->line.getClosestPoint(prev), q = e->line.getClosestPoint(cur);
        car->setLastCollidedRamp(nullptr);
        // A hit on the second side replaces one on the first.
        gMemFree(result.mData);
        void* block = _gMemAlloc(sizeof(Vector2Fx));
        // The correction is the step projected on the side's line minus the full step, which
        // cancels the part that crosses the side: a step of (3, 4) along a side on the x axis
        // gives (3, 0) − (3, 4) = (0, −4).
        if (block != nullptr) new (block) Vector2Fx((q - p) - (cur - prev));
        result.mReceiver = this;
        result.mOther = car;
        result.mHit = True;
        result.mData = block;
        // When allocation fails, the hit is still reported, but with no data and size 0, so
        // onCollide moves nothing.
        result.mDataSize = block != nullptr ? static_cast<int>(sizeof(Vector2Fx)) : 0;
    }
    return result;
}

void VOR_Ramp::onCollide(CollideInfo& info) {
    auto* car = static_cast<Car*>(info.mCollideObject);
    if (car != nullptr && info.mData != nullptr && !car->getDelegated())
        car->mBehavior.updateOnTrack(*static_cast<const Vector2Fx*>(info.mData));
    // The correction block is freed here whether or not it was applied.
    gMemFree(info.mData);
}
