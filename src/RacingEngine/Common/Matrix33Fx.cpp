// Matrix33Fx: rotation builders, the angle read-back and the row and column
// products with Vector3Fx.
#include "RacingEngine/Common/Matrix33Fx.h"
#include "General/Debug/Assert.h"

using fxa::add32;
using fxa::neg32;
using fxa::sub32;

namespace {
// 180 and 360 degrees in fx32 (180 × 4096 = 737280, 360 × 4096 = 1474560).
constexpr fx32 k180Degrees = 737280;
constexpr fx32 k360Degrees = 1474560;

// Brings degrees into [0, 360) by whole turns.
fx32 wrapTurn(fx32 d) {
    while (d < 0) d += k360Degrees;
    while (d >= k360Degrees) d -= k360Degrees;
    return d;
}

fx32 indexDegrees(int index) { return Angle::indexToDegrees(index); }
}  // namespace

fx32 Matrix33Fx::operator[](int index) const {
    QZK_ASSERT(index >= 0 && index < 9);
    // Without assertions an index outside the matrix reads as 0, never outside it.
    if (index < 0 || index >= 9) return 0;
    // Row is index / 3 and column is index % 3, so index 5 reads m[1][2].
    return m[index / 3][index % 3];
}

Vector3Fx Matrix33Fx::operator*(const Vector3Fx& v) const {
    fx32 r[3];
    for (int i = 0; i < 3; ++i)
        r[i] = add32(add32(gMulFx32(m[i][0], v.x), gMulFx32(m[i][1], v.y)), gMulFx32(m[i][2], v.z));
    return Vector3Fx(r[0], r[1], r[2]);
}

Vector3Fx Vector3Fx::operator*(const Matrix33Fx& mtx) const {
    const auto& m = mtx.m;
    fx32 r[3];
    for (int j = 0; j < 3; ++j)
        r[j] = add32(add32(gMulFx32(x, m[0][j]), gMulFx32(y, m[1][j])), gMulFx32(z, m[2][j]));
    return Vector3Fx(r[0], r[1], r[2]);
}

void Matrix33Fx::defRotate(const Vector3Fx& axis, const Angle& a) {
    int i = a.getIndex();
    // The angle's table index supplies the sine and cosine that MTX_RotAxis33 takes.
    MTX_RotAxis33(this, &axis, gSinIdx(i), gCosIdx(i));
}

void Matrix33Fx::setRotationDegrees(const Vector3Fx& degrees) {
    fx32 s[3], c[3];
    const fx32 d[3] = {degrees.x, degrees.y, degrees.z};
    for (int k = 0; k < 3; ++k) {
        // Each angle is wrapped into [0, 360) and then moved into (-180, 180] before it becomes a
        // table index, so 270 degrees becomes -90.
        fx32 a = wrapTurn(d[k]);
        if (a > k180Degrees) a -= k360Degrees;
        int index = Angle::degreesToIndex(a);
        s[k] = gSinIdx(index);
        c[k] = gCosIdx(index);
    }
    const fx32 sx = s[0], cx = c[0], sy = s[1], cy = c[1], sz = s[2], cz = c[2];
    auto mul = gMulFx32;
    // The product Rz Ry Rx written out entry by entry; row 2 is (-sin y, cos y sin x, cos y cos
    // x), which getRotationDegrees reads back.
    m[0][0] = mul(cy, cz);
    m[0][1] = sub32(mul(mul(sy, sx), cz), mul(sz, cx));
    m[0][2] = add32(mul(cz, mul(sy, cx)), mul(sz, sx));
    m[1][0] = mul(cy, sz);
    m[1][1] = add32(mul(sz, mul(sy, sx)), mul(cz, cx));
    m[1][2] = sub32(mul(sz, mul(sy, cx)), mul(cz, sx));
    m[2][0] = neg32(sy);
    m[2][1] = mul(cy, sx);
    m[2][2] = mul(cy, cx);
}

Vector3Fx Matrix33Fx::getRotationDegrees() {
    // m[2][0] is -sin y; clamping it to [-1.0, 1.0] keeps the arcsine's argument in range after
    // rounding drift.
    if (m[2][0] > 4096) m[2][0] = 4096;
    if (m[2][0] < -4096) m[2][0] = -4096;
    // y = -asin(m[2][0]) in degrees, wrapped into [0, 360).
    fx32 y = wrapTurn(neg32(indexDegrees(FX_AsinIdx(m[2][0]))));
    fx32 cosY = gCosIdx(Angle::degreesToIndex(y));
    fx32 x, z;
    // Away from gimbal lock (cos y above 4/4096) x and z come from atan2 of entries divided by cos
    // y; otherwise x is fixed at 0, where m[0][1] is -sin z and m[1][1] is cos z.
    if (cosY > 4) {
        fx32 inv = gDivFx32(4096, cosY);
        x = indexDegrees(FX_Atan2Idx(gMulFx32(inv, m[2][1]), gMulFx32(inv, m[2][2])));
        z = indexDegrees(FX_Atan2Idx(gMulFx32(inv, m[1][0]), gMulFx32(inv, m[0][0])));
    } else {
        x = 0;
        z = indexDegrees(FX_Atan2Idx(neg32(m[0][1]), m[1][1]));
    }
    return Vector3Fx(wrapTurn(x), y, wrapTurn(z));
}
