// FloatHack: single-precision bit tricks over the raw IEEE-754 pattern.
#include "General/Base/FloatHack.h"

#include "General/Debug/Assert.h"
#include <cstdio>
#include <cstring>
#include <iomanip>

#include "General/Math/FxArith.h"

namespace {
// The three fields of a single-precision pattern: bit 31 is the sign, bits 30 to 23 the biased
// exponent and bits 22 to 0 the mantissa.
constexpr uint32_t kSignBit = 0x80000000u;
constexpr uint32_t kExponentMask = 0x7F800000u;
constexpr uint32_t kMantissaMask = 0x007FFFFFu;

uint32_t ubits(float x) {
    uint32_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}
float fromUbits(uint32_t u) {
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}
// Biased exponent from 0 to 255. The value 255 marks infinities and NaNs, and 0 marks zeros and
// denormals. The tests below compare against these two values.
uint32_t exponentOf(float x) { return (ubits(x) & kExponentMask) >> 23; }
uint32_t mantissaOf(float x) { return ubits(x) & kMantissaMask; }
// Negative values become +0.0 by their sign bit alone.
float nonnegative(float x) { return (ubits(x) & kSignBit) ? 0.0f : x; }
}  // namespace

int32_t FloatHack::bits(float x) { return static_cast<int32_t>(ubits(x)); }
float FloatHack::fromBits(int32_t b) { return fromUbits(static_cast<uint32_t>(b)); }

bool FloatHack::TestArchitecture() { return true; }

bool FloatHack::IsNaN(float x) { return exponentOf(x) == 0xFF && mantissaOf(x) != 0; }
bool FloatHack::IsInfinity(float x) { return exponentOf(x) == 0xFF && mantissaOf(x) == 0; }
bool FloatHack::IsDenormalized(float x) { return exponentOf(x) == 0 && mantissaOf(x) != 0; }
bool FloatHack::IsValid(float x) { return exponentOf(x) != 0xFF; }

// Clearing bit 31 also turns -0.0 into +0.0 and a negative NaN into a positive one.
float FloatHack::FastAbs(float x) { return fromUbits(ubits(x) & ~kSignBit); }
// Adding the sign bit flips it because the carry out of bit 31 is dropped: 0x3F800000 (1.0)
// becomes 0xBF800000 (-1.0), and adding again gives 1.0 back.
float FloatHack::Negate(float x) { return fromUbits(ubits(x) + kSignBit); }

// Exponent and mantissa bits beyond their fields are masked off, and only bit 0 of sign survives
// the shift.
float FloatHack::MakeFloat(uint32_t sign, uint32_t exponent, uint32_t mantissa) {
    return fromUbits((sign << 31) | ((exponent << 23) & kExponentMask) | (mantissa & kMantissaMask));
}

void FloatHack::SplitFloat(float x, uint32_t& sign, uint32_t& exponent, uint32_t& mantissa) {
    uint32_t u = ubits(x);
    sign = u >> 31;
    exponent = (u >> 23) & 0xFF;
    mantissa = u & kMantissaMask;
}

// When both are negative, a larger signed pattern is a more negative value, so the test is
// reversed. For example, -2.0 (0xC0000000) is above -1.0 (0xBF800000) as integers, so the result
// is -2.0 < -1.0. With mixed signs the plain integer order holds, which puts -0.0 before +0.0.
bool FloatHack::LessThan(float a, float b) {
    int32_t ia = bits(a), ib = bits(b);
    if (ia < 0 && ib < 0) return ia > ib;
    return ia < ib;
}

bool FloatHack::GreaterThan(float a, float b) {
    int32_t ia = bits(a), ib = bits(b);
    if (ia < 0 && ib < 0) return ia < ib;
    return ia > ib;
}

bool FloatHack::LomontCompare(float a, float b, int32_t maxUlps) {
    int32_t A = bits(a), B = bits(b);
    // Map a onto the integer line of b's sign so that the count runs through zero.
    if ((A < 0) != (B < 0)) A = fxa::sub32(static_cast<int32_t>(kSignBit), A);
    // d is the count of representable floats between them, and the result is true when it lies in
    // [-maxUlps, maxUlps]. For a = -0.0 against b = +0.0, A is 0x80000000, the mapping turns it
    // into 0, and so d = 0.
    int32_t d = fxa::sub32(A, B);
    return fxa::add32(d, maxUlps) >= 0 && fxa::sub32(maxUlps, d) >= 0;
}

