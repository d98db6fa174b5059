// The 4x4 family of the fixed-point matrix functions: builders, product,
// point transform, translation, scaling and the projection builders.
#include "General/Math/FxArith.h"
#include "General/Math/FxMath.h"
#include "General/Math/FxMtx.h"
#include "General/Math/FxMtxDetail.h"

using namespace fxa;

namespace {
// MTX_Copy33To44_ zeroes row 3 and column 3 and sets m[3][3] to 1.0.
void fromR(MtxFx44* m, const MtxFx33& r) { MTX_Copy33To44_(&r, m); }
}  // namespace

void MTX_Identity44_(MtxFx44* m) { MTX_Scale44_(m, 4096, 4096, 4096); }

void MTX_Copy44To33_(const MtxFx44* src, MtxFx33* dst) {
    const MtxFx44 s = *src;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) dst->m[r][c] = s.m[r][c];
}

void MTX_Copy44To43_(const MtxFx44* src, MtxFx43* dst) {
    const MtxFx44 s = *src;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) dst->m[r][c] = s.m[r][c];
}

void MTX_Scale44_(MtxFx44* m, fx32 sx, fx32 sy, fx32 sz) {
    *m = MtxFx44{{{sx, 0, 0, 0}, {0, sy, 0, 0}, {0, 0, sz, 0}, {0, 0, 0, 4096}}};
}

void MTX_RotX44_(MtxFx44* m, fx32 s, fx32 c) {
    MtxFx33 r;
    MTX_RotX33_(&r, s, c);
    fromR(m, r);
}

void MTX_RotY44_(MtxFx44* m, fx32 s, fx32 c) {
    MtxFx33 r;
    MTX_RotY33_(&r, s, c);
    fromR(m, r);
}

void MTX_RotZ44_(MtxFx44* m, fx32 s, fx32 c) {
    MtxFx33 r;
    MTX_RotZ33_(&r, s, c);
    fromR(m, r);
}

void MTX_RotAxis44(MtxFx44* m, const VecFx32* axis, fx32 s, fx32 c) {
    MtxFx33 r;
    MTX_RotAxis33(&r, axis, s, c);
    fromR(m, r);
}

// A full 4-term product; each sum is exact modulo 2^64, then shifted right by 12. The local r lets
// ab alias a or b.
void MTX_Concat44(const MtxFx44* a, const MtxFx44* b, MtxFx44* ab) {
    MtxFx44 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            int64_t s = add64(add64(mul(a->m[i][0], b->m[0][j]), mul(a->m[i][1], b->m[1][j])),
                              add64(mul(a->m[i][2], b->m[2][j]), mul(a->m[i][3], b->m[3][j])));
            r.m[i][j] = low32(s >> 12);
        }
    *ab = r;
}

// Column 3 is ignored and no division by w is done, so this matches MTX_MultVec43 on the first
// three columns.
void MTX_MultVec44(const VecFx32* v, const MtxFx44* m, VecFx32* out) {
    const fx32 x = v->x, y = v->y, z = v->z;
    VecFx32 r;
    r.x = add32(fxmtx::dot3Trunc(x, y, z, m->m[0][0], m->m[1][0], m->m[2][0]), m->m[3][0]);
    r.y = add32(fxmtx::dot3Trunc(x, y, z, m->m[0][1], m->m[1][1], m->m[2][1]), m->m[3][1]);
    r.z = add32(fxmtx::dot3Trunc(x, y, z, m->m[0][2], m->m[1][2], m->m[2][2]), m->m[3][2]);
    *out = r;
}

void MTX_Translate44(MtxFx44* m, fx32 x, fx32 y, fx32 z) {
    *m = MtxFx44{{{4096, 0, 0, 0}, {0, 4096, 0, 0}, {0, 0, 4096, 0}, {x, y, z, 4096}}};
}

namespace {
// (W v) / 4096 with the product in 32 bits (wrapping), truncated toward zero.
fx32 scaleByW32(fx32 v, fx32 w) { return mul32(w, v) / 4096; }

// A reciprocal widened from 12 to 32 fraction bits, then scaled by W.
fx64c widen(fx32 recip, fx32 w) {
    // Moves a 12-fraction-bit reciprocal to 32 fraction bits: multiplying by 2^20 adds the 20
    // missing bits.
    fx64c r = static_cast<fx64c>(recip) * (INT64_C(1) << 20);
    if (w != 4096) r = mul64(r, w) / 4096;
    return r;
}
}  // namespace

