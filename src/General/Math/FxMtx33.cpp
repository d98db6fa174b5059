// The 3x3 family of the fixed-point matrix functions: builders, the
// rotation about an axis, product, vector transform, inverse and scaling.
#include "General/Math/FxArith.h"
#include "General/Math/FxMath.h"
#include "General/Math/FxMtx.h"
#include "General/Math/FxMtxDetail.h"

using namespace fxa;

void MTX_Identity33_(MtxFx33* m) { MTX_Scale33_(m, 4096, 4096, 4096); }

void MTX_Copy33To43_(const MtxFx33* src, MtxFx43* dst) {
    const MtxFx33 s = *src;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) dst->m[r][c] = s.m[r][c];
    // An MtxFx43 built from a 3x3 has no translation.
    dst->m[3][0] = dst->m[3][1] = dst->m[3][2] = 0;
}

void MTX_Copy33To44_(const MtxFx33* src, MtxFx44* dst) {
    const MtxFx33 s = *src;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) dst->m[r][c] = s.m[r][c];
        dst->m[r][3] = 0;
    }
    dst->m[3][0] = dst->m[3][1] = dst->m[3][2] = 0;
    // Column 3 is zeroed in the loop and m[3][3] set to 1.0, giving a homogeneous affine matrix.
    dst->m[3][3] = 4096;
}

void MTX_Scale33_(MtxFx33* m, fx32 sx, fx32 sy, fx32 sz) {
    *m = MtxFx33{{{sx, 0, 0}, {0, sy, 0}, {0, 0, sz}}};
}

// Row-vector convention: the sine sits at m[1][2] and its negation at m[2][1]. The Y and Z
// builders follow the same pattern in their own planes.
void MTX_RotX33_(MtxFx33* m, fx32 s, fx32 c) { *m = MtxFx33{{{4096, 0, 0}, {0, c, s}, {0, neg32(s), c}}}; }
void MTX_RotY33_(MtxFx33* m, fx32 s, fx32 c) { *m = MtxFx33{{{c, 0, neg32(s)}, {0, 4096, 0}, {s, 0, c}}}; }
void MTX_RotZ33_(MtxFx33* m, fx32 s, fx32 c) { *m = MtxFx33{{{c, s, 0}, {neg32(s), c, 0}, {0, 0, 4096}}}; }

void MTX_RotAxis33(MtxFx33* m, const VecFx32* axis, fx32 s, fx32 c) {
    const fx32 x = axis->x, y = axis->y, z = axis->z;
    // t = 1 - cos in 20.12.
    const fx32 t = sub32(4096, c);
    // t a b >> 24 with the triple product exact modulo 2^64.
    auto tri = [t](fx32 a, fx32 b) { return low32(mul64(mul(t, a), b) >> 24); };
    const fx32 txx = tri(x, x), tyy = tri(y, y), tzz = tri(z, z);
    const fx32 txy = tri(x, y), txz = tri(x, z), tyz = tri(y, z);
    const fx32 sx = mulTrunc(s, x), sy = mulTrunc(s, y), sz = mulTrunc(s, z);
    // Example: axis (0, 0, 4096), c = 0, s = 4096 gives t = 4096 and tzz = 4096. Then m[0][0] = 0,
    // m[0][1] = sz = 4096, m[1][0] = -4096 and m[2][2] = 4096, the same matrix MTX_RotZ33_ gives.
    m->m[0][0] = add32(c, txx);
    m->m[0][1] = add32(txy, sz);
    m->m[0][2] = sub32(txz, sy);
    m->m[1][0] = sub32(txy, sz);
    m->m[1][1] = add32(c, tyy);
    m->m[1][2] = add32(tyz, sx);
    m->m[2][0] = add32(txz, sy);
    m->m[2][1] = sub32(tyz, sx);
    m->m[2][2] = add32(c, tzz);
}

// Computed into a local, so ab may alias a or b.
void MTX_Concat33(const MtxFx33* a, const MtxFx33* b, MtxFx33* ab) {
    MtxFx33 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = fxmtx::dot3Trunc(a->m[i][0], a->m[i][1], a->m[i][2], b->m[0][j], b->m[1][j], b->m[2][j]);
    *ab = r;
}

// v's components are read before anything is written, and the result goes through a local, so out
// may alias v.
void MTX_MultVec33(const VecFx32* v, const MtxFx33* m, VecFx32* out) {
    const fx32 x = v->x, y = v->y, z = v->z;
    VecFx32 r;
    r.x = fxmtx::dot3Trunc(x, y, z, m->m[0][0], m->m[1][0], m->m[2][0]);
    r.y = fxmtx::dot3Trunc(x, y, z, m->m[0][1], m->m[1][1], m->m[2][1]);
    r.z = fxmtx::dot3Trunc(x, y, z, m->m[0][2], m->m[1][2], m->m[2][2]);
    *out = r;
}

int MTX_Inverse33(const MtxFx33* src, MtxFx33* dst) {
    MtxFx33 r;
    // fxmtx::inverse3 writes r only on success; on failure dst stays untouched.
    if (!fxmtx::inverse3(*src, r)) return -1;
    *dst = r;
    return 0;
}

void MTX_Transpose33_(const MtxFx33* src, MtxFx33* dst) {
    // The copy lets dst alias src.
    const MtxFx33 s = *src;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) dst->m[i][j] = s.m[j][i];
}

void MTX_ScaleApply33(const MtxFx33* src, MtxFx33* dst, fx32 sx, fx32 sy, fx32 sz) {
    const fx32 s[3] = {sx, sy, sz};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) dst->m[i][j] = mulTrunc(s[i], src->m[i][j]);
}
