// Segment2D: nearest points, distances and crossings of segments.
#include "RacingEngine/Physics/Shapes/Segment2D.h"

#include <algorithm>

#include "General/Debug/Trace.h"
#include "RacingEngine/Physics/Shapes/Line2D.h"

namespace {
// p = from + t to, each product saturating.
Vector2Fx along(const Vector2Fx& from, const Vector2Fx& to, fx32 t) {
    // t scales the whole offset to, so callers pass the full span (end − start) and t in 0..4096.
    return from + Vector2Fx(gMulFx32(t, to.x), gMulFx32(t, to.y));
}
}  // namespace

// The direction is rebuilt from the new ends rather than copied.
Segment2D& Segment2D::operator=(const Segment2D& other) {
    mStart = other.mStart;
    mEnd = other.mEnd;
    calculate();
    return *this;
}

bool Segment2D::operator==(const Segment2D& other) const {
    return mStart == other.mStart && mEnd == other.mEnd && mDirection == other.mDirection;
}

// A zero-length segment keeps a zero direction instead of being normalised.
void Segment2D::calculate() {
    mDirection = mEnd - mStart;
    if (mDirection != Vector2Fx::ZERO) mDirection.normalize();
}

int32_t Segment2D::length() const { return mStart.distance(mEnd); }

// t = (p − start)·d / |d|², clamped to 0..4096. Example: segment (0,0)–(5,5) and p (2,0) give n
// 40960 and len² about 204800. That makes t about 819, with nearest about (1,1).
int32_t Segment2D::findNearestPoint(const Vector2Fx& p, Vector2Fx& nearest) const {
    Vector2Fx d = mEnd - mStart;
    fx32 len = d.getNorm();
    fx32 len2 = gMulFx32(len, len);
    // For a degenerate segment, every point's nearest point is the start, with t 0.
    if (len2 == 0) {
        nearest = mStart;
        return 0;
    }
    fx32 n = fxa::add32(gMulFx32(fxa::sub32(p.x, mStart.x), d.x), gMulFx32(fxa::sub32(p.y, mStart.y), d.y));
    if (n < 0) {
        nearest = mStart;
        return 0;
    }
    fx32 t = FX_DivAsync(n, len2);
    if (t > 4096) {
        nearest = mEnd;
        return 4096;
    }
    nearest = along(mStart, d, t);
    return t;
}

int32_t Segment2D::distance(const Vector2Fx& p, int32_t& t, Vector2Fx& nearest) const {
    t = findNearestPoint(p, nearest);
    return p.distance(nearest);
}

int32_t Segment2D::distance(const Vector2Fx& p, int32_t& t) const {
    Vector2Fx nearest;
    return distance(p, t, nearest);
}

namespace {
// Both ends strictly on one side of the line through the segment.
bool bothOnOneSide(const Segment2D& seg, const Vector2Fx& a, const Vector2Fx& b) {
    Vector2Fx dir = seg.mEnd - seg.mStart;
    if (dir != Vector2Fx::ZERO) dir.normalize();
    Line2D line(seg.mStart, dir);
    int32_t oa = line.getPointOrientation(a);
    int32_t ob = line.getPointOrientation(b);
    return (oa > 0 && ob > 0) || (oa < 0 && ob < 0);
}
}  // namespace

// Rejects only when one segment's ends lie strictly on one side of the other's line. Touching or
// collinear ends count as a crossing.
Boolean Segment2D::checkIntersection(const Segment2D& other) const {
    if (bothOnOneSide(*this, other.mStart, other.mEnd)) return False;
    if (bothOnOneSide(other, mStart, mEnd)) return False;
    return True;
}

// With unit directions, u and v are distances from each start, in fx units. The crossing is kept
// only when u and v lie within the two segment lengths.
Boolean Segment2D::computeIntersection(const Segment2D& other, Vector2Fx& point) const {
    const Vector2Fx& s = mStart;
    const Vector2Fx& e = mDirection;
    const Vector2Fx& o = other.mStart;
    const Vector2Fx& f = other.mDirection;
    fx32 den = fxa::sub32(gMulFx32(f.y, e.x), gMulFx32(f.x, e.y));
    if (den == 0) return False;
    fx32 num = fxa::sub32(fxa::sub32(gMulFx32(f.x, s.y), gMulFx32(f.x, o.y)), gMulFx32(f.y, fxa::sub32(s.x, o.x)));
    fx32 u = FX_DivAsync(num, den);
    if (f.y == 0) return False;
    fx32 v = FX_DivAsync(fxa::add32(gMulFx32(u, e.y), fxa::sub32(s.y, o.y)), f.y);
    if (u < 0 || u > length() || v < 0 || v > other.length()) return False;
    point = along(s, e, u);
    return True;
}

