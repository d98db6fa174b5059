// VOR_Parabola: evaluation and the parabola through three points.
#include "RacingEngine/Physics/Shapes/VOR_Parabola.h"

#include "General/Debug/Assert.h"

fx32 VOR_Parabola::getValue(int32_t x) const {
    return fxa::add32(fxa::add32(gMulFx32(gMulFx32(x, x), a), gMulFx32(x, b)), c);
}

void VOR_Parabola::defFromPoints(const Vector2Fx& p1, const Vector2Fx& p2, const Vector2Fx& p3) {
    QZK_ASSERT_MSG(p1.x != p2.x && p2.x != p3.x,
                   "x position of the points that define the parabola should be different.");
    // Divided differences: k13 and k12 are the slopes from p1 to p3 and from p1 to p2, a is their
    // change per x between p2 and p3, and b and c then follow from p1 and p3; e.g. (0,0), (1,1),
    // (2,4) give a = 1, b = 0, c = 0.
    fx32 k13 = gDivFx32(fxa::sub32(p3.y, p1.y), fxa::sub32(p3.x, p1.x));
    fx32 k12 = gDivFx32(fxa::sub32(p2.y, p1.y), fxa::sub32(p2.x, p1.x));
    a = gDivFx32(fxa::sub32(k13, k12), fxa::sub32(p3.x, p2.x));
    b = fxa::sub32(k13, gMulFx32(a, fxa::add32(p1.x, p3.x)));
    c = fxa::sub32(fxa::sub32(p1.y, gMulFx32(a, gMulFx32(p1.x, p1.x))), gMulFx32(b, p1.x));
}
