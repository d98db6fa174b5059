// Numeric helpers: the vector ones compute their products in single
// precision and round them to Q12 half away from zero in 64 bits; the image
// converters use 32-bit integer arithmetic with arithmetic shifts.
#include "General/Math/MathUtil.h"

#include <cmath>

#include "General/Math/Constants.h"
#include "General/Math/FxTrig.h"

using Math3D::vec2;

namespace {

// value x 4096 rounded half away from zero to a 64-bit integer.
int64_t roundQ12(float value) {
    float scaled = value * 4096.0f;
    // Biasing by ±0.5 before truncation rounds half away from zero. Example: 0.0003 gives 1.2288 +
    // 0.5, truncated to 1, and −0.0003 gives −1. Zero gets −0.5, which truncates to 0.
    scaled = value > 0.0f ? scaled + 0.5f : scaled - 0.5f;
    return Fixed::truncToInt64(scaled);
}


float f(Fixed v) { return v.toFloat(); }

unsigned char clampByte(int v) { return v >= 255 ? 255 : (v < 0 ? 0 : static_cast<unsigned char>(v)); }

}  // namespace

vec2 VecRotate(const vec2& v, Fixed angle) {
    // The radians are scaled by PI_INVDIV_180 into the units that cos_degree and sin_degree take.
    const Fixed degrees = angle * PI_INVDIV_180;
    const Fixed c = cos_degree(degrees), s = sin_degree(degrees);
    return vec2(v.x * c - v.y * s, v.x * s + c * v.y);
}

int64_t VecCrosssMulti(const vec2& a, const vec2& b) {
    const float p = f(a.x) * f(b.y), q = f(a.y) * f(b.x);
    // Each product is rounded on its own before the subtraction, so the result can differ by one
    // raw unit from rounding the exact difference.
    return roundQ12(p) - roundQ12(q);
}

int64_t VecCrossMulti(const VecFx32&, const VecFx32&) { return 0; }

Fixed CosThetaBetweenVector(const vec2& a, const vec2& b) {
    const int64_t dx = roundQ12(f(a.x) * f(b.x)), dy = roundQ12(f(a.y) * f(b.y));
    const float h = std::sqrt(f(a.x) * f(a.x) + f(a.y) * f(a.y)) * std::sqrt(f(b.x) * f(b.x) + f(b.y) * f(b.y));
    const int64_t H = roundQ12(h);
    // The result is also 0 when the product of the lengths rounds to zero raw units, not only when
    // a vector is zero.
    if (H <= 0) return Fixed();
    // Both Q12 scales cancel in the quotient. Example a = (1, 0), b = (1, 1): the dot is 4096, H =
    // 5793, c ≈ 0.70706, returned as 2896.
    const float c = (static_cast<float>(dx + dy) / 4096.0f) / (static_cast<float>(H) / 4096.0f);
    return Fixed::fromRaw(fxa::low32(roundQ12(c)));
}

Fixed DistancePointSegment(const vec2& s, const vec2& e, const vec2& p, vec2* closest) {
    const vec2 d = e - s, w = p - s;
    const int64_t k = roundQ12(f(d.x) * f(w.x)) + roundQ12(f(d.y) * f(w.y));
    vec2 nearest = s;
    // k ≤ 0 means p projects onto or behind s, so s is nearest. This also covers a zero-length
    // segment, where k is 0.
    if (k > 0) {
        const int64_t l = roundQ12(f(d.x) * f(d.x)) + roundQ12(f(d.y) * f(d.y));
        // k ≥ l means the projection falls at or past e. Example s = (0, 0), e = (2, 0), p = (1,
        // 1): k = 8192, l = 16384, t = 0.5, nearest (1, 0), distance 1.
        if (k < l) {
            const float ratio = (static_cast<float>(k) / 4096.0f) / (static_cast<float>(l) / 4096.0f);
            const Fixed t = Fixed::fromRaw(fxa::low32(roundQ12(ratio)));
            nearest = vec2(s.x + t * d.x, s.y + t * d.y);
        } else {
            nearest = e;
        }
    }
    if (closest != nullptr) *closest = nearest;
    const float gx = f(p.x - nearest.x), gy = f(p.y - nearest.y);
    return Fixed::fromRaw(fxa::low32(roundQ12(std::sqrt(gx * gx + gy * gy))));
}

void YUV420toRGB888(unsigned char* rgb, unsigned char* yuv, int width, int height) {
    // The second chroma plane follows the first, (width/2) x (height/2)
    // bytes on (width x height / 4 for even sizes).
    const int plane = width * height, chromaRow = width / 2, chroma = chromaRow * (height / 2);
    const unsigned char* c1Plane = yuv + plane;
    const unsigned char* c2Plane = yuv + plane + chroma;
    // Each 2x2 block shares one sample from each chroma plane. The chroma-only terms r and b are
    // computed once per block and added to each pixel's luma.
    for (int row = 0; row + 1 < height; row += 2) {
        for (int col = 0; col + 1 < width; col += 2) {
            const int ci = (row / 2) * chromaRow + col / 2;
            const int r = (1477914 * c1Plane[ci] - 187695078) >> 20;
            const int b = (1865970 * c2Plane[ci] - 236978190) >> 20;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int i = (row + dy) * width + col + dx;
                    const int Y = yuv[i];
                    unsigned char* out = rgb + 3 * i;
                    out[0] = clampByte(Y + r);
                    out[2] = clampByte(Y + b);
                    // Green is derived from the luma and the block's red and blue offsets, scaled
                    // by 2^20 like them, with an arithmetic shift.
                    out[1] = clampByte((1051722 * Y - 533725 * r - 203424 * b) >> 20);
                }
        }
    }
}

void GenYUV420toRGB888(const unsigned char* yuv, unsigned char* rgb, int width, int height) {
    const int plane = width * height, chromaRow = width / 2, chroma = chromaRow * (height / 2);
    // Width and height are rounded down to even, so an odd last row or column is skipped, as in
    // YUV420toRGB888.
    const int evenW = width & ~1, evenH = height & ~1;
    for (int row = 0; row < evenH; ++row)
        for (int col = 0; col < evenW; ++col) {
            const int i = row * width + col;
            const int ci = (row / 2) * chromaRow + col / 2;
            const int C = yuv[i] - 16, D = yuv[plane + ci] - 128, E = yuv[plane + chroma + ci] - 128;
            unsigned char* out = rgb + 3 * i;
            // Adding 128 before the shift by 8 rounds to nearest; clampByte limits each channel to
            // 0..255.
            out[0] = clampByte((298 * C + 409 * E + 128) >> 8);
            out[1] = clampByte((298 * C - 100 * D - 208 * E + 128) >> 8);
            out[2] = clampByte((298 * C + 516 * D + 128) >> 8);
        }
}
