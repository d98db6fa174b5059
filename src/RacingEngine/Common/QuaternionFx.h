// QuaternionFx: the racing engine's rotation quaternion (x, y, z, w with w
// the scalar part); every product saturates. Particles and deviated
// directions use it.
#pragma once
#include "General/Math/FxMtx.h"
#include "General/Math/FxVec.h"
#include "RacingEngine/Common/Vector3Fx.h"

class QuaternionFx {
public:
    fx32 x, y, z, w;

    constexpr QuaternionFx() : x(0), y(0), z(0), w(0) {}
    constexpr QuaternionFx(fx32 x_, fx32 y_, fx32 z_, fx32 w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr QuaternionFx(const QuaternionFx&) = default;
    // Rotation from three angles in fx32 radians (see Set).
    QuaternionFx(fx32 xAngle, fx32 yAngle, fx32 zAngle);

    QuaternionFx& operator=(const QuaternionFx&) = default;
    QuaternionFx& operator+=(const QuaternionFx& q);
    QuaternionFx& operator-=(const QuaternionFx& q);
    bool operator==(const QuaternionFx& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    bool operator!=(const QuaternionFx& q) const { return !(*this == q); }

    // Component i: 0 x, 1 y, 2 z, 3 w (other indexes wrap into that range).
    fx32& operator()(unsigned int i);
    const fx32& operator()(unsigned int i) const;

    void Get(fx32& ox, fx32& oy, fx32& oz, fx32& ow) const;
    void Set(fx32 nx, fx32 ny, fx32 nz, fx32 nw);
    void GetVector(VecFx32& v) const;
    void SetVector(const VecFx32& v);
    // Rotation from three angles in fx32 radians computed in single precision, then normalised.
    void Set(fx32 xAngle, fx32 yAngle, fx32 zAngle);
    // Scales to unit length; a zero quaternion must not be normalised.
    void Normalize();
    fx32 getPitch(bool reprojectAxis) const;

    QuaternionFx& operator*=(fx32 s);
    QuaternionFx& operator/=(fx32 s);
    // Hamilton product.
    QuaternionFx operator*(const QuaternionFx& q) const;
    QuaternionFx Inverse() const;
    // v rotated by this quaternion.
    Vector3Fx operator*(const Vector3Fx& v) const;

    static const QuaternionFx Zero;
    static const QuaternionFx Identity;
};

inline constexpr QuaternionFx QuaternionFx::Zero{0, 0, 0, 0};
inline constexpr QuaternionFx QuaternionFx::Identity{0, 0, 0, 4096};

// The rotation matrix (row vectors) of q.
void ToMatrix(MtxFx33& m, const QuaternionFx& q);
void FromMatrix(QuaternionFx& q, const MtxFx33& m);
// Rotation by radians about axis (any length; a zero axis gives the identity).
void FromAngleAxis(QuaternionFx& q, const VecFx32& axis, fx32 radians);
// Spherical interpolation from p (t = 0) to q (t = 4096) along the shorter arc.
void Slerp(QuaternionFx& out, const QuaternionFx& p, const QuaternionFx& q, fx32 t);
