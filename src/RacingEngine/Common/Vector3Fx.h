// Vector3Fx: the racing engine's point or direction in space, three fx32
// with exactly the VecFx32 layout, so it is handed to every VEC_ and MTX_
// function directly. Lengths and normalisation run in single precision;
// products with scalars saturate.
#pragma once
#include "General/Math/FxVec.h"
#include "RacingEngine/Common/RacingMath.h"

class Matrix33Fx;

class Vector3Fx : public VecFx32 {
public:
    constexpr Vector3Fx() : VecFx32{0, 0, 0} {}
    constexpr Vector3Fx(fx32 x_, fx32 y_, fx32 z_) : VecFx32{x_, y_, z_} {}
    constexpr Vector3Fx(const VecFx32& v) : VecFx32(v) {}

    // Float length of the wrapping difference, rounded back to fx32.
    fx32 distance(const Vector3Fx& o) const;
    fx32 distance(const VecFx32& o) const;
    // (dx^2 + dy^2 + dz^2) >> 12 summed exactly in 64 bits, low 32 bits (wraps beyond about 724.0).
    fx32 distanceSQ(const Vector3Fx& o) const;
    fx32 getNorm() const;
    // In place; the zero vector stays zero.
    void normalize();
    void print() const;
    // A unit vector perpendicular to this one.
    Vector3Fx perpendicular() const;
    // This vector turned by angleDegrees about a random axis perpendicular to it
    // (up, or perpendicular() when up is zero, spun randomly about this vector).
    Vector3Fx randomDeviant(const fx32& angleDegrees, const Vector3Fx& up) const;
    // randomDeviant with the spin about this vector given in fx32 radians.
    Vector3Fx deviantBySpin(const fx32& angleDegrees, const Vector3Fx& up, fx32 spin) const;

    fx32 dotProduct(const VecFx32& o) const { return VEC_DotProduct(this, &o); }
    Vector3Fx crossProduct(const VecFx32& o) const {
        Vector3Fx r;
        VEC_CrossProduct(this, &o, &r);
        return r;
    }

    Vector3Fx operator/(fx32 fScalar) const;
    // Row vector times matrix.
    Vector3Fx operator*(const Matrix33Fx& m) const;

    Vector3Fx operator+(const VecFx32& o) const {
        return Vector3Fx(fxa::add32(x, o.x), fxa::add32(y, o.y), fxa::add32(z, o.z));
    }
    Vector3Fx operator-(const VecFx32& o) const {
        return Vector3Fx(fxa::sub32(x, o.x), fxa::sub32(y, o.y), fxa::sub32(z, o.z));
    }
    Vector3Fx operator-() const { return Vector3Fx(fxa::neg32(x), fxa::neg32(y), fxa::neg32(z)); }
    Vector3Fx operator*(fx32 s) const { return Vector3Fx(gMulFx32(x, s), gMulFx32(y, s), gMulFx32(z, s)); }
    Vector3Fx& operator+=(const VecFx32& o) { return *this = *this + o; }
    Vector3Fx& operator-=(const VecFx32& o) { return *this = *this - o; }
    Vector3Fx& operator*=(fx32 s) { return *this = *this * s; }
    Vector3Fx& operator/=(fx32 s) { return *this = *this / s; }
    bool operator==(const VecFx32& o) const { return x == o.x && y == o.y && z == o.z; }
    // Also between two vectors, so that the comparison has one best match.
    bool operator==(const Vector3Fx& o) const { return operator==(static_cast<const VecFx32&>(o)); }
    bool operator!=(const VecFx32& o) const { return !(*this == o); }

    static const Vector3Fx ZERO;
    static const Vector3Fx X_AXIS;
    static const Vector3Fx UNIT_X;
    static const Vector3Fx Y_AXIS;
    static const Vector3Fx UNIT_Y;
    static const Vector3Fx Z_AXIS;
    static const Vector3Fx UNIT_Z;
    static const Vector3Fx UNIT_SCALE;
};

inline Vector3Fx operator*(fx32 s, const Vector3Fx& v) { return v * s; }

inline constexpr Vector3Fx Vector3Fx::ZERO{0, 0, 0};
inline constexpr Vector3Fx Vector3Fx::X_AXIS{4096, 0, 0};
inline constexpr Vector3Fx Vector3Fx::UNIT_X{4096, 0, 0};
inline constexpr Vector3Fx Vector3Fx::Y_AXIS{0, 4096, 0};
inline constexpr Vector3Fx Vector3Fx::UNIT_Y{0, 4096, 0};
inline constexpr Vector3Fx Vector3Fx::Z_AXIS{0, 0, 4096};
inline constexpr Vector3Fx Vector3Fx::UNIT_Z{0, 0, 4096};
inline constexpr Vector3Fx Vector3Fx::UNIT_SCALE{4096, 4096, 4096};

static_assert(sizeof(Vector3Fx) == sizeof(VecFx32), "Vector3Fx keeps the VecFx32 layout");
