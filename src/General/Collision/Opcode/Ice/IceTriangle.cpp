// Triangle queries of the collision library and the angle between vectors.
#include "General/Collision/Opcode/Ice/IceTriangle.h"

#include "General/Collision/Opcode/Ice/IcePlane.h"
#include "General/Math/FxTrig.h"

namespace OPC {

fx32 AngleIndexToRadians(uint32_t index) {
    // Multiplies by 411775 and shifts right by 20, adding 1 << 19 first so the result rounds to
    // nearest; the 64-bit product keeps large indices from overflowing. Example: a quarter turn,
    // index 16384, gives (6746521600 + 524288) >> 20 = 6434, half of kPi.
    return static_cast<fx32>((static_cast<int64_t>(index) * 411775 + (INT64_C(1) << 19)) >> 20);
}

int NearestOfThree(fx32 d0, fx32 d1, fx32 d2) {
    // Ties keep the lower number, because d1 must be strictly below d0 and d2 strictly below the
    // current winner; equal distances 5, 5, 5 give 0.
    const int winner = d1 < d0 ? 1 : 0;
    return d2 < (winner ? d1 : d0) ? 2 : winner;
}

// Swapping vertices 1 and 2 reverses the winding, so DenormalizedNormal and Normal then point the
// other way.
void Triangle::Flip() {
    const Point t = mVerts[1];
    mVerts[1] = mVerts[2];
    mVerts[2] = t;
}

void Triangle::Center(Point& center) const { center = (mVerts[0] + mVerts[1] + mVerts[2]) * kOneThird; }

void Triangle::DenormalizedNormal(Point& normal) const {
    // The cross product of two edges is left unnormalised: its length is twice the triangle's
    // area, which Area halves.
    normal = PointCross(mVerts[0] - mVerts[1], mVerts[0] - mVerts[2]);
}

void Triangle::Normal(Point& normal) const {
    DenormalizedNormal(normal);
    normal.Normalize();
}

fx32 Triangle::Area() const {
    Point n;
    DenormalizedNormal(n);
    return FxMul(n.Magnitude(), FX32_ONE / 2);
}

fx32 Triangle::Perimeter() const {
    return FxAdd(FxAdd((mVerts[0] - mVerts[1]).Magnitude(), (mVerts[0] - mVerts[2]).Magnitude()),
                 (mVerts[1] - mVerts[2]).Magnitude());
}

fx32 Triangle::MaxEdgeLength() const {
    const fx32 a = (mVerts[0] - mVerts[1]).Magnitude(), b = (mVerts[0] - mVerts[2]).Magnitude(),
               c = (mVerts[1] - mVerts[2]).Magnitude();
    fx32 m = a > b ? a : b;
    return c > m ? c : m;
}

fx32 Triangle::MinEdgeLength() const {
    const fx32 a = (mVerts[0] - mVerts[1]).Magnitude(), b = (mVerts[0] - mVerts[2]).Magnitude(),
               c = (mVerts[1] - mVerts[2]).Magnitude();
    fx32 m = a < b ? a : b;
    return c < m ? c : m;
}

fx32 Triangle::Compacity() const {
    const fx32 p = Perimeter();
    if (p == 0) return 0;
    const fx32 square = FxMul(p, p);
    // A tiny perimeter squares to 0: answer 0 rather than a saturated quotient.
    if (square == 0) return 0;
    // For an equilateral triangle this gives 4 pi (sqrt 3 / 4) a squared over 9 a squared, about
    // 0.60 in fx32 units; flatter triangles give less.
    return FxDiv(FxMul(Area(), kFourPi), square);
}

void Triangle::ComputePoint(fx32 u, fx32 v, Point& pt, uint32_t* nearest) const {
    // Barycentric weights: vertex 0 gets 1 - u - v, so u = v = 0 gives vertex 0, u = 1 gives
    // vertex 1 and v = 1 gives vertex 2.
    const fx32 w = FxSub(FxSub(FX32_ONE, u), v);
    pt = mVerts[0] * w + mVerts[1] * u + mVerts[2] * v;
    if (nearest) {
        fx32 d[3];
        // Squared distances pick the same vertex as true distances. NearestOfThree gives ties to
        // the lower vertex number.
        for (int k = 0; k < 3; ++k) d[k] = (pt - mVerts[k]).SquareMagnitude();
        *nearest = static_cast<uint32_t>(NearestOfThree(d[0], d[1], d[2]));
    }
}

PartVal Triangle::TestAgainstPlane(const Plane& plane, fx32 epsilon) const {
    bool above = false, below = false;
    for (const Point& p : mVerts) {
        const fx32 d = plane.Distance(p);
        // A vertex within epsilon of the plane sets neither flag, so a triangle whose three
        // vertices all lie in that band is TRI_ON_PLANE. One vertex on each side of the band gives
        // TRI_INTERSECT.
        if (d > epsilon) above = true;
        if (d < FxNeg(epsilon)) below = true;
    }
    if (above) return below ? TRI_INTERSECT : TRI_PLUS_SPACE;
    return below ? TRI_MINUS_SPACE : TRI_ON_PLANE;
}

void Triangle::Inflate(fx32 fatCoeff, bool constantBorder) {
    Point c;
    Center(c);
    for (Point& p : mVerts) {
        Point e = p - c;
        // With constantBorder the offset is normalised, so every vertex moves fatCoeff away from
        // the centre. Otherwise each vertex moves by fatCoeff times its own distance from the
        // centre.
        if (constantBorder) e.Normalize();
        p += e * fatCoeff;
    }
}

fx32 Angle(const Point& u, const Point& v) {
    // The product of the lengths is a fixed product, so that the sine below
    // is the sine of the angle and not 4096 times smaller.
    const fx32 lengths = FxMul(u.Magnitude(), v.Magnitude());
    if (lengths == 0) return 0;
    const fx32 r = FxRecip(lengths);
    fx32 sine = FxMul(PointCross(u, v).Magnitude(), r);
    // The clamp keeps rounding in the fixed-point products from giving FX_AsinIdx a sine above
    // one.
    if (sine > FX32_ONE) sine = FX32_ONE;
    if (sine < -FX32_ONE) sine = -FX32_ONE;
    const fx32 angle = AngleIndexToRadians(FX_AsinIdx(sine));
    // The cross product only yields the sine, which is the same for an angle and for pi minus it.
    // A negative dot product marks an obtuse angle, so the result is taken from kPi.
    return FxMul(u | v, r) < 0 ? FxSub(kPi, angle) : angle;
}

}  // namespace OPC
