// TrackSection: positions, ground height, road normal and direction.
#include "RacingEngine/Track/Layout/TrackSection.h"

#include "General/Math/Constants.h"
#include "RacingEngine/Common/Angle.h"
#include "RacingEngine/Physics/Shapes/CollisionKernel.h"
#include "RacingEngine/Physics/Shapes/Fx32Triangle.h"

// Multiplies by the raw PI_INVDIV_180 constant to reach degrees, then maps those to the angle
// index used for the sine lookup.
fx32 gSinOfRadians(fx32 radians) {
    fx32 degrees = gMulFx32(radians, PI_INVDIV_180.raw());
    return gSinIdx(Angle::degreesToIndex(degrees));
}

fx32 TrackSection::getStartShapeSine() const { return gSinOfRadians(mStartShapeAngle); }
fx32 TrackSection::getEndShapeSine() const { return gSinOfRadians(mEndShapeAngle); }

// s > 0 takes the right side and s <= 0 the left, so s 0 counts as left here, unlike in
// computeCurrentShapeNormal.
void TrackSection::computePosition(fx32 s, fx32 f, Vector3Fx& out) const {
    Vector3Fx lane;
    mStartShape->computeUnlimitLanePoint(s > 0 ? TrackShape::ES_Right : TrackShape::ES_Left, s, lane);
    out = lane + mDirection * f;
}

void TrackSection::computePosition(fx32 s, fx32 f, fx32 t, const Vector3Fx& v, Vector3Fx& out) const {
    computePosition(s, f, out);
    out += v * t;
}

// Each corner picks its cross-section (non-zero: start), its side (0: right) and its vertex index.
VORTriangle3D TrackSection::ExtractTriangleFromFace(const UnitFace& face) const {
    VORTriangle3D t;
    Vector3Fx* corners[3] = {&t.mV0, &t.mV1, &t.mV2};
    for (int k = 0; k < 3; ++k) {
        const UnitFace::Corner& c = face.mCorners[k];
        const TrackShape* shape = c.mShape != 0 ? mStartShape : mEndShape;
        *corners[k] = shape->getVertex(c.mSide == 0 ? TrackShape::ES_Right : TrackShape::ES_Left, c.mIndex);
    }
    return t;
}

fx32 TrackSection::computeGroundPosition(fx32 s, fx32 f, Vector3Fx& out) const {
    Vector3Fx p;
    computePosition(s, f, p);
    VORTriangle3D t;
    // If no face holds p in x/z, t keeps the last face tested.
    for (uint32_t i = 0; i < mFaceCount; ++i) {
        t = ExtractTriangleFromFace(mFaces[i]);
        if (t.IsPointInSide2D(p)) break;
    }
    // The extracted triangle carries no normal, so one is built from the edge cross product before
    // the height is taken.
    Vector3Fx n = (t.mV1 - t.mV0).crossProduct(t.mV2 - t.mV0);
    n.normalize();
    t.mNormal = n;
    fx32 h = t.getHeightOfPlaneWithVerticalLine(p);
    out = Vector3Fx(p.x, h, p.z);
    return h;
}

namespace {
// The inner and outer vertex of segment k of the shape's side. A side
// without segments continues the other side's first segment through the
// centre vertex (its outer end mirrored there), so that the road normal
// just beside the centre line is the same on both sides of it.
void segmentEnds(const TrackShape& shape, TrackShape::ESide side, int k, Vector3Fx& inner, Vector3Fx& outer) {
    if (shape.getNumSegmentsEachSide(side) > 0) {
        inner = shape.getVertex(side, k);
        outer = shape.getVertex(side, k + 1);
        return;
    }
    const TrackShape::ESide other = side == TrackShape::ES_Right ? TrackShape::ES_Left : TrackShape::ES_Right;
    inner = shape.getCenterVertex();
    // Example: a centre at (0,0,0) and the other side's vertex 1 at (-3,1,0) put the outer end at
    // (3,-1,0); with no segments on either side, both ends are the centre.
    outer = shape.getNumSegmentsEachSide(other) > 0 ? inner + (inner - shape.getVertex(other, 1)) : inner;
}
}  // namespace

