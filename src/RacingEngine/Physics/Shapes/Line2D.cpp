// Line2D: orientation, perpendicular foot and crossing of lines.
#include "RacingEngine/Physics/Shapes/Line2D.h"

// q is the 2D cross product of the direction and p − point. Example: point (0,0), direction
// (4096,0), p (0,4096) gives q 4096 > 0, so 4096 (left).
int32_t Line2D::getPointOrientation(const Vector2Fx& p) const {
    fx32 q = fxa::sub32(gMulFx32(mDirection.x, fxa::sub32(p.y, mPoint.y)),
                        gMulFx32(mDirection.y, fxa::sub32(p.x, mPoint.x)));
    if (q > 0) return 4096;
    if (q < 0) return -4096;
    return 0;
}

namespace {
// The offset t·dir is the true foot only when dir has unit length. getClosestPoint normalises its
// copy for this reason; computeDistance does not.
Vector2Fx footOf(const Vector2Fx& point, const Vector2Fx& dir, const Vector2Fx& p) {
    fx32 t = (p - point).dotProduct(dir);
    return point + Vector2Fx(gMulFx32(dir.x, t), gMulFx32(dir.y, t));
}
}  // namespace

int32_t Line2D::computeDistance(const Vector2Fx& p, Vector2Fx& foot) const {
    foot = footOf(mPoint, mDirection, p);
    return foot.distance(p);
}

Vector2Fx Line2D::getClosestPoint(const Vector2Fx& p) const {
    Vector2Fx dir = mDirection;
    if (dir != Vector2Fx::ZERO) dir.normalize();
    return footOf(mPoint, dir, p);
}

// t is a plain dot product, so a non-unit direction scales it.
void Line2D::closestPoint(const Vector2Fx& p, int32_t& t) const { t = (p - mPoint).dotProduct(mDirection); }

// Solves s + u·e = o + v·f for u by 2D cross products. A zero denominator (parallel lines or a
// zero direction) gives False. The point is not limited to any range along either line.
Boolean Line2D::computeIntersection(const Line2D& other, Vector2Fx& point) const {
    const Vector2Fx& s = mPoint;
    const Vector2Fx& e = mDirection;
    const Vector2Fx& o = other.mPoint;
    const Vector2Fx& f = other.mDirection;
    fx32 den = fxa::sub32(gMulFx32(e.x, f.y), gMulFx32(e.y, f.x));
    if (den == 0) return False;
    fx32 num = fxa::sub32(fxa::sub32(gMulFx32(f.x, s.y), gMulFx32(o.y, f.x)), gMulFx32(f.y, fxa::sub32(s.x, o.x)));
    fx32 u = FX_DivAsync(num, den);
    point = s + Vector2Fx(gMulFx32(u, e.x), gMulFx32(e.y, u));
    return True;
}

// Both squared distances must be below the squared span. Example: p1 (0,0), p2 (4096,0) and a
// crossing at (5000,0) gives False, because it is farther from p1 than p2 is.
Boolean Line2D::computeIntersectionLimited(const Vector2Fx& p1, const Vector2Fx& p2, Vector2Fx& point) const {
    Vector2Fx dir = p2 - p1;
    if (dir != Vector2Fx::ZERO) dir.normalize();
    if (!computeIntersection(Line2D(p1, dir), point)) return False;
    fx32 span = p1.distanceSquare(p2);
    return Boolean(p1.distanceSquare(point) < span && p2.distanceSquare(point) < span);
}
