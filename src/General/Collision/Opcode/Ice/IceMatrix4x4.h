// The collision library's 4x4 matrix: rotation in rows 0 to 2, translation in
// row 3; cofactors, determinant, inversion and the rotation-plus-translation
// inverse.
#pragma once
#include "General/Collision/Opcode/Ice/IcePoint.h"

namespace OPC {

class Matrix4x4 {
public:
    void Identity();
    Point GetRow(int r) const { return Point(m[r][0], m[r][1], m[r][2]); }
    Point GetTrans() const { return GetRow(3); }
    // (x, y, z, 1) times this matrix.
    Point TransformPoint(const Point& p) const;

    fx32 CoFactor(unsigned row, unsigned col) const;
    fx32 Determinant() const;
    // Leaves the matrix unchanged when the determinant lies in -7..7.
    Matrix4x4& Invert();

    fx32 m[4][4];
};

// Inverse of a rotation plus translation.
void InvertPRMatrix(Matrix4x4& dest, const Matrix4x4& src);

}  // namespace OPC
