// The racing engine's math header: the saturating product and guarded
// division used by nearly every racing-engine computation, the inline angle
// index helpers, the single-precision conversions of its vector classes and
// the free math helpers of the engine.
#pragma once
#include "General/Debug/Assert.h"
#include <cmath>
#include <cstdint>

#include "General/Debug/Trace.h"
#include "General/Math/Boolean.h"
#include "General/Math/FxMath.h"
#include "General/Math/FxMtx.h"
#include "General/Math/FxTrig.h"
#include "General/Math/FxTypes.h"
#include "General/Math/FxVec.h"
#include "RacingEngine/Common/BinarySearch.h"

// (a b + 2048) >> 12 formed in 64 bits, clamped to the 32-bit range instead of wrapping.
inline fx32 gMulFx32(fx32 a, fx32 b) {
    int64_t r = (static_cast<int64_t>(a) * b + 2048) >> 12;
    if (r > INT32_MAX) return INT32_MAX;
    if (r < INT32_MIN) return INT32_MIN;
    return static_cast<fx32>(r);
}

// (a << 12) / b truncated toward zero; a zero divisor is reported and gives 0.
inline fx32 gDivFx32(fx32 a, fx32 b) {
    if (b == 0) {
        TRACE("Error! Division by zero!!!\n");
        return 0;
    }
    return FX_DivAsync(a, b);
}

// Sine of an angle index (0x10000 per turn) from the sine/cosine table. An
// index outside one turn breaks the assertion; without assertions it wraps
// into the turn rather than reading outside the table.
inline fx16 gSinIdx(int idx) {
    QZK_ASSERT(idx >= 0 && idx <= 65535);
    return FX_SinCosTable_[((idx >> 4) & 4095) * 2];
}

// Cosine of an angle index from the same table entry.
inline fx16 gCosIdx(int idx) {
    QZK_ASSERT(idx >= 0 && idx <= 65535);
    return FX_SinCosTable_[((idx >> 4) & 4095) * 2 + 1];
}

// Arc cosine as angle index, the cosine first clamped to [-1.0, 1.0].
inline uint16_t gAcosIdx(fx32 c) {
    if (c > 4096) c = 4096;
    if (c < -4096) c = -4096;
    return FX_AcosIdx(c);
}

// Single precision: a raw fx32 becomes float(c) x 2^-12.
inline float gFx32ToFloat(fx32 c) { return static_cast<float>(c) * (1.0f / 4096.0f); }

// Single precision back to fx32, rounded half away from zero; beyond the
// 32-bit range the result saturates and a not-a-number gives 0.
inline fx32 gFloatToFx32(float f) {
    float t = f * 4096.0f;
    t = (f > 0.0f) ? t + 0.5f : t - 0.5f;
    if (std::isnan(t)) return 0;
    if (t >= 2147483648.0f) return INT32_MAX;
    if (t <= -2147483648.0f) return INT32_MIN;
    return static_cast<fx32>(t);
}

// Float length of (a, b, c): sqrt((a a + b b) + c c) in single precision.
inline float gFloatLength(float a, float b, float c) { return std::sqrt((a * a + b * b) + c * c); }
inline float gFloatLength(float a, float b) { return std::sqrt(a * a + b * b); }

// Hexadecimal digit of the low four bits of n.
char gNibbleToHex(int n);
// Value of a hexadecimal digit (either case); anything else gives 0.
int gHexToNibble(char c);
// Column product out_i = (sum_j m[i][j] v_j) >> 12, exact 64-bit sum, low 32 bits.
void gMatrixMultVec33(const VecFx32* v, const MtxFx33* m, VecFx32* out);
// Angle index above half a turn as a negative index (32768 stays 32768).
int gIndexUnsignedToSigned(int index);
void gPrintFx32(fx32 v);
void gPrintVecFx32(const VecFx32& v);
// Angle index from a to b turning about normal, 0 to 65535.
int gCalculateAngle(const VecFx32& a, const VecFx32& b, const VecFx32& normal);
// out = in scaled to unit length in single precision; the zero vector gives zeros.
void gSafeNormalize(const VecFx32* in, VecFx32* out);
// Whether angle index b lies ahead of a within half a turn.
Boolean gCheckAngleDirection(int a, int b);
void gVecFx32SetByVecFx16(VecFx32& out, const VecFx16& in);
// out = in rotated about the unit axis by the angle index.
void gRotateVectorByAxis(const VecFx32* in, const VecFx32* axis, int index, VecFx32* out);
// Roots of a x^2 + b x + c = 0 (x1 >= x2 when a > 0); False when there is none.
Boolean gResolveQuadratic(fx32 a, fx32 b, fx32 c, fx32& x1, fx32& x2);
// Cosine and turning sign between a projected onto the plane of normal and b.
void calculateAngle(const VecFx32& a, const VecFx32& b, const VecFx32& normal, fx32& cosine, int& sign);
// Traces the roots of four known equations.
void gResolveQuadraticUnitTest();