float FloatHack::InvSqrt(float x) {
    // The integer step gives a first estimate of 1/sqrt(x). The next line applies one Newton step,
    // y*(1.5 - 0.5*x*y*y), to sharpen it.
    float y = fromBits(fxa::sub32(0x5F375A86, bits(x) >> 1));
    return y * (1.5f - y * ((0.5f * x) * y));
}

float FloatHack::FastSqrt1(float fval) {
    QZK_ASSERT(fval >= 0);
    // Zero and denormal inputs give 0.0 directly. Other inputs give sqrt(x) as x times the
    // reciprocal estimate.
    if (exponentOf(fval) == 0) return 0.0f;
    return fval * InvSqrt(fval);
}

float FloatHack::FastSqrt2(float fval) {
    QZK_ASSERT(fval >= 0);
    int32_t magnitude = static_cast<int32_t>(ubits(fval) & ~kSignBit);
    // Halves the pattern's distance from 1.0. For 4.0 (0x40800000) the difference is 0x01000000,
    // half is 0x00800000, and the sum is 0x40000000, which is 2.0. For 2.0 the same steps give
    // 0x3FC00000, which is 1.5.
    return fromBits(((magnitude - 0x3F800000) >> 1) + 0x3F800000);
}

int32_t FloatHack::FloatToLong(float x) {
    // Adding 2^52 + 2^31 leaves the rounded value (biased by 2^31) in the low word.
    double d = static_cast<double>(x) + 4503601774854144.0;
    uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    // Adding the sign bit removes the 2^31 bias. For 3.0 the low word is 0x80000003, which gives
    // 3. For -3.0 it is 0x7FFFFFFD, which gives -3.
    return static_cast<int32_t>(static_cast<uint32_t>(u) + kSignBit);
}

int32_t FloatHack::FloatToInt(float fval) {
    QZK_ASSERT((-4194303.0f <= fval) && (fval <= 4194303.0f));
    // 12582912 is 1.5 times 2^23. For |fval| up to 4194303 the sum lies where floats are exactly 1
    // apart, so the rounded integer sits in the mantissa, offset by 0x400000. For example, 5.0
    // gives 0x4B400005 and so 5, and -5.0 gives mantissa 0x3FFFFB and so -5.
    float shifted = fval + 12582912.0f;
    return static_cast<int32_t>(ubits(shifted) & kMantissaMask) - 0x400000;
}

float FloatHack::IntToFloat(int32_t i) {
    QZK_ASSERT((-4194303 <= i) && (i <= 4194303));
    // The inverse step: 0x4B400000 is the pattern of 12582912.0, so adding i yields 12582912 + i,
    // and the subtraction leaves exactly i.
    return fromBits(0x4B400000 + i) - 12582912.0f;
}

int32_t FloatHack::IntLog2(float fval) {
    QZK_ASSERT(fval > 0);
    // Floor of log2 for normal values, for example 3 for 10.0. Every denormal gives -127.
    return static_cast<int32_t>(exponentOf(fval)) - 127;
}

int32_t FloatHack::IntLog2Exact(float fval) {
    QZK_ASSERT(fval > 0);
    int32_t exponent = static_cast<int32_t>(exponentOf(fval));
    if (exponent != 0) return exponent - 127;
    int32_t result = -127;
    // For denormals the result drops by one for each leading zero of the mantissa. Mantissa 1
    // gives -149, and mantissa 0x400000 gives -127.
    for (uint32_t bit = 1u << 22; bit != 0 && (mantissaOf(fval) & bit) == 0; bit >>= 1) --result;
    return result;
}

float FloatHack::ClampNonnegative(float x) {
    union { float f; uint32_t u; } val;
    // -0.0 also comes out as +0.0, since only the sign bit is tested.
    val.f = nonnegative(x);
    QZK_ASSERT(0 <= val.f);
    return val.f;
}

float FloatHack::Clamp01(float x) {
    union { float f; uint32_t u; } val;
    // Clamps at 0 twice, once on each side of 1 - x. For 1.5, y = -0.5 becomes 0 and the result is
    // 1. For -2, y = 1 and the result is 0. For 0.3, the result is 1 - 0.7.
    float y = 1.0f - nonnegative(x);
    val.f = 1.0f - nonnegative(y);
    QZK_ASSERT((0 <= val.f) && (val.f <= 1.0f));
    return val.f;
}

