// Matrix44Fx: the racing engine's affine 4 x 4 matrix, row by row, with the
// translation in column 3 and row 3 = (0, 0, 0, 1.0). Products saturate.
#pragma once
#include "RacingEngine/Common/QuaternionFx.h"
#include "RacingEngine/Common/Vector3Fx.h"

class Matrix44Fx {
public:
    fx32 m[4][4];

    // The identity.
    constexpr Matrix44Fx() : m{{4096, 0, 0, 0}, {0, 4096, 0, 0}, {0, 0, 4096, 0}, {0, 0, 0, 4096}} {}

    // The four elements of a row, 0 to 3 (a larger row wraps when assertions are off).
    const fx32* operator[](unsigned int iRow) const;
    fx32* operator[](unsigned int iRow);

    bool isAffine() const;
    // Inverse of an affine matrix; a singular one gives zeros (row 3 stays affine).
    Matrix44Fx inverseAffine() const;
    // Rotation of orientation times scale, translated by position.
    void makeTransform(const Vector3Fx& position, const Vector3Fx& scale, const QuaternionFx& orientation);

    static const Matrix44Fx IDENTITY;
    static const Matrix44Fx ZERO;

private:
    struct ZeroTag {};
    constexpr explicit Matrix44Fx(ZeroTag) : m{} {}
};

inline constexpr Matrix44Fx Matrix44Fx::IDENTITY{};
inline constexpr Matrix44Fx Matrix44Fx::ZERO{ZeroTag{}};
