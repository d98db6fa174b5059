// 3x3 and 4x4 matrix operations of the collision library.
#include "General/Collision/Opcode/Ice/IceMatrix3x3.h"
#include "General/Collision/Opcode/Ice/IceMatrix4x4.h"

namespace OPC {

void Matrix3x3::Identity() {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m[r][c] = r == c ? FX32_ONE : 0;
}

// Row 3 (translation) ends up zero, and m[3][3] is one, from the identity set first.
Matrix3x3::operator Matrix4x4() const {
    Matrix4x4 out;
    out.Identity();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out.m[r][c] = m[r][c];
    return out;
}

void InvertPRMatrix(Matrix3x3& dest, const Matrix3x3& src) {
    const Matrix3x3 s = src;  // dest may be src
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) dest.m[r][c] = s.m[c][r];
}

void Matrix4x4::Identity() {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r][c] = r == c ? FX32_ONE : 0;
}

// With w = 1, row 3 adds the translation. The resulting w is dropped with no perspective divide.
Point Matrix4x4::TransformPoint(const Point& p) const {
    const HPoint h = HPoint(p.x, p.y, p.z, FX32_ONE) * *this;
    return Point(h.x, h.y, h.z);
}

// The minor uses the three other rows and columns taken cyclically, (k+1)&3 to (k+3)&3. For
// example, (0, 0) uses rows and columns 1, 2 and 3. Its sign then flips when row + col is odd.
fx32 Matrix4x4::CoFactor(unsigned row, unsigned col) const {
    const unsigned r0 = (row + 1) & 3, r1 = (row + 2) & 3, r2 = (row + 3) & 3;
    const unsigned c0 = (col + 1) & 3, c1 = (col + 2) & 3, c2 = (col + 3) & 3;
    fx32 v = FxMul(m[r2][c2], FxMul(m[r0][c0], m[r1][c1]));
    v = FxAdd(v, FxMul(m[r2][c0], FxMul(m[r0][c1], m[r1][c2])));
    v = FxAdd(v, FxMul(m[r2][c1], FxMul(m[r1][c0], m[r0][c2])));
    v = FxSub(v, FxMul(m[r0][c2], FxMul(m[r1][c1], m[r2][c0])));
    v = FxSub(v, FxMul(m[r0][c0], FxMul(m[r1][c2], m[r2][c1])));
    v = FxSub(v, FxMul(m[r0][c1], FxMul(m[r1][c0], m[r2][c2])));
    return ((row + col) & 1) ? FxNeg(v) : v;
}

// The determinant is a Laplace expansion along row 0, with rounded products and wrapping sums.
fx32 Matrix4x4::Determinant() const {
    fx32 det = 0;
    for (unsigned k = 0; k < 4; ++k) det = FxAdd(det, FxMul(CoFactor(0, k), m[0][k]));
    return det;
}

Matrix4x4& Matrix4x4::Invert() {
    const fx32 det = Determinant();
    if (det >= -7 && det <= 7) return *this;
    // At |det| = 8 the reciprocal is 2^24 / 8 = 2097152. At det = 4096 (1.0) it is 4096, so the
    // entries equal the cofactors.
    const fx32 q = FxRecip(det);
    Matrix4x4 out;
    for (unsigned i = 0; i < 4; ++i)
        for (unsigned j = 0; j < 4; ++j) out.m[j][i] = FxMul(CoFactor(i, j), q);
    return *this = out;
}

// The upper 3x3 is transposed and column 3 is cleared. Row 3 becomes -t . row k for each k, so the
// original translation maps back to the origin.
void InvertPRMatrix(Matrix4x4& dest, const Matrix4x4& src) {
    const Matrix4x4 s = src;  // dest may be src
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) dest.m[r][c] = s.m[c][r];
        dest.m[r][3] = 0;
    }
    for (int k = 0; k < 3; ++k) {
        fx32 v = FxNeg(FxMul(s.m[3][0], s.m[k][0]));
        v = FxSub(v, FxMul(s.m[3][1], s.m[k][1]));
        dest.m[3][k] = FxSub(v, FxMul(s.m[3][2], s.m[k][2]));
    }
    dest.m[3][3] = FX32_ONE;
}

}  // namespace OPC