float FloatHack::ClampAB(float x, float A, float B) {
    QZK_ASSERT(A < B);
    // Maps x to t in [0, 1], clamps t and maps it back. With A = 2, B = 6 and x = 7, t = 1.25
    // becomes 1 and the result is 6. Values already inside come back up to the rounding of the two
    // mappings.
    float t = Clamp01((x - A) / (B - A));
    float fval = A + (B - A) * t;
    QZK_ASSERT((A <= fval) && (fval <= B));
    return fval;
}

void FloatHack::DumpFloat(float x, std::ostream& stream) {
    int32_t b = bits(x);
    // The stream is switched back to decimal after the hexadecimal field, so later output is
    // unaffected.
    stream << x << "\t " << std::hex << b << "\t " << std::dec << b << std::endl;
}

namespace {
void dumpPatterns(std::ostream& stream, std::initializer_list<uint32_t> patterns) {
    for (uint32_t p : patterns) FloatHack::DumpFloat(fromUbits(p), stream);
}

// Dumps 0x800000 consecutive patterns from start, skipping those whose "%f"
// text shows a quiet NaN marker at the given position.
void scanPatterns(std::ostream& stream, uint32_t start, size_t markerPos) {
    char text[64];
    // 0x800000 steps cover every mantissa of one exponent. Starting at 0x7F800000, the scan runs
    // over +infinity and every positive NaN.
    for (uint32_t i = 0; i < 0x800000u; ++i) {
        float f = fromUbits(start + i);
        std::snprintf(text, sizeof text, "%f", static_cast<double>(f));
        if (std::strlen(text) > markerPos && text[markerPos] == 'Q') continue;
        FloatHack::DumpFloat(f, stream);
    }
}
}  // namespace

// Shows each class by the three patterns at each end of its range, with "..." for the gap. The
// classes go in order of value, from negative NaNs to positive NaNs.
void FloatHack::MakeNumberLine(std::ostream& stream) {
    stream << "Negative NaNs\n";
    dumpPatterns(stream, {0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD});
    stream << "...\n";
    dumpPatterns(stream, {0xFF800003, 0xFF800002, 0xFF800001});
    stream << "\nNegative infinity\n";
    dumpPatterns(stream, {0xFF800000});
    stream << "\nNegative normalized\n";
    dumpPatterns(stream, {0xFF7FFFFF, 0xFF7FFFFE, 0xFF7FFFFD});
    stream << "...\n";
    dumpPatterns(stream, {0x80800002, 0x80800001, 0x80800000});
    stream << "\nNegative denormalized\n";
    dumpPatterns(stream, {0x807FFFFF, 0x807FFFFE, 0x807FFFFD});
    stream << "...\n";
    dumpPatterns(stream, {0x80000003, 0x80000002, 0x80000001});
    stream << "\nNegative zero\n";
    dumpPatterns(stream, {0x80000000});
    stream << "\nPositive zero\n";
    dumpPatterns(stream, {0x00000000});
    stream << "\nPositive denormalized\n";
    dumpPatterns(stream, {0x00000001, 0x00000002, 0x00000003});
    stream << "...\n";
    dumpPatterns(stream, {0x007FFFFD, 0x007FFFFE, 0x007FFFFF});
    stream << "\nPositive normalized\n";
    dumpPatterns(stream, {0x00800000, 0x00800001, 0x00800002});
    stream << "...\n";
    dumpPatterns(stream, {0x7F7FFFFD, 0x7F7FFFFE, 0x7F7FFFFF});
    stream << "\nPositive infinity\n";
    dumpPatterns(stream, {0x7F800000});
    stream << "\nPositive NaNs\n";
    dumpPatterns(stream, {0x7F800001, 0x7F800002, 0x7F800003});
    stream << "...\n";
    dumpPatterns(stream, {0x7FFFFFFD, 0x7FFFFFFE, 0x7FFFFFFF});
    stream << "\nEXTRA***********************\n";
    // The two scans cover every pattern with exponent 255, positive first and then negative. The
    // negative run checks for the marker one position further on.
    scanPatterns(stream, 0x7F800000u, 3);
    scanPatterns(stream, 0xFF800000u, 4);
}
