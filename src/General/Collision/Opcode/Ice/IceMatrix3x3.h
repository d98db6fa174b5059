// The collision library's 3x3 matrix (rows are local axes in world space,
// vectors are rows) and the inverse of a pure rotation.
#pragma once
#include "General/Collision/Opcode/Ice/IcePoint.h"

namespace OPC {

class Matrix4x4;

class Matrix3x3 {
public:
    Point GetRow(int r) const { return Point(m[r][0], m[r][1], m[r][2]); }
    void SetRow(int r, const Point& p) { m[r][0] = p.x; m[r][1] = p.y; m[r][2] = p.z; }
    void Identity();
    // Upper-left block of an otherwise identity 4x4 matrix.
    operator Matrix4x4() const;

    fx32 m[3][3];
};

// dest = transpose of src (the inverse of a rotation).
void InvertPRMatrix(Matrix3x3& dest, const Matrix3x3& src);

}  // namespace OPC
