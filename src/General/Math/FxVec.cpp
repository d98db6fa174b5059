// Vector functions of the fixed-point library on VecFx32 and VecFx16.
// Dot and cross products round (+2048 before the shift), scaled adds
// truncate, lengths are bit-by-bit integer square roots.
#include "General/Math/FxVec.h"

#include "General/Math/FxArith.h"
#include "General/Math/FxSqrt.h"

using namespace fxa;

// out may be a or b, because each output component depends only on the same component of the
// inputs.
void VEC_Add(const VecFx32* a, const VecFx32* b, VecFx32* out) {
    out->x = add32(a->x, b->x);
    out->y = add32(a->y, b->y);
    out->z = add32(a->z, b->z);
}

void VEC_Subtract(const VecFx32* a, const VecFx32* b, VecFx32* out) {
    out->x = sub32(a->x, b->x);
    out->y = sub32(a->y, b->y);
    out->z = sub32(a->z, b->z);
}

// The three exact 64-bit products are summed with a single rounding bias, so the whole sum is
// rounded once. Example: (2048, 0, 0)·(6144, 0, 0) gives 12582912 + 2048, which shifts by 12 to
// 3072 (0.5 x 1.5 = 0.75).
fx32 VEC_DotProduct(const VecFx32* a, const VecFx32* b) {
    int64_t s = add64(add64(mul(a->x, b->x), mul(a->y, b->y)), add64(mul(a->z, b->z), 2048));
    return low32(s >> 12);
}

namespace {
// (p - q + 2048) >> 12 on exact 64-bit products, low 32 bits.
fx32 crossTerm(int64_t p, int64_t q) { return low32(add64(sub64(p, q), 2048) >> 12); }
}  // namespace

// All three terms are computed before any write, because each term reads components of both
// inputs, and out may overwrite them when it aliases a or b.
void VEC_CrossProduct(const VecFx32* a, const VecFx32* b, VecFx32* out) {
    const fx32 x = crossTerm(mul(a->y, b->z), mul(a->z, b->y));
    const fx32 y = crossTerm(mul(a->z, b->x), mul(a->x, b->z));
    const fx32 z = crossTerm(mul(a->x, b->y), mul(a->y, b->x));
    out->x = x;
    out->y = y;
    out->z = z;
}

// out = s·a + b, with the product truncated by mulTrunc rather than rounded as in the dot product.
void VEC_MultAdd(fx32 s, const VecFx32* a, const VecFx32* b, VecFx32* out) {
    out->x = add32(mulTrunc(s, a->x), b->x);
    out->y = add32(mulTrunc(s, a->y), b->y);
    out->z = add32(mulTrunc(s, a->z), b->z);
}

// out = s·a − b: b is subtracted from the scaled a, not the other way round.
void VEC_MultSubtract(fx32 s, const VecFx32* a, const VecFx32* b, VecFx32* out) {
    out->x = sub32(mulTrunc(s, a->x), b->x);
    out->y = sub32(mulTrunc(s, a->y), b->y);
    out->z = sub32(mulTrunc(s, a->z), b->z);
}

namespace {
fx32 magnitudeInFxVec(fx32 x, fx32 y, fx32 z) {
    // Squared length in 12 fraction bits, rounded; the sum wraps at 2^64.
    int64_t sq = add64(add64(mul(x, x), mul(y, y)), add64(mul(z, z), 2048));
    int64_t s = sq >> 12;
    // floor(sqrt(((S 2^20) mod 2^64) 2^32) / 2^20) = isqrt(((S << 20) mod 2^64) >> 8).
    uint64_t radicand = (static_cast<uint64_t>(s) << 20) >> 8;
    // Example (4096, 0, 0): the squared sum 16777216 + 2048 shifts to 4096, the radicand is 4096
    // << 12 = 2^24, and its integer root 4096 is 1.0.
    return static_cast<fx32>(fxsqrt::isqrt64(radicand));
}

// out_i = (a_i (2^24 / m) + 2048) >> 12; a zero length saturates the reciprocal.
void normalizeComponents(const fx32 (&a)[3], fx32 (&out)[3]) {
    const fx32 m = magnitudeInFxVec(a[0], a[1], a[2]);
    // Example a = (8192, 0, 0): m = 8192, inv = 2^24 / 8192 = 2048, and x becomes (8192·2048 +
    // 2048) >> 12 = 4096, a unit length.
    const fx32 inv = quot(INT64_C(1) << 24, m);
    for (int i = 0; i < 3; ++i) out[i] = mulRound(a[i], inv);
}
}  // namespace

