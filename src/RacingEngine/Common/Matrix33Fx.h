// Matrix33Fx: the racing engine's 3 x 3 rotation matrix with exactly the
// MtxFx33 layout (row by row), built from an axis and an Angle or from three
// angles, and applied to Vector3Fx values. Products saturate.
#pragma once
#include "General/Math/FxMtx.h"
#include "RacingEngine/Common/Angle.h"
#include "RacingEngine/Common/Vector3Fx.h"

class Matrix33Fx : public MtxFx33 {
public:
    // The identity.
    constexpr Matrix33Fx() : MtxFx33{{{TYPE_ONE, 0, 0}, {0, TYPE_ONE, 0}, {0, 0, TYPE_ONE}}} {}
    constexpr Matrix33Fx(const MtxFx33& m) : MtxFx33(m) {}

    // Element at flat position index (3 row + column), 0 to 8.
    fx32 operator[](int index) const;
    // Column product: the vector taken as a column.
    Vector3Fx operator*(const Vector3Fx& v) const;

    // Rotation (of row vectors) about the unit axis by a.
    void defRotate(const Vector3Fx& axis, const Angle& a);
    // Rotation Rz Ry Rx (of column vectors) from three angles in fx32 degrees.
    void setRotationDegrees(const Vector3Fx& degrees);
    // The three angles back in [0, 360) degrees; clamps m[2][0] in place.
    Vector3Fx getRotationDegrees();

    static constexpr fx32 TYPE_ONE = 4096;
    static const Matrix33Fx IDENTITY;
};

inline constexpr Matrix33Fx Matrix33Fx::IDENTITY{};

static_assert(sizeof(Matrix33Fx) == sizeof(MtxFx33), "Matrix33Fx keeps the MtxFx33 layout");