// Without a crossing, the four end-to-segment distances are compared. Ties are settled in the
// order this start, this end, other start, other end. The chosen end pairs with its clamped
// nearest point on the other segment.
void Segment2D::closestPoint(const Segment2D& other, Vector2Fx& onOther, Vector2Fx& onThis) const {
    Vector2Fx p;
    if (computeIntersection(other, p)) {
        onOther = p;
        onThis = p;
        return;
    }
    int32_t ta, tb, tc, td;
    fx32 da = other.distance(mStart, ta);
    fx32 db = other.distance(mEnd, tb);
    fx32 dc = distance(other.mStart, tc);
    fx32 dd = distance(other.mEnd, td);
    fx32 m = std::min(da, std::min(db, std::min(dc, dd)));
    Vector2Fx otherSpan = other.mEnd - other.mStart;
    Vector2Fx thisSpan = mEnd - mStart;
    if (da == m) {
        onThis = mStart;
        onOther = along(other.mStart, otherSpan, ta);
    } else if (db == m) {
        onThis = mEnd;
        onOther = along(other.mStart, otherSpan, tb);
    } else if (dc == m) {
        onOther = other.mStart;
        onThis = along(mStart, thisSpan, tc);
    } else {
        onOther = other.mEnd;
        onThis = along(mStart, thisSpan, td);
    }
}

// t 0 gives mStart, 4096 gives mEnd, and 2048 gives the midpoint.
void Segment2D::computePointByTime(int32_t t, Vector2Fx& p) const { p = along(mStart, mEnd - mStart, t); }

namespace {
// Slope dy/dx, the largest value for an upright segment, and the intercept.
void slopeOf(const Segment2D& s, fx32& k, fx32& m) {
    // An upright segment takes INT32_MAX as its slope. The intercept is the line's y at x = 0.
    Vector2Fx d = s.mEnd - s.mStart;
    k = d.x == 0 ? INT32_MAX : FX_DivAsync(d.y, d.x);
    m = fxa::sub32(s.mStart.y, gMulFx32(s.mStart.x, k));
}
// (a - v)(v - b) not negative: v lies between a and b.
bool between(fx32 a, fx32 v, fx32 b) {
    // The product is an integer, so this accepts exactly the non-negative products, meaning v lies
    // within [a, b] in either order.
    return static_cast<double>(gMulFx32(fxa::sub32(a, v), fxa::sub32(v, b))) >= -0.004096;
}
}  // namespace

// Solves k1·x + m1 = k2·x + m2 for x, then takes y from the first line. The point must lie within
// both segments' x and y ranges.
Boolean Segment2D::intersect(const Segment2D& other, Vector2Fx& point) const {
    fx32 k1, m1, k2, m2;
    slopeOf(*this, k1, m1);
    slopeOf(other, k2, m2);
    if (k1 == k2) point.x = gDivFx32(fxa::sub32(m1, m2), 0);
    else point.x = fxa::neg32(FX_DivAsync(fxa::sub32(m1, m2), fxa::sub32(k1, k2)));
    point.y = fxa::add32(m1, gMulFx32(k1, point.x));
    return Boolean(between(mStart.x, point.x, mEnd.x) && between(other.mStart.x, point.x, other.mEnd.x) &&
                   between(mStart.y, point.y, mEnd.y) && between(other.mStart.y, point.y, other.mEnd.y));
}

// Points tested against (0,0)–(5,5): (-1,-1) clamps to the start with t 0, and (6,6) clamps to the
// end with t 4096. (2,0) gives t about 819. The segment (0,5)–(5,0) crosses at (2.5,2.5);
// (-1,0)–(0,-1) lies wholly beside it.
void Segment2D::doUnitTest() {
    constexpr fx32 one = 4096;
    const Segment2D segment(Vector2Fx(0, 0), Vector2Fx(5 * one, 5 * one));
    const int points[5][2] = {{-1, -1}, {6, 6}, {0, 0}, {5, 5}, {2, 0}};
    for (const auto& p : points) {
        int32_t t = -1;
        int32_t d = segment.distance(Vector2Fx(p[0] * one, p[1] * one), t);
        TRACE("<%d,%d> to it: %d\n", p[0], p[1], d);
        TRACE("time: %d\n", t);
    }
    const int others[2][4] = {{0, 5, 5, 0}, {-1, 0, 0, -1}};
    for (const auto& o : others) {
        const Segment2D other(Vector2Fx(o[0] * one, o[1] * one), Vector2Fx(o[2] * one, o[3] * one));
        Vector2Fx at;
        TRACE("<%d,%d>-<%d,%d> crosses: %d\n", o[0], o[1], o[2], o[3], segment.checkIntersection(other) ? 1 : 0);
        if (segment.computeIntersection(other, at)) TRACE("intersection: <%d,%d>\n", at.x, at.y);
        else TRACE("no intersection.\n");
    }
}
