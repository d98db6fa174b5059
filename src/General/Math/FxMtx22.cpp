// The 2x2 family of the fixed-point matrix functions.
#include "General/Math/FxArith.h"
#include "General/Math/FxMath.h"
#include "General/Math/FxMtx.h"

using namespace fxa;

// 4096 is 1.0 in 20.12.
void MTX_Identity22_(MtxFx22* m) { MTX_Scale22_(m, 4096, 4096); }

void MTX_Scale22_(MtxFx22* m, fx32 sx, fx32 sy) {
    m->m[0][0] = sx;
    m->m[0][1] = 0;
    m->m[1][0] = 0;
    m->m[1][1] = sy;
}

void MTX_Rot22_(MtxFx22* m, fx32 sinVal, fx32 cosVal) {
    m->m[0][0] = cosVal;
    m->m[0][1] = sinVal;
    m->m[1][0] = neg32(sinVal);
    m->m[1][1] = cosVal;
}

// Builds the result in a local, so ab may alias a or b. Each element is the exact 64-bit sum of
// two products, shifted right by 12.
void MTX_Concat22(const MtxFx22* a, const MtxFx22* b, MtxFx22* ab) {
    MtxFx22 r;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) r.m[i][j] = low32(add64(mul(a->m[i][0], b->m[0][j]), mul(a->m[i][1], b->m[1][j])) >> 12);
    *ab = r;
}

// Uses the adjugate over the rounded determinant. Example: src = diag(8192, 8192) gives det =
// 16384 (4.0), inv = 4096 * 4096 / 16384 = 1024 (0.25), and m[0][0] = (1024 * 8192) >> 12 = 2048
// (0.5).
int MTX_Inverse22(const MtxFx22* src, MtxFx22* dst) {
    // The copy lets dst alias src.
    const MtxFx22 s = *src;
    const fx32 det = low32(add64(sub64(mul(s.m[0][0], s.m[1][1]), mul(s.m[0][1], s.m[1][0])), 2048) >> 12);
    if (det == 0) return -1;
    const fx32 inv = FX_Div(4096, det);
    dst->m[0][0] = mulTrunc(inv, s.m[1][1]);
    dst->m[0][1] = neg32(mulTrunc(inv, s.m[0][1]));
    dst->m[1][0] = neg32(mulTrunc(inv, s.m[1][0]));
    dst->m[1][1] = mulTrunc(inv, s.m[0][0]);
    return 0;
}

void MTX_Transpose22_(const MtxFx22* src, MtxFx22* dst) {
    // Saved before m[0][1] is overwritten, so in-place transposition still swaps correctly.
    const fx32 m01 = src->m[0][1];
    dst->m[0][0] = src->m[0][0];
    dst->m[0][1] = src->m[1][0];
    dst->m[1][0] = m01;
    dst->m[1][1] = src->m[1][1];
}

// Each element is read and written once, so dst may alias src.
void MTX_ScaleApply22(const MtxFx22* src, MtxFx22* dst, fx32 sx, fx32 sy) {
    dst->m[0][0] = mulTrunc(sx, src->m[0][0]);
    dst->m[0][1] = mulTrunc(sx, src->m[0][1]);
    dst->m[1][0] = mulTrunc(sy, src->m[1][0]);
    dst->m[1][1] = mulTrunc(sy, src->m[1][1]);
}
