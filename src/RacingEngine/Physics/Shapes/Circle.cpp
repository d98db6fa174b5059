// Circle: the static and the swept circle tests.
#include "RacingEngine/Physics/Shapes/Circle.h"

#include "General/Debug/Trace.h"

Boolean Circle::circleTest(const Circle& other) const {
    return Boolean(mCenter.distance(other.mCenter) <= fxa::add32(mRadius, other.mRadius));
}

Boolean Circle::sTestMovingCircleCircle(const Circle& c1, const Circle& c2, const Vector2Fx& m1, const Vector2Fx& m2,
                                        int32_t& t, Vector2Fx& contact) {
    fx32 r = fxa::add32(c1.mRadius, c2.mRadius);
    fx32 when = 0;
    if (c1.mCenter.distance(c2.mCenter) > r) {
        // |d + s w| = R solved for s: A s^2 + B s + C = 0.
        Vector2Fx d = c1.mCenter - c2.mCenter;
        Vector2Fx w = m1 - m2;
        fx32 a = fxa::add32(gMulFx32(w.x, w.x), gMulFx32(w.y, w.y));
        fx32 b = fxa::shl32(fxa::add32(gMulFx32(w.y, d.y), gMulFx32(d.x, w.x)), 1);
        fx32 c = fxa::sub32(fxa::add32(gMulFx32(d.x, d.x), gMulFx32(d.y, d.y)), gMulFx32(r, r));
        fx32 x1 = -1, x2 = -1;
        if (!gResolveQuadratic(a, b, c, x1, x2)) return False;
        // The earlier root wins unless it lies before the interval.
        fx32 root = x1 >= 0 ? x1 : -1;
        if (x1 > x2 && x2 >= 0) root = x2;
        if (static_cast<uint32_t>(root) > 4096u) return False;
        when = root;
    }
    t = when;
    Vector2Fx p1 = c1.mCenter + m1 * when;
    Vector2Fx p2 = c2.mCenter + m2 * when;
    contact = Vector2Fx(gMulFx32(fxa::add32(p1.x, p2.x), 2048), gMulFx32(fxa::add32(p1.y, p2.y), 2048));
    return True;
}

void Circle::doUnitTest() {
    constexpr fx32 one = 4096;
    struct Pair {
        Circle a, b;
        Vector2Fx moveA, moveB;
    };
    // The first circle runs at the second one and meets it 0.8 of the way;
    // the second pair moves side by side and never meets.
    const Pair pairs[2] = {
        {Circle(Vector2Fx(0, 0), one), Circle(Vector2Fx(10 * one, 0), one), Vector2Fx(10 * one, 0), Vector2Fx(0, 0)},
        {Circle(Vector2Fx(0, 0), one), Circle(Vector2Fx(10 * one, 0), one), Vector2Fx(0, 5 * one),
         Vector2Fx(0, 5 * one)},
    };
    for (const Pair& p : pairs) {
        int32_t t = -1;
        Vector2Fx contact;
        if (sTestMovingCircleCircle(p.a, p.b, p.moveA, p.moveB, t, contact)) TRACE("collided.\n");
        else TRACE("no collision.\n");
        TRACE("time: %d\n", t);
    }
}
