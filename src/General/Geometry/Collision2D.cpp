// Swept separating-axis contact of 2D boxes and segments. Every axis is
// described by the offset o of the second shape's centre from the first's
// at the end of the step, the half-extent sum r, the relative displacement
// rel over the step and its rate per unit of time; the time of impact and
// the back-offs come from the same axes.
#include "General/Geometry/Collision2D.h"

#include <initializer_list>
#include <utility>

#include "General/Math/Constants.h"

using namespace Math3D;

namespace {

struct Axis {
    Fixed o, r, rel, rate;
};

Fixed halfInCollision2D(Fixed v) { return v / REAL_TWO; }
Fixed absOfInCollision2D(Fixed v) { return v < REAL_ZERO ? -v : v; }

// The swept interval between o - rel and o meets the open interval (-r, r).
bool sweptOverlap(const Axis& a) {
    const Fixed o1 = a.o - a.rel;
    if (o1 < a.r) return -a.r < o1 || -a.r < a.o;
    return a.o < a.r;
}

// Steps 4 to 6: the smallest positive time at which an axis stops
// overlapping, going back from the end of the step, and the back-offs.
void writeOutput(const Axis* axes, int count, const Collision2DInput& in, Collision2DOutput* out) {
    Fixed toi = REAL_MAX;
    for (int i = 0; i < count; ++i) {
        const Axis& a = axes[i];
        Fixed cand;
        if (a.rate > REAL_ZERO)
            cand = (a.r + a.o) / a.rate;
        else if (a.rate < REAL_ZERO)
            cand = (a.o - a.r) / a.rate;
        else
            continue;
        if (cand > REAL_ZERO && cand < toi) toi = cand;
    }
    if (toi <= REAL_ZERO || toi > in.duration) {
        out->toi = REAL_ZERO;
        out->firstBackOff = vec2();
        out->secondBackOff = vec2();
        return;
    }
    toi = toi + EPSILON;
    const Fixed W = REAL_ONE / in.duration;
    out->firstBackOff = vec2((in.firstMove.x * toi) * W, (in.firstMove.y * toi) * W);
    out->secondBackOff = vec2((in.secondMove.x * toi) * W, (in.secondMove.y * toi) * W);
    out->toi = toi;
}

vec2 relativeMove(const Collision2DInput& in) { return in.secondMove - in.firstMove; }

// An x or y axis: centres halved separately, rate = quotient(ONE, duration) x rel.
Axis boxLikeAxis(Fixed secondLo, Fixed secondHi, Fixed firstLo, Fixed firstHi, Fixed r, Fixed rel, Fixed duration) {
    Axis a;
    a.o = halfInCollision2D(secondLo + secondHi) - halfInCollision2D(firstLo + firstHi);
    a.r = r;
    a.rel = rel;
    a.rate = (REAL_ONE / duration) * rel;
    return a;
}

vec2 segmentNormal(const lineSeg2& s) { return normalize(vec2(s.p1.y - s.p0.y, s.p0.x - s.p1.x)); }
vec2 segmentCentre(const lineSeg2& s) { return vec2(REAL_0_5 * (s.p0.x + s.p1.x), REAL_0_5 * (s.p0.y + s.p1.y)); }
vec2 boxCentre(const aabb2& b) { return vec2(REAL_0_5 * (b.min.x + b.max.x), REAL_0_5 * (b.min.y + b.max.y)); }

// An axis along the unit normal n with the given centres and half-extent sum.
Axis normalAxis(const vec2& n, const vec2& firstCentre, const vec2& secondCentre, Fixed r, const Collision2DInput& in) {
    const vec2 rel = relativeMove(in);
    Axis a;
    a.o = n.x * (secondCentre.x - firstCentre.x) + n.y * (secondCentre.y - firstCentre.y);
    a.r = r;
    a.rel = n.x * rel.x + n.y * rel.y;
    a.rate = a.rel / in.duration;
    return a;
}

// The three axes of a segment against a box; segmentFirst tells which of
// the two is the first shape (offsets are second minus first).
int segmentBoxAxes(const lineSeg2& s, const aabb2& b, bool segmentFirst, const Collision2DInput& in, Axis* axes) {
    const vec2 rel = relativeMove(in);
    const Fixed rx = halfInCollision2D(absOfInCollision2D(s.p0.x - s.p1.x) + (b.max.x - b.min.x));
    const Fixed ry = halfInCollision2D(absOfInCollision2D(s.p0.y - s.p1.y) + (b.max.y - b.min.y));
    if (segmentFirst) {
        axes[0] = boxLikeAxis(b.min.x, b.max.x, s.p0.x, s.p1.x, rx, rel.x, in.duration);
        axes[1] = boxLikeAxis(b.min.y, b.max.y, s.p0.y, s.p1.y, ry, rel.y, in.duration);
    } else {
        axes[0] = boxLikeAxis(s.p0.x, s.p1.x, b.min.x, b.max.x, rx, rel.x, in.duration);
        axes[1] = boxLikeAxis(s.p0.y, s.p1.y, b.min.y, b.max.y, ry, rel.y, in.duration);
    }
    const vec2 n = segmentNormal(s);
    const Fixed w = b.max.x - b.min.x, h = b.max.y - b.min.y;
    const Fixed e1 = absOfInCollision2D(n.x * w + n.y * h), e2 = absOfInCollision2D(n.x * w - n.y * h);
    const Fixed r = halfInCollision2D(e1 < e2 ? e2 : e1);
    const vec2 cs = segmentCentre(s), cb = boxCentre(b);
    axes[2] = segmentFirst ? normalAxis(n, cs, cb, r, in) : normalAxis(n, cb, cs, r, in);
    return 3;
}

// The common frame: zero step, axis tests in order, then the output.
bool finish(const Axis* axes, int count, const Collision2DInput& in, Collision2DOutput* out) {
    for (int i = 0; i < count; ++i)
        if (!sweptOverlap(axes[i])) return false;
    if (out != nullptr) writeOutput(axes, count, in, out);
    return true;
}

// Open interval of step fractions f in [0, 1] (as num / den with den > 0)
// during which |o - rel + f rel| < r, compared exactly in 128 bits.
struct Span {
    __int128 loNum, loDen, hiNum, hiDen;
    bool empty, always;
};

Span overlapSpan(const Axis& a) {
    Span s{0, 1, 1, 1, false, false};
    const __int128 o1 = static_cast<__int128>(a.o.raw()) - a.rel.raw();
    const __int128 r = a.r.raw(), rel = a.rel.raw();
    if (r <= 0) {
        s.empty = true;
    } else if (rel == 0) {
        s.always = o1 > -r && o1 < r;
        s.empty = !s.always;
    } else {
        // o1 + f rel = -r and = r at f = (-r - o1) / rel and (r - o1) / rel.
        __int128 n1 = -r - o1, n2 = r - o1, d = rel;
        if (d < 0) {
            n1 = -n1;
            n2 = -n2;
            d = -d;
        }
        if (n2 < n1) std::swap(n1, n2);
        s.loNum = n1;
        s.loDen = d;
        s.hiNum = n2;
        s.hiDen = d;
    }
    return s;
}

bool lessThan(__int128 n1, __int128 d1, __int128 n2, __int128 d2) { return n1 * d2 < n2 * d1; }

// The spans of both axes and the closed step [0, 1] share a moment.
bool spansMeet(const Axis& a, const Axis& b) {
    Span sa = overlapSpan(a), sb = overlapSpan(b);
    if (sa.empty || sb.empty) return false;
    // The step itself as the widest span: [0, 1] is closed, so a span that
    // opens at 0 or closes at 1 still meets it.
    __int128 loN = 0, loD = 1, hiN = 1, hiD = 1;
    bool loOpen = false, hiOpen = false;
    for (const Span* s : {&sa, &sb}) {
        if (s->always) continue;
        if (!lessThan(s->loNum, s->loDen, loN, loD)) {
            loN = s->loNum;
            loD = s->loDen;
            loOpen = true;
        }
        if (!lessThan(hiN, hiD, s->hiNum, s->hiDen)) {
            hiN = s->hiNum;
            hiD = s->hiDen;
            hiOpen = true;
        }
    }
    if (loOpen || hiOpen) return lessThan(loN, loD, hiN, hiD);
    return !lessThan(hiN, hiD, loN, loD);
}

// The unit normal n of one segment with the other segment's half extent along it.
Axis segmentAxis(const lineSeg2& own, const lineSeg2& other, const vec2& firstCentre, const vec2& secondCentre,
                 const Collision2DInput& in) {
    const vec2 n = segmentNormal(own);
    const Fixed extent = absOfInCollision2D(n.x * (other.p1.x - other.p0.x) + n.y * (other.p1.y - other.p0.y));
    return normalAxis(n, firstCentre, secondCentre, halfInCollision2D(extent), in);
}

}  // namespace

