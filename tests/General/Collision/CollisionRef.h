// Independent references for the collision tests: the library's rounding
// rules in 128-bit integers, an exact integer square root, a separating-axis
// overlap test in double precision, and a helper entity with a settable box.
#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>

#include "General/Collision/Opcode/CollisionQueries/OPC_CollisionMeta.h"
#include "General/Collision/Opcode/Ice/IceOBB.h"
#include "tests/General/Math/MathRef.h"

namespace cref {

using mref::i128;

inline int32_t mul(int32_t a, int32_t b) { return mref::mulRound(a, b); }
inline int32_t add(i128 a, i128 b) { return mref::low32(a + b); }
inline int32_t sub(i128 a, i128 b) { return mref::low32(a - b); }
inline int32_t dot(const OPC::Point& a, const OPC::Point& b) {
    return mref::low32(i128(mul(a.x, b.x)) + mul(a.y, b.y) + mul(a.z, b.z));
}

// floor(sqrt(v)) by bisection on 128-bit squares.
inline uint64_t isqrt(uint64_t v) {
    uint64_t lo = 0, hi = UINT64_C(1) << 32;
    while (hi - lo > 1) {
        const uint64_t mid = (lo + hi) / 2;
        if (i128(mid) * mid <= i128(v)) lo = mid;
        else hi = mid;
    }
    return lo;
}

// The truncated fx32 square root of a squared length below 65536.0.
inline int32_t fxSqrt(int32_t x) { return static_cast<int32_t>(isqrt(static_cast<uint64_t>(x) * 4096)); }

// Unit vector by the library rule: truncated root, reciprocal 2^24 / s
// truncated toward zero, rounded products.
inline OPC::Point normalize(const OPC::Point& v) {
    const int32_t n = dot(v, v);
    if (n == 0) return v;
    const int32_t s = fxSqrt(n);
    const int32_t q = static_cast<int32_t>((i128(1) << 24) / s);
    return OPC::Point(mul(v.x, q), mul(v.y, q), mul(v.z, q));
}

// Real-valued oriented box read from fx32 fields.
struct DBox {
    std::array<double, 3> c, e;
    std::array<std::array<double, 3>, 3> r;
};

inline DBox toDouble(const OPC::OBB& b) {
    DBox d;
    for (int k = 0; k < 3; ++k) {
        d.c[k] = b.mCenter[k] / 4096.0;
        d.e[k] = b.mExtents[k] / 4096.0;
        for (int j = 0; j < 3; ++j) d.r[k][j] = b.mRot.m[k][j] / 4096.0;
    }
    return d;
}

inline double ddot(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Largest separation over the fifteen axes (unit length in double), or over
// the six face axes; positive means apart. Edge axes shorter than minLength
// are left out and counted in `skippedShort`.
inline double separation(const DBox& a, const DBox& b, bool full, double minLength, int* skippedShort) {
    std::array<double, 3> t = {b.c[0] - a.c[0], b.c[1] - a.c[1], b.c[2] - a.c[2]};
    auto along = [&](std::array<double, 3> axis) {
        double rA = 0, rB = 0;
        for (int k = 0; k < 3; ++k) {
            rA += std::fabs(ddot(a.r[k], axis)) * a.e[k];
            rB += std::fabs(ddot(b.r[k], axis)) * b.e[k];
        }
        return std::fabs(ddot(t, axis)) - rA - rB;
    };
    double best = -1e300;
    for (int k = 0; k < 3; ++k) best = std::max(best, along(a.r[k]));
    for (int k = 0; k < 3; ++k) best = std::max(best, along(b.r[k]));
    if (!full) return best;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const auto& u = a.r[i];
            const auto& v = b.r[j];
            std::array<double, 3> l = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            const double len = std::sqrt(ddot(l, l));
            if (len < minLength) {
                if (skippedShort) ++*skippedShort;
                continue;
            }
            for (double& x : l) x /= len;
            best = std::max(best, along(l));
        }
    }
    return best;
}

// An entity whose box the test sets by its integer minimum and maximum corners.
class BoxEntity : public OPC::CollisionMeta {
public:
    void set(const std::array<int32_t, 3>& min, const std::array<int32_t, 3>& max) {
        for (int k = 0; k < 3; ++k) {
            // Centre and extent chosen so that centre -+ extent is exact.
            mBoundVolume.mExtents[k] = (max[k] - min[k]) / 2;
            mBoundVolume.mCenter[k] = min[k] + mBoundVolume.mExtents[k];
        }
    }
    int32_t lo(int k) const { return mBoundVolume.mCenter[k] - mBoundVolume.mExtents[k]; }
    int32_t hi(int k) const { return mBoundVolume.mCenter[k] + mBoundVolume.mExtents[k]; }
};

// Inclusive overlap of two entity boxes from their corners, in 64 bits.
inline bool boxesOverlap(const OPC::CollisionMeta& a, const OPC::CollisionMeta& b) {
    for (int k = 0; k < 3; ++k) {
        const int64_t aMin = int64_t(a.mBoundVolume.mCenter[k]) - a.mBoundVolume.mExtents[k];
        const int64_t aMax = int64_t(a.mBoundVolume.mCenter[k]) + a.mBoundVolume.mExtents[k];
        const int64_t bMin = int64_t(b.mBoundVolume.mCenter[k]) - b.mBoundVolume.mExtents[k];
        const int64_t bMax = int64_t(b.mBoundVolume.mCenter[k]) + b.mBoundVolume.mExtents[k];
        if (aMax < bMin || bMax < aMin) return false;
    }
    return true;
}

// The touched list of e as a set of addresses; duplicates are reported by
// a size smaller than the list's count.
inline std::multiset<const OPC::CollisionMeta*> touchedSet(const OPC::CollisionMeta& e) {
    std::multiset<const OPC::CollisionMeta*> s;
    for (uint32_t k = 0; k < e.mTouched->GetNbEntries(); ++k) s.insert((*e.mTouched)[k]);
    return s;
}

}  // namespace cref
