// Quaternion: the rotation quaternion of the animated models' key frames
// (x, y, z, w with w the scalar part); its products are the library's
// rounded, wrapping FX_MulFunc.
#pragma once
#include "General/Math/FxMtx.h"
#include "General/Math/FxTypes.h"

class Quaternion {
public:
    fx32 x, y, z, w;

    constexpr Quaternion() : x(0), y(0), z(0), w(0) {}
    constexpr Quaternion(fx32 x_, fx32 y_, fx32 z_, fx32 w_) : x(x_), y(y_), z(z_), w(w_) {}

    bool operator==(const Quaternion& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    bool operator!=(const Quaternion& q) const { return !(*this == q); }

    static const Quaternion Zero;
};

inline constexpr Quaternion Quaternion::Zero{0, 0, 0, 0};

// The rotation matrix (row vectors) of q.
void ToMatrix(MtxFx33& m, const Quaternion& q);
void FromMatrix(Quaternion& q, const MtxFx33& m);
// Spherical interpolation from p (t = 0) to q (t = 4096) along the shorter arc.
void Slerp(Quaternion& out, const Quaternion& p, const Quaternion& q, fx32 t);