void MTX_PerspectiveW(fx32 fovySin, fx32 fovyCos, fx32 aspect, fx32 n, fx32 f, fx32 scaleW, MtxFx44* out) {
    // cot = cos/sin, giving 4096 (1.0) when fovySin = fovyCos.
    fx32 cot = FX_Div(fovyCos, fovySin);
    fx32 inv = FX_Div(4096, sub32(n, f));
    if (scaleW != 4096) {
        cot = scaleByW32(cot, scaleW);
        inv = scaleByW32(inv, scaleW);
    }
    *out = MtxFx44{};
    out->m[0][0] = FX_Div(cot, aspect);
    out->m[1][1] = cot;
    // (n + f) / (n - f). Example: n = 4096 and f = 8192 give inv = -4096 and m[2][2] = -12288
    // (-3.0).
    out->m[2][2] = FX_MulFunc(add32(n, f), inv);
    out->m[2][3] = neg32(scaleW);
    // 2 n f / (n - f). With n = 4096 and f = 8192 this gives 16384 times inv = -16384 (-4.0).
    out->m[3][2] = FX_MulFunc(FX_MulFunc(shl32(n, 1), f), inv);
    // The zero at m[3][3] and -scaleW at m[2][3] make w come from -z.
    out->m[3][3] = 0;
}

void MTX_OrthoW(fx32 t, fx32 b, fx32 l, fx32 r, fx32 n, fx32 f, fx32 scaleW, MtxFx44* out) {
    // Each extent's reciprocal becomes a 32.32 factor, so the products below round through
    // FX_Mul32x64cFunc.
    const fx64c rl = widen(FX_Div(4096, sub32(r, l)), scaleW);
    const fx64c tb = widen(FX_Div(4096, sub32(t, b)), scaleW);
    const fx64c nf = widen(FX_Div(4096, sub32(n, f)), scaleW);
    *out = MtxFx44{};
    // 2 / (r - l). Example: l = -4096 and r = 4096 give FX_Div = 2048, widened to 2^31 (0.5), and
    // m[0][0] = (8192 * 2^31 + 2^31) >> 32 = 4096 (1.0).
    out->m[0][0] = FX_Mul32x64cFunc(8192, rl);
    out->m[1][1] = FX_Mul32x64cFunc(8192, tb);
    out->m[2][2] = FX_Mul32x64cFunc(8192, nf);
    // -(r + l) / (r - l), which is 0 for a symmetric range.
    out->m[3][0] = FX_Mul32x64cFunc(neg32(add32(r, l)), rl);
    out->m[3][1] = FX_Mul32x64cFunc(neg32(add32(t, b)), tb);
    out->m[3][2] = FX_Mul32x64cFunc(add32(n, f), nf);
    // scaleW in m[3][3] means an orthographic w is constant and never 1.0 unless scaleW is 4096.
    out->m[3][3] = scaleW;
}

void MTX_FrustumW(fx32 t, fx32 b, fx32 l, fx32 r, fx32 n, fx32 f, fx32 scaleW, MtxFx44* out) {
    const fx64c rl = widen(FX_Div(4096, sub32(r, l)), scaleW);
    const fx64c tb = widen(FX_Div(4096, sub32(t, b)), scaleW);
    const fx64c nf = widen(FX_Div(4096, sub32(n, f)), scaleW);
    // n2 = 2n is reused in the diagonal terms and in 2 n f.
    const fx32 n2 = shl32(n, 1);
    *out = MtxFx44{};
    out->m[0][0] = FX_Mul32x64cFunc(n2, rl);
    out->m[1][1] = FX_Mul32x64cFunc(n2, tb);
    // (r + l) / (r - l) and (t + b) / (t - b) in row 2 shift an off-centre frustum.
    out->m[2][0] = FX_Mul32x64cFunc(add32(r, l), rl);
    out->m[2][1] = FX_Mul32x64cFunc(add32(t, b), tb);
    out->m[2][2] = FX_Mul32x64cFunc(add32(n, f), nf);
    out->m[2][3] = neg32(scaleW);
    // 2 n f / (n - f); the product n2 f is rounded before being scaled by nf.
    out->m[3][2] = FX_Mul32x64cFunc(FX_MulFunc(n2, f), nf);
    out->m[3][3] = 0;
}

void MTX_Transpose44_(const MtxFx44* src, MtxFx44* dst) {
    // The copy lets dst alias src.
    const MtxFx44 s = *src;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) dst->m[i][j] = s.m[j][i];
}

void MTX_TransApply44(const MtxFx44* src, MtxFx44* dst, fx32 x, fx32 y, fx32 z) {
    const MtxFx44 s = *src;
    *dst = s;
    // Column 3 is included, so the w term of row 3 picks up (x, y, z) dotted with the w column.
    for (int j = 0; j < 4; ++j) dst->m[3][j] = add32(s.m[3][j], fxmtx::dot3Trunc(x, y, z, s.m[0][j], s.m[1][j], s.m[2][j]));
}

void MTX_ScaleApply44(const MtxFx44* src, MtxFx44* dst, fx32 sx, fx32 sy, fx32 sz) {
    const MtxFx44 s = *src;
    const fx32 k[3] = {sx, sy, sz};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) dst->m[i][j] = mulTrunc(k[i], s.m[i][j]);
    // Row 3 is copied unscaled, so the scale acts before src's translation.
    for (int j = 0; j < 4; ++j) dst->m[3][j] = s.m[3][j];
}
