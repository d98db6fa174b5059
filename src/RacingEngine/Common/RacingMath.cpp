// The racing engine's free math helpers: angle between vectors, index
// conversions, single-precision normalisation, the quadratic solver and
// rotation about an axis.
#include "RacingEngine/Common/RacingMath.h"

#include "General/Math/FxArith.h"
#include "General/Debug/Assert.h"

namespace {
// Floor of the square root of a 96-bit value, bit by bit.
uint64_t rootOf96(unsigned __int128 radicand) {
    // Digit-by-digit root: bit starts at the highest power of four not above the radicand (at most
    // 2^94) and each step settles one result bit.
    unsigned __int128 root = 0;
    unsigned __int128 bit = static_cast<unsigned __int128>(1) << 94;
    while (bit > radicand) bit >>= 2;
    while (bit != 0) {
        if (radicand >= root + bit) {
            radicand -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    // The root of a value below 2^96 is below 2^48, so it fits in 64 bits.
    return static_cast<uint64_t>(root);
}

// fx32 square root, rounded down, of a value with 12 fraction bits: the
// 48-bit root of ((d << 20) mod 2^64) x 2^32, divided by 2^20.
fx32 discriminantRoot(int64_t d) {
    // The shifts multiply d by 2^52 (the first drops bits past 64); the root is then sqrt(d) ×
    // 2^26 and >> 20 leaves sqrt(d × 4096), so d = 4096 gives 4096.
    uint64_t shifted = static_cast<uint64_t>(d) << 20;
    unsigned __int128 radicand = static_cast<unsigned __int128>(shifted) << 32;
    return static_cast<fx32>(rootOf96(radicand) >> 20);
}
}  // namespace

// Only the low four bits index the digit string, so 26 gives 'A'.
char gNibbleToHex(int n) { return "0123456789ABCDEF"[n & 15]; }

int gHexToNibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

void gMatrixMultVec33(const VecFx32* v, const MtxFx33* m, VecFx32* out) {
    // A copy of v, so out may be the same vector as v.
    const VecFx32 in = *v;
    fx32 r[3];
    for (int i = 0; i < 3; ++i) {
        // Three products of up to 2^62 each: the sum wraps at 2^64 (only its bits 12 to 43 are kept).
        int64_t s = fxa::add64(fxa::add64(fxa::mul(m->m[i][0], in.x), fxa::mul(m->m[i][1], in.y)),
                               fxa::mul(m->m[i][2], in.z));
        // Dropping 12 fraction bits restores fx32 scale; the shift truncates instead of rounding.
        r[i] = fxa::low32(s >> 12);
    }
    out->x = r[0];
    out->y = r[1];
    out->z = r[2];
}

// Half a turn is 32768; 40000 becomes -25536.
int gIndexUnsignedToSigned(int index) { return index > 32768 ? index - 65536 : index; }

void gPrintFx32(fx32 v) { TRACE("%2.4f\n", static_cast<double>(gFx32ToFloat(v))); }

void gPrintVecFx32(const VecFx32& v) {
    TRACE("%2.4f %2.4f %2.4f\n", static_cast<double>(gFx32ToFloat(v.x)), static_cast<double>(gFx32ToFloat(v.y)),
          static_cast<double>(gFx32ToFloat(v.z)));
}

int gCalculateAngle(const VecFx32& a, const VecFx32& b, const VecFx32& normal) {
    // a and b are taken as unit vectors, their dot product used directly as the cosine; gAcosIdx
    // clamps it.
    int index = gAcosIdx(VEC_DotProduct(&a, &b));
    VecFx32 c;
    VEC_CrossProduct(&a, &b, &c);
    // When a × b points against normal the turn goes the other way, so the index is mirrored;
    // index 0 is kept so the result never reaches 65536.
    if (VEC_DotProduct(&c, &normal) >= 0 || index == 0) return index;
    return 65536 - index;
}

void gSafeNormalize(const VecFx32* in, VecFx32* out) {
    float x = gFx32ToFloat(in->x), y = gFx32ToFloat(in->y), z = gFx32ToFloat(in->z);
    // A zero vector gives length 0 and r infinite, so the products are not-a-number and
    // gFloatToFx32 turns them into 0.
    float r = 1.0f / gFloatLength(x, y, z);
    out->x = gFloatToFx32(x * r);
    out->y = gFloatToFx32(y * r);
    out->z = gFloatToFx32(z * r);
}

Boolean gCheckAngleDirection(int a, int b) {
    // Both indexes become signed, -32767 to 32768.
    if (a > 32768) a -= 65536;
    if (b > 32768) b -= 65536;
    // Same sign: b is ahead when not smaller; opposite signs compare the gap with half a turn, so
    // a = 30000 and b = -30000 gives 60000 and True; a zero index against a negative one gives
    // False.
    if ((a >= 0 && b >= 0) || (a < 0 && b < 0)) return a <= b ? True : False;
    if (a > 0 && b < 0) return a - b >= 32768 ? True : False;
    if (a < 0 && b > 0) return b - a < 32768 ? True : False;
    return False;
}

void gVecFx32SetByVecFx16(VecFx32& out, const VecFx16& in) {
    out.x = in.x;
    out.y = in.y;
    out.z = in.z;
}

void gRotateVectorByAxis(const VecFx32* in, const VecFx32* axis, int index, VecFx32* out) {
    QZK_ASSERT(in && axis && out);
    // The index gives sine and cosine from the table; MTX_RotAxis33 builds the rotation and
    // MTX_MultVec33 applies it.
    fx32 s = gSinIdx(index);
    fx32 c = gCosIdx(index);
    MtxFx33 m;
    MTX_RotAxis33(&m, axis, s, c);
    MTX_MultVec33(in, &m, out);
}

Boolean gResolveQuadratic(fx32 a, fx32 b, fx32 c, fx32& x1, fx32& x2) {
    // Discriminant with 24 fraction bits, wrapping at 2^64.
    int64_t d = fxa::sub64(fxa::mul(b, b), fxa::mul64(4 * static_cast<int64_t>(a), c));
    if (d < 0) return False;
    // The discriminant is rounded to 12 fraction bits before its root; a = 1.0, b = 1.0, c = -6.0
    // gives d = 25.0, s = 5.0 and roots 2.0 and -3.0.
    fx32 s = discriminantRoot(fxa::add64(d, 2048) >> 12);
    // With a = 0 the equation is linear and both roots are -c / b, so b = 2.0 and c = 1.0 give
    // -0.5; b = 0 as well leaves no root.
    if (a == 0) {
        if (b == 0) return False;
        x1 = x2 = FX_DivAsync(fxa::neg32(c), b);
        return True;
    }
    // 2a, the common denominator of both roots.
    fx32 e = fxa::shl32(a, 1);
    x1 = gDivFx32(fxa::sub32(s, b), e);
    x2 = gDivFx32(fxa::sub32(fxa::neg32(s), b), e);
    return True;
}

void calculateAngle(const VecFx32& a, const VecFx32& b, const VecFx32& normal, fx32& cosine, int& sign) {
    // a minus its component along normal lies in the plane of normal, taken as unit length; the
    // projection is normalised before the cosine.
    fx32 d = VEC_DotProduct(&a, &normal);
    VecFx32 p;
    VEC_MultAdd(fxa::neg32(d), &normal, &a, &p);
    gSafeNormalize(&p, &p);
    cosine = VEC_DotProduct(&p, &b);
    VecFx32 c;
    VEC_CrossProduct(&p, &b, &c);
    // sign is -1 when p × b points along normal and 1 otherwise, including when p and b are
    // parallel.
    sign = VEC_DotProduct(&c, &normal) > 0 ? -1 : 1;
}

void gResolveQuadraticUnitTest() {
    // Each row is a, b, c: a double root at -1.0, the linear case, roots 2.0 and -3.0, and roots
    // 2.0 and -1.0.
    static const fx32 factors[4][3] = {
        {4096, 8192, 4096}, {0, 8192, 4096}, {4096, 4096, -24576}, {12288, -12288, -24576}};
    for (const auto& f : factors) {
        // -1 shows which roots a call left unset when it finds none.
        fx32 x1 = -1, x2 = -1;
        TRACE("quadratic factors: ");
        TRACE("a:");
        gPrintFx32(f[0]);
        TRACE("b:");
        gPrintFx32(f[1]);
        TRACE("c:");
        gPrintFx32(f[2]);
        Boolean found = gResolveQuadratic(f[0], f[1], f[2], x1, x2);
        TRACE("%s", found ? "has roots.\n" : "no root.\n");
        TRACE("root 1:");
        gPrintFx32(x1);
        TRACE("root 2:");
        gPrintFx32(x2);
    }
}