// Takes the nearest segment at s on the start cross-section and at e on the end one, spans them
// with two triangles and blends the two unit normals by f / mLength. f 0 gives the first normal, f
// equal to mLength gives the second, and half way gives their normalized mean.
void TrackSection::computeCurrentShapeNormal(fx32 s, fx32 f, Vector3Fx& out) const {
    fx32 a = getStartShapeSine();
    fx32 b = getEndShapeSine();
    // e rescales s by the ratio of the two cross-section sines. Example: s 2, start sine 0.5 and
    // end sine 1 give e 1; a zero end sine sets e to 0.
    fx32 e = b != 0 ? FX_DivAsync(gMulFx32(s, a), b) : 0;
    TrackShape::ESide side = s >= 0 ? TrackShape::ES_Right : TrackShape::ES_Left;
    int i = 0, j = 0;
    mStartShape->getNearVertexIndex(side, s, &i, nullptr);
    mEndShape->getNearVertexIndex(side, e, &j, nullptr);
    Vector3Fx s0, s1, e0, e1;
    segmentEnds(*mStartShape, side, i, s0, s1);
    segmentEnds(*mEndShape, side, j, e0, e1);
    bool right = side == TrackShape::ES_Right;
    // Left-side triangles swap their first two corners, so both sides wind the same way and their
    // normals face alike.
    Fx32Triangle one = right ? Fx32Triangle(s0, s1, e0) : Fx32Triangle(s1, s0, e0);
    Fx32Triangle two = right ? Fx32Triangle(e1, e0, s1) : Fx32Triangle(e0, e1, s1);
    VecFx32 nA, nB;
    Fx32Triangle::sGetTriangleNormal(one, nA);
    Fx32Triangle::sGetTriangleNormal(two, nB);
    if (Vector3Fx(nA) != Vector3Fx::ZERO) gSafeNormalize(&nA, &nA);
    if (Vector3Fx(nB) != Vector3Fx::ZERO) gSafeNormalize(&nB, &nB);
    fx32 t = gDivFx32(f, mLength);
    VecFx32 diff, n;
    VEC_Subtract(&nB, &nA, &diff);
    VEC_MultAdd(t, &diff, &nA, &n);
    if (Vector3Fx(n) != Vector3Fx::ZERO) gSafeNormalize(&n, &n);
    out = n;
}

// The cross product is perpendicular to both the road normal and the section direction; it is not
// normalized here.
void TrackSection::computeCurrentShapeDir(fx32 s, fx32 f, Vector3Fx& out) const {
    Vector3Fx n;
    computeCurrentShapeNormal(s, f, n);
    out = n.crossProduct(mDirection);
}

namespace {
// On or past from's start plane and before next's.
bool between(const VecFx32& p, const TrackSection* from, const TrackSection* next) {
    return gIsPointAbovePlane(p, from->mStartShape->getCenterVertex(), from->mDirection) &&
           !gIsPointAbovePlane(p, next->mStartShape->getCenterVertex(), next->mDirection);
}
}  // namespace

Boolean TrackSection::isInSectionSpace(const VecFx32& p) const {
    // The left branch is tried first; when it fails, a distinct right branch decides. With no next
    // links at all, the test defers to the cross-road pair.
    if (mNextLeft != nullptr) {
        if (between(p, this, mNextLeft)) return True;
        if (mNextRight != nullptr && mNextRight != mNextLeft) return Boolean(between(p, this, mNextRight));
        return False;
    }
    if (mNextRight != nullptr) return Boolean(between(p, this, mNextRight));
    if (mCrossRoadPair != nullptr) return mCrossRoadPair->isInSectionSpace(p);
    TRACE("Section %d's cross raod pair is empty.", mId);
    return False;
}

// Runs from the start cross-section's outer edge at forward 0 to (border end, border length); the
// left side negates the side distances so it lies at negative s.
void TrackSection::getBorder2D(TrackShape::ESide side, Segment2D& out) const {
    if (side == TrackShape::ES_Right) {
        out.mStart = Vector2Fx(mStartShape->getMaxSideDistance(TrackShape::ES_Right), 0);
        out.mEnd = Vector2Fx(mRightBorderEnd, mRightBorderLength);
    } else {
        out.mStart = Vector2Fx(fxa::neg32(mStartShape->getMaxSideDistance(TrackShape::ES_Left)), 0);
        out.mEnd = Vector2Fx(fxa::neg32(mLeftBorderEnd), mLeftBorderLength);
    }
    out.calculate();
}