fx32 VEC_Mag(const VecFx32* a) { return magnitudeInFxVec(a->x, a->y, a->z); }

fx32 VEC_Distance(const VecFx32* a, const VecFx32* b) {
    return magnitudeInFxVec(sub32(a->x, b->x), sub32(a->y, b->y), sub32(a->z, b->z));
}

void VEC_Normalize(const VecFx32* a, VecFx32* out) {
    // The components are copied into an array so the shared helper serves both vector types. out
    // may equal a, since the input is read completely before out is written.
    const fx32 in[3] = {a->x, a->y, a->z};
    fx32 r[3];
    normalizeComponents(in, r);
    out->x = r[0];
    out->y = r[1];
    out->z = r[2];
}

// The operands are promoted to int before adding, so the sum is exact and only the cast back to 16
// bits wraps.
void VEC_Fx16Add(const VecFx16* a, const VecFx16* b, VecFx16* out) {
    out->x = static_cast<fx16>(a->x + b->x);
    out->y = static_cast<fx16>(a->y + b->y);
    out->z = static_cast<fx16>(a->z + b->z);
}

void VEC_Fx16Subtract(const VecFx16* a, const VecFx16* b, VecFx16* out) {
    out->x = static_cast<fx16>(a->x - b->x);
    out->y = static_cast<fx16>(a->y - b->y);
    out->z = static_cast<fx16>(a->z - b->z);
}

// Each 16-bit product fits in 32 bits. The last addition of the two partial sums is widened to 64
// bits before the shift.
fx32 VEC_Fx16DotProduct(const VecFx16* a, const VecFx16* b) {
    const int32_t p = add32(a->x * b->x, a->y * b->y);
    const int32_t q = add32(a->z * b->z, 2048);
    return low32((static_cast<int64_t>(p) + q) >> 12);
}

namespace {
// Each product of two fx16 values is exact in 32 bits; the rounded difference is then narrowed to
// 16 bits.
fx16 crossTerm16(int32_t p, int32_t q) { return static_cast<fx16>(add32(sub32(p, q), 2048) >> 12); }
}  // namespace

void VEC_Fx16CrossProduct(const VecFx16* a, const VecFx16* b, VecFx16* out) {
    const fx16 x = crossTerm16(a->y * b->z, a->z * b->y);
    const fx16 y = crossTerm16(a->z * b->x, a->x * b->z);
    const fx16 z = crossTerm16(a->x * b->y, a->y * b->x);
    out->x = x;
    out->y = y;
    out->z = z;
}

fx32 VEC_Fx16Mag(const VecFx16* a) {
    // All in 32 bits: wrapping sum of squares, then isqrt(((S 16) mod 2^32) 2^14) / 8,
    // which equals isqrt(((S 16) mod 2^32) << 8).
    const int32_t s = add32(add32(a->x * a->x, a->y * a->y), add32(a->z * a->z, 2048));
    // Example (4096, 0, 0): 16779264 >> 12 = 4096, times 16 is 65536, and isqrt(65536 << 8) =
    // isqrt(2^24) = 4096.
    const uint32_t s16 = static_cast<uint32_t>(s >> 12) << 4;
    const uint64_t root = fxsqrt::isqrt64(static_cast<uint64_t>(s16) << 8);
    return static_cast<int16_t>(static_cast<uint16_t>(root));
}

fx32 VEC_Fx16Distance(const VecFx16* a, const VecFx16* b) {
    // The differences are formed in int, so they cannot wrap at 16 bits before the 32-bit
    // magnitude helper sees them.
    return magnitudeInFxVec(a->x - b->x, a->y - b->y, a->z - b->z);
}

void VEC_Fx16Normalize(const VecFx16* a, VecFx16* out) {
    const fx32 in[3] = {a->x, a->y, a->z};
    fx32 r[3];
    normalizeComponents(in, r);
    // The vector is normalised in 32-bit precision, then each component is narrowed to 16 bits.
    out->x = static_cast<fx16>(r[0]);
    out->y = static_cast<fx16>(r[1]);
    out->z = static_cast<fx16>(r[2]);
}
