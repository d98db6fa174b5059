// Capsule2D: placing and turning the capsule and its overlap tests.
#include "RacingEngine/Physics/Shapes/Capsule2D.h"

#include <algorithm>

#include "General/Math/Constants.h"
#include "RacingEngine/Common/Vector3Fx.h"
#include "RacingEngine/Physics/Shapes/Fx32Triangle.h"
#include "RacingEngine/Physics/Shapes/SectionFrame.h"

// The bounding radius is the larger reach past the centre. Example: front 8192, back 4096, radius
// 2048 gives max(10240, 6144) = 10240.
void Capsule2D::init(int32_t frontLength, int32_t backLength, int32_t radius, Boolean reversed) {
    mFrontLength = frontLength;
    mBackLength = backLength;
    mRadius = radius;
    mBoundingRadius = std::max(fxa::add32(mFrontLength, mRadius), fxa::add32(mBackLength, mRadius));
    // The half-axis is zero, so front and back sit on the centre until update() or
    // setDirectionAngle() runs.
    mCenter = mHalfAxis = mFront = mBack = Vector2Fx::ZERO;
    mDirection = Vector2Fx(0, reversed ? -4096 : 4096);
}

// The half-axis is scaled by mFrontLength only, so front and back lie symmetric about the centre.
// mBackLength only feeds the bounding radius.
void Capsule2D::update(const Vector2Fx& centre, const Vector2Fx& direction) {
    mCenter = centre;
    mDirection = direction;
    // A zero direction stays zero: the capsule shrinks to a circle.
    if (mDirection != Vector2Fx::ZERO) mDirection.normalize();
    mHalfAxis = mDirection * mFrontLength;
    calculate();
}

// Direction and half-axis are kept, so the whole capsule shifts unchanged.
void Capsule2D::move(const Vector2Fx& delta) {
    mCenter += delta;
    calculate();
}

void Capsule2D::calculate() {
    mFront = mCenter + mHalfAxis;
    mBack = mCenter - mHalfAxis;
}

// By the sine rule, side = length·sin(heading)/sin(axis) and forward = length·sin(axis −
// heading)/sin(axis). Example: axis 90°, heading 30°, length 4096 gives side 2048 and forward
// about 3547.
Boolean Capsule2D::calculateSideAndForwardDistance(Angle angle, int32_t length, const SectionFrame* section,
                                                   int32_t& side, int32_t& forward) {
    if (section == nullptr) return False;
    fx32 axisDegrees = gMulFx32(section->startShapeAngle(), PI_INVDIV_180.raw());
    fx32 sinAxis = gSinIdx(Angle::degreesToIndex(axisDegrees));
    // A zero sine means the section's axes are parallel; the divisions below would be by zero.
    if (sinAxis == 0) return False;
    fx32 len = length;
    fx32 sinHeading = gSinIdx(angle.getIndex());
    fx32 sinRest = gSinIdx(Angle::degreesToIndex(fxa::sub32(axisDegrees, angle.getDegrees())));
    side = FX_DivAsync(gMulFx32(len, sinHeading), sinAxis);
    forward = FX_DivAsync(gMulFx32(len, sinRest), sinAxis);
    return True;
}

// The first split sizes the half-axis by the front length. The second split, of a 4096 (1.0)
// length, gives the direction. The half-axis must be set before calculate() so that front and back
// follow it.
void Capsule2D::setDirectionAngle(Angle& angle, const SectionFrame* section) {
    int32_t side = 0, forward = 0, unitSide = 0, unitForward = 0;
    if (!calculateSideAndForwardDistance(angle, mFrontLength, section, side, forward)) return;
    if (!calculateSideAndForwardDistance(angle, 4096, section, unitSide, unitForward)) return;
    mHalfAxis = Vector2Fx(side, forward);
    calculate();
    mDirection = Vector2Fx(unitSide, unitForward);
}

// Any value other than ECP_Front or ECP_Center, -1 included, yields the back point.
const Vector2Fx& Capsule2D::getPointPosition(int point) const {
    if (point == ECP_Front) return mFront;
    if (point == ECP_Center) return mCenter;
    return mBack;
}

// t runs 0..4096 along axis(), which starts at the front. Example: t 2000 gives ECP_Center, and t
// 4096 or a negative t gives ECP_Back.
int Capsule2D::determinePoint(int32_t t) {
    if (t >= 0 && t <= 1351) return ECP_Front;
    if (t >= 1352 && t <= 2703) return ECP_Center;
    return ECP_Back;
}

// Every distance call overwrites t, so t belongs to the point that decided the result. When all
// three miss, t is the centre's. The test is strict: a distance of exactly mRadius is a miss.
Boolean Capsule2D::segmentIntersection(const Segment2D& segment, Boolean& frontOrCentre, int32_t& t) const {
    if (segment.distance(mFront, t) < mRadius) {
        frontOrCentre = True;
        return True;
    }
    if (segment.distance(mBack, t) < mRadius) {
        frontOrCentre = False;
        return True;
    }
    frontOrCentre = True;
    return Boolean(segment.distance(mCenter, t) < mRadius);
}