Vector3Fx TrackSection::getSideVector(TrackShape::ESide side) const {
    // The outermost vertex's index equals the side's segment count.
    const Vector3Fx& a = mStartShape->getVertex(side, mStartShape->getNumSegmentsEachSide(side));
    const Vector3Fx& b = mEndShape->getVertex(side, mEndShape->getNumSegmentsEachSide(side));
    Vector3Fx v = b - a;
    v.normalize();
    return v;
}

Segment2D TrackSection::getSideSegment2D(TrackShape::ESide side) const {
    const Vector3Fx& a = mStartShape->getVertex(side, mStartShape->getNumSegmentsEachSide(side));
    const Vector3Fx& b = mEndShape->getVertex(side, mEndShape->getNumSegmentsEachSide(side));
    return Segment2D(Vector2Fx(a.x, a.z), Vector2Fx(b.x, b.z));
}

Boolean TrackSection::sIsLinked(const TrackSection* a, const TrackSection* b, TrackShape::ESide side) {
    if (a == nullptr || b == nullptr) return False;
    const TrackSection* x = b;
    // Checks b, then at most two following sections on the side's branch: three candidates in all.
    for (int step = 0; step < 3 && x != nullptr; ++step) {
        if (a == x) return True;
        // A cross-road candidate also matches its pair.
        if (x->hasFlag(kCrossRoad) && a == x->mCrossRoadPair) return True;
        x = side == TrackShape::ES_Right ? x->mNextRight : x->mNextLeft;
    }
    return False;
}

Boolean TrackSection::isOnSameSection(const TrackSection* a, const TrackSection* b) {
    if (a == nullptr || b == nullptr) return False;
    // Only a's cross-road flag and pair are checked, so swapping a and b can change the result.
    return Boolean(a == b || (a->hasFlag(kCrossRoad) && a->mCrossRoadPair == b));
}

namespace {
// 100.0 at 4096 per unit.
constexpr fx32 kLinkedLength = 409600;  // 100.0

// Walks from `from` along the side's next links until `to`, summing the
// lengths passed; a second pointer at half speed ends a walk that circles.
bool walkTo(const TrackSection* from, const TrackSection* to, TrackShape::ESide side, fx32& length) {
    // The target's own length is never added. Example with sections of length 40: to two links on
    // is reached with length 80, while three links on fails because adding the third 40 gives 120,
    // which is over 100.
    auto next = [side](const TrackSection* x) { return side == TrackShape::ES_Right ? x->mNextRight : x->mNextLeft; };
    int64_t walked = 0;
    const TrackSection* slow = from;
    bool moveSlow = false;
    for (const TrackSection* x = from; x != nullptr; x = next(x)) {
        if (x == to) {
            length = static_cast<fx32>(walked);
            return true;
        }
        walked += x->mLength;
        if (walked > kLinkedLength) return false;
        // slow moves on every second step, so if the walk circles, x's successor eventually lands
        // on slow.
        if (moveSlow) slow = next(slow);
        moveSlow = !moveSlow;
        if (next(x) != nullptr && next(x) == slow) return false;
    }
    return false;
}
}  // namespace

Boolean TrackSection::sIsLinkedByLength(const TrackSection* a, const TrackSection* b, TrackShape::ESide side,
                                        fx32& length) {
    length = 0;
    if (a == nullptr || b == nullptr) return False;
    // Tries a to b, then b to a; length comes from whichever walk succeeds.
    return Boolean(walkTo(a, b, side, length) || walkTo(b, a, side, length));
}

void TrackSection::computeUniformSideNormal(EShape shape, TrackShape::ESide side, fx32 d, VecFx32& out) const {
    const TrackShape* s = shape == ES_Start ? mStartShape : mEndShape;
    s->computeSideNormal(side, d, out);
    if (side == TrackShape::ES_Right) out = -Vector3Fx(out);
}

fx32 TrackSection::getMaxSideDistance(EShape shape, TrackShape::ESide side) const {
    fx32 d = (shape == ES_Start ? mStartShape : mEndShape)->getMaxSideDistance(side);
    // Left distances come back negated to match the negative-left side coordinate.
    return side == TrackShape::ES_Left ? fxa::neg32(d) : d;
}