bool collision_AABB_AABB(const aabb2& A, const aabb2& B, const Collision2DInput& in, Collision2DOutput* out) {
    if (in.duration == REAL_ZERO) return false;
    const vec2 rel = relativeMove(in);
    Axis axes[2];
    axes[0] = boxLikeAxis(B.min.x, B.max.x, A.min.x, A.max.x, halfInCollision2D(B.max.x + A.max.x - B.min.x - A.min.x),
                          rel.x, in.duration);
    axes[1] = boxLikeAxis(B.min.y, B.max.y, A.min.y, A.max.y, halfInCollision2D(B.max.y + A.max.y - B.min.y - A.min.y),
                          rel.y, in.duration);
    return finish(axes, 2, in, out);
}

bool collision_Line_AABB(const lineSeg2& S, const aabb2& B, const Collision2DInput& in, Collision2DOutput* out) {
    if (in.duration == REAL_ZERO) return false;
    Axis axes[3];
    return finish(axes, segmentBoxAxes(S, B, true, in, axes), in, out);
}

bool collision_AABB_Line(const aabb2& B, const lineSeg2& S, const Collision2DInput& in, Collision2DOutput* out) {
    if (in.duration == REAL_ZERO) return false;
    Axis axes[3];
    return finish(axes, segmentBoxAxes(S, B, false, in, axes), in, out);
}

bool collision_Line_Line(const lineSeg2& first, const lineSeg2& second, const Collision2DInput& in,
                         Collision2DOutput* out) {
    if (in.duration == REAL_ZERO) return false;
    const vec2 c1 = segmentCentre(first), c2 = segmentCentre(second);
    const Axis axes[2] = {segmentAxis(first, second, c1, c2, in), segmentAxis(second, first, c1, c2, in)};
    if (!spansMeet(axes[0], axes[1])) return false;
    if (out != nullptr) writeOutput(axes, 2, in, out);
    return true;
}
