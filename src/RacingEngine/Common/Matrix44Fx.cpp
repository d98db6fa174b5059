// Matrix44Fx: row access, affine inverse and the transform builder.
#include "RacingEngine/Common/Matrix44Fx.h"
#include "General/Debug/Assert.h"

using fxa::add32;
using fxa::neg32;
using fxa::sub32;

const fx32* Matrix44Fx::operator[](unsigned int iRow) const {
    QZK_ASSERT(iRow < 4);
    // Masking with 3 keeps an out-of-range row inside the matrix when the assertion is compiled
    // out; row 5 reads row 1.
    return m[iRow & 3];
}

fx32* Matrix44Fx::operator[](unsigned int iRow) {
    QZK_ASSERT(iRow < 4);
    return m[iRow & 3];
}

// Exact comparison: the bottom row must be (0, 0, 0, 1.0) with 4096 as 1.0.
bool Matrix44Fx::isAffine() const { return m[3][0] == 0 && m[3][1] == 0 && m[3][2] == 0 && m[3][3] == 4096; }

Matrix44Fx Matrix44Fx::inverseAffine() const {
    QZK_ASSERT(isAffine());
    auto mul = gMulFx32;
    // t00, t10 and t20 are the cofactors of row 0, so det expands along row 0 and the inverse of
    // the 3 × 3 part is the adjugate times 1 / det.
    fx32 t00 = sub32(mul(m[2][2], m[1][1]), mul(m[2][1], m[1][2]));
    fx32 t10 = sub32(mul(m[2][0], m[1][2]), mul(m[2][2], m[1][0]));
    fx32 t20 = sub32(mul(m[2][1], m[1][0]), mul(m[2][0], m[1][1]));
    fx32 det = add32(add32(mul(t00, m[0][0]), mul(m[0][1], t10)), mul(m[0][2], t20));
    // A zero determinant makes gDivFx32 return 0, so the linear part and the translation of the
    // result come out zero.
    fx32 inv = gDivFx32(4096, det);
    fx32 a = mul(m[0][0], inv), b = mul(m[0][1], inv), c = mul(m[0][2], inv);

    Matrix44Fx r;
    r.m[0][0] = mul(t00, inv);
    r.m[1][0] = mul(t10, inv);
    r.m[2][0] = mul(t20, inv);
    r.m[0][1] = sub32(mul(c, m[2][1]), mul(b, m[2][2]));
    r.m[0][2] = sub32(mul(b, m[1][2]), mul(c, m[1][1]));
    r.m[1][1] = sub32(mul(a, m[2][2]), mul(c, m[2][0]));
    r.m[1][2] = sub32(mul(c, m[1][0]), mul(a, m[1][2]));
    r.m[2][1] = sub32(mul(b, m[2][0]), mul(a, m[2][1]));
    r.m[2][2] = sub32(mul(a, m[1][1]), mul(b, m[1][0]));
    // The inverse's translation is minus the new 3 × 3 part times the old translation, so these
    // rows must be complete first.
    for (int i = 0; i < 3; ++i)
        r.m[i][3] = sub32(sub32(neg32(mul(r.m[i][0], m[0][3])), mul(r.m[i][1], m[1][3])), mul(r.m[i][2], m[2][3]));
    r.m[3][0] = r.m[3][1] = r.m[3][2] = 0;
    r.m[3][3] = 4096;
    return r;
}

void Matrix44Fx::makeTransform(const Vector3Fx& position, const Vector3Fx& scale, const QuaternionFx& orientation) {
    MtxFx33 rot;
    ToMatrix(rot, orientation);
    const fx32 s[3] = {scale.x, scale.y, scale.z};
    const fx32 p[3] = {position.x, position.y, position.z};
    for (int i = 0; i < 3; ++i) {
        // Scale component j multiplies column j of the rotation, so scaling applies before
        // rotation.
        for (int j = 0; j < 3; ++j) m[i][j] = gMulFx32(s[j], rot.m[i][j]);
        m[i][3] = p[i];
    }
    m[3][0] = m[3][1] = m[3][2] = 0;
    m[3][3] = 4096;
}