namespace {
// World x/z of a (side, forward) point of the section, on the ground.
Vector2Fx groundXZ(const SectionFrame* section, const Vector2Fx& p) {
    Vector3Fx w;
    section->computeGroundPosition(p.x, p.y, w);
    return Vector2Fx(w.x, w.z);
}
}  // namespace

// Both axis ends are carried to world ground x/z before the distance test. nearest and t refer to
// that world axis. Touching counts here (<=).
Boolean Capsule2D::capsuleCircleCollision(const Circle& circle, const SectionFrame* section, Vector2Fx& nearest,
                                          int32_t& t) const {
    if (section == nullptr) return False;
    Segment2D worldAxis(groundXZ(section, mFront), groundXZ(section, mBack));
    fx32 d = worldAxis.distance(circle.mCenter, t, nearest);
    return Boolean(d <= fxa::add32(mRadius, circle.mRadius));
}

// The same test, with nearest and t thrown away.
Boolean Capsule2D::capsuleCircleCollision(const Circle& circle, const SectionFrame* section) const {
    Vector2Fx nearest;
    int32_t t = 0;
    return capsuleCircleCollision(circle, section, nearest, t);
}

// No section mapping: the axis is used in the capsule's own coordinates.
Boolean Capsule2D::capsuleCircleCollisionWorld(const Circle& circle) const {
    int32_t t = 0;
    return Boolean(axis().distance(circle.mCenter, t) <= fxa::add32(mRadius, circle.mRadius));
}

// Ties favour the front, then the back over the centre. Example: distances front 5, centre 3, back
// 3 give ECP_Back.
void Capsule2D::capsuleCapsuleFindNearestPoint(const Capsule2D& other, int& which) const {
    which = -1;
    Segment2D a = axis();
    int32_t t = 0;
    fx32 front = a.distance(other.mFront, t);
    fx32 centre = a.distance(other.mCenter, t);
    fx32 back = a.distance(other.mBack, t);
    if (front <= back && front <= centre) which = ECP_Front;
    else if (centre < back) which = ECP_Center;
    else which = ECP_Back;
}

// Checks run in the order centre, front, back, each strictly inside the summed radii. On a miss
// which stays -1.
Boolean Capsule2D::capsuleCapsuleCollision(const Capsule2D& other, int& which) const {
    which = -1;
    fx32 reach = fxa::add32(mRadius, other.mRadius);
    Segment2D a = axis();
    int32_t t = 0;
    if (a.distance(other.mCenter, t) < reach) which = ECP_Center;
    else if (a.distance(other.mFront, t) < reach) which = ECP_Front;
    else if (a.distance(other.mBack, t) < reach) which = ECP_Back;
    return Boolean(which != -1);
}

// Only c2's front and back are tested against c1's axis, with p1 on c1's axis and p2 the c2 point.
// Failing that, the two axes must cross within both segments, and both outputs take that crossing.
Boolean Capsule2D::sCapsuleCapsuleCollision(const Capsule2D& c1, const Capsule2D& c2, Vector2Fx& p1, Vector2Fx& p2) {
    fx32 reach = fxa::add32(c1.mRadius, c2.mRadius);
    Segment2D a = c1.axis();
    int32_t t = 0;
    Vector2Fx nearest;
    if (a.distance(c2.mFront, t, nearest) < reach) {
        p1 = nearest;
        p2 = c2.mFront;
        return True;
    }
    if (a.distance(c2.mBack, t, nearest) < reach) {
        p1 = nearest;
        p2 = c2.mBack;
        return True;
    }
    Vector2Fx crossing;
    if (a.computeIntersection(c2.axis(), crossing)) {
        p1 = p2 = crossing;
        return True;
    }
    return False;
}

// The capsule ends are mapped to world space and flattened to y = 0. If either end lies inside the
// triangle, the result is True and the outputs are not touched.
Boolean Capsule2D::capsuleTriangleCollision(const Fx32Triangle& tri, const SectionFrame* section, Vector2Fx& onAxis,
                                            Vector2Fx& onTriangle) const {
    if (section == nullptr) return False;
    Vector3Fx p, q;
    section->computePosition(mFront.x, mFront.y, p);
    section->computePosition(mBack.x, mBack.y, q);
    p.y = 0;
    q.y = 0;
    if (tri.isPointInTriangle(p) || tri.isPointInTriangle(q)) return True;
    const Segment2D a = axis();
    const Vector3Fx* v = tri.mVertex;
    // Every edge must touch the axis through one of three cases: its start point within mRadius,
    // its end point within mRadius, or a crossing. The first edge with none of these returns
    // False. The outputs keep the last edge's values.
    const int edges[3][2] = {{0, 1}, {2, 0}, {1, 2}};
    for (const auto& e : edges) {
        Vector2Fx from(v[e[0]].x, v[e[0]].z), to(v[e[1]].x, v[e[1]].z);
        Vector2Fx nearest;
        int32_t t = 0;
        if (a.distance(from, t, nearest) < mRadius) {
            onAxis = nearest;
            onTriangle = from;
        } else if (a.distance(to, t, nearest) < mRadius) {
            onAxis = nearest;
            onTriangle = to;
        } else {
            Vector2Fx crossing;
            if (!a.computeIntersection(Segment2D(from, to), crossing)) return False;
            onAxis = onTriangle = crossing;
        }
    }
    return True;
}
