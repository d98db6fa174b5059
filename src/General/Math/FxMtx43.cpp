// The 4x3 family of the fixed-point matrix functions (3x3 part R plus a
// translation row T): builders, product, vector transform, look-at view,
// inverse, translation and scaling.
#include "General/Math/FxArith.h"
#include "General/Math/FxMath.h"
#include "General/Math/FxMtx.h"
#include "General/Math/FxMtxDetail.h"

using namespace fxa;

namespace {
// Copies R, rows 0-2, out of a 4x3 matrix.
MtxFx33 partR(const MtxFx43& m) {
    MtxFx33 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = m.m[i][j];
    return r;
}
// Writes rows 0-2 only; row 3 is left as it was.
void setR(MtxFx43* m, const MtxFx33& r) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m->m[i][j] = r.m[i][j];
}
void clearT(MtxFx43* m) { m->m[3][0] = m->m[3][1] = m->m[3][2] = 0; }
}  // namespace

void MTX_Identity43_(MtxFx43* m) { MTX_Scale43_(m, 4096, 4096, 4096); }

void MTX_Copy43To44_(const MtxFx43* src, MtxFx44* dst) {
    const MtxFx43 s = *src;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) dst->m[r][c] = s.m[r][c];
        dst->m[r][3] = r == 3 ? 4096 : 0;
    }
}

// The 4x3 builders build a 3x3 first, then clear T.
void MTX_Scale43_(MtxFx43* m, fx32 sx, fx32 sy, fx32 sz) {
    MtxFx33 r;
    MTX_Scale33_(&r, sx, sy, sz);
    setR(m, r);
    clearT(m);
}

void MTX_RotX43_(MtxFx43* m, fx32 s, fx32 c) {
    MtxFx33 r;
    MTX_RotX33_(&r, s, c);
    setR(m, r);
    clearT(m);
}

void MTX_RotY43_(MtxFx43* m, fx32 s, fx32 c) {
    MtxFx33 r;
    MTX_RotY33_(&r, s, c);
    setR(m, r);
    clearT(m);
}

void MTX_RotZ43_(MtxFx43* m, fx32 s, fx32 c) {
    MtxFx33 r;
    MTX_RotZ33_(&r, s, c);
    setR(m, r);
    clearT(m);
}

void MTX_RotAxis43(MtxFx43* m, const VecFx32* axis, fx32 s, fx32 c) {
    MtxFx33 r;
    MTX_RotAxis33(&r, axis, s, c);
    setR(m, r);
    clearT(m);
}

void MTX_Concat43(const MtxFx43* a, const MtxFx43* b, MtxFx43* ab) {
    // The copies let ab alias a or b.
    const MtxFx43 x = *a, y = *b;
    MtxFx43 r;
    // For i = 3 the row is Ta, so the loop yields Ta Rb in r's row 3.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = fxmtx::dot3Trunc(x.m[i][0], x.m[i][1], x.m[i][2], y.m[0][j], y.m[1][j], y.m[2][j]);
    // Adding Tb completes T = Ta Rb + Tb.
    for (int j = 0; j < 3; ++j) r.m[3][j] = add32(r.m[3][j], y.m[3][j]);
    *ab = r;
}

void MTX_MultVec43(const VecFx32* v, const MtxFx43* m, VecFx32* out) {
    const fx32 x = v->x, y = v->y, z = v->z;
    VecFx32 r;
    // Computes v R + T, with the addition wrapping.
    r.x = add32(fxmtx::dot3Trunc(x, y, z, m->m[0][0], m->m[1][0], m->m[2][0]), m->m[3][0]);
    r.y = add32(fxmtx::dot3Trunc(x, y, z, m->m[0][1], m->m[1][1], m->m[2][1]), m->m[3][1]);
    r.z = add32(fxmtx::dot3Trunc(x, y, z, m->m[0][2], m->m[1][2], m->m[2][2]), m->m[3][2]);
    *out = r;
}

void MTX_LookAt(const VecFx32* camPos, const VecFx32* camUp, const VecFx32* target, MtxFx43* out) {
    VecFx32 x, y, z;
    // z points from target to the camera.
    VEC_Subtract(camPos, target, &z);
    VEC_Normalize(&z, &z);
    // The cross products rely on VEC_CrossProduct and VEC_Normalize from FxVec.h. x = up × z and y
    // = z × x.
    VEC_CrossProduct(camUp, &z, &x);
    VEC_Normalize(&x, &x);
    VEC_CrossProduct(&z, &x, &y);
    const VecFx32 pos = *camPos;
    *out = MtxFx43{{{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z},
                    {neg32(VEC_DotProduct(&pos, &x)), neg32(VEC_DotProduct(&pos, &y)), neg32(VEC_DotProduct(&pos, &z))}}};
}

// Affine inverse: R' = R^-1 and T' = -T R^-1.
int MTX_Inverse43(const MtxFx43* src, MtxFx43* dst) {
    const MtxFx43 s = *src;
    MtxFx33 r;
    // Returns before dst is touched when R is singular.
    if (!fxmtx::inverse3(partR(s), r)) return -1;
    setR(dst, r);
    for (int j = 0; j < 3; ++j) dst->m[3][j] = neg32(fxmtx::dot3Trunc(s.m[3][0], s.m[3][1], s.m[3][2], r.m[0][j], r.m[1][j], r.m[2][j]));
    return 0;
}

void MTX_TransApply43(const MtxFx43* src, MtxFx43* dst, fx32 x, fx32 y, fx32 z) {
    const MtxFx43 s = *src;
    *dst = s;
    // Example: R = identity, T = 0 and x = 4096 give T' = (4096, 0, 0).
    for (int j = 0; j < 3; ++j) dst->m[3][j] = add32(s.m[3][j], fxmtx::dot3Trunc(x, y, z, s.m[0][j], s.m[1][j], s.m[2][j]));
}

void MTX_Transpose43_(const MtxFx43* src, MtxFx43* dst) {
    const MtxFx33 r = partR(*src);
    // Row 3 of dst is not written.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) dst->m[i][j] = r.m[j][i];
}

void MTX_ScaleApply43(const MtxFx43* src, MtxFx43* dst, fx32 sx, fx32 sy, fx32 sz) {
    const MtxFx43 s = *src;
    MtxFx33 r = partR(s);
    // Scales R's rows in place in the local copy; T is copied back unchanged, so the scale acts
    // before src's translation.
    MTX_ScaleApply33(&r, &r, sx, sy, sz);
    setR(dst, r);
    for (int j = 0; j < 3; ++j) dst->m[3][j] = s.m[3][j];
}
