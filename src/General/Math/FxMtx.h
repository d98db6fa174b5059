// Matrix functions of the fixed-point library on row-major fx32 matrices
// (element m[r][c]). Vectors are rows multiplied from the left, v' = v M;
// an MtxFx43 is a 3x3 part R (rows 0-2, same layout as MtxFx33) and a
// translation row T. Inputs come first, the output last; outputs may alias
// inputs. Products truncate (64-bit sums shifted right by 12).
#pragma once
#include <cstdint>
#include "General/Math/FxTypes.h"
#include "General/Math/FxVec.h"

// Row-major 2x2 matrix of 20.12 values. MTX_Rot22_ puts the sine at m[0][1] and its negation at
// m[1][0]. A row vector (x, y) therefore maps to (x c - y s, x s + y c).
struct MtxFx22 {
    fx32 m[2][2];
};
struct MtxFx33 {
    fx32 m[3][3];
};
// R occupies rows 0-2 and T is row 3, so a point maps to v R + T. MTX_Concat43(a, b) gives R = Ra
// Rb and T = Ta Rb + Tb, so a acts first.
struct MtxFx43 {
    fx32 m[4][3];
};
// Column 3 holds the w terms. MTX_MultVec44 reads only columns 0-2 plus row 3, treating v as a
// point with w = 1, and never divides by w.
struct MtxFx44 {
    fx32 m[4][4];
};

// 2 x 2
void MTX_Identity22_(MtxFx22* m);
void MTX_Scale22_(MtxFx22* m, fx32 sx, fx32 sy);
void MTX_Rot22_(MtxFx22* m, fx32 sinVal, fx32 cosVal);
// ab = a b, so a acts first on a row vector.
void MTX_Concat22(const MtxFx22* a, const MtxFx22* b, MtxFx22* ab);
// Returns -1 and leaves dst unwritten when the rounded determinant is 0; otherwise returns 0.
// MTX_Inverse33 and MTX_Inverse43 follow the same rule.
int MTX_Inverse22(const MtxFx22* src, MtxFx22* dst);
void MTX_Transpose22_(const MtxFx22* src, MtxFx22* dst);
// Scales row i by the i-th factor (diag(s) src), so the scale acts before src.
void MTX_ScaleApply22(const MtxFx22* src, MtxFx22* dst, fx32 sx, fx32 sy);

// 3 x 3
void MTX_Identity33_(MtxFx33* m);
void MTX_Copy33To43_(const MtxFx33* src, MtxFx43* dst);
void MTX_Copy33To44_(const MtxFx33* src, MtxFx44* dst);
void MTX_Scale33_(MtxFx33* m, fx32 sx, fx32 sy, fx32 sz);
void MTX_RotX33_(MtxFx33* m, fx32 sinVal, fx32 cosVal);
void MTX_RotY33_(MtxFx33* m, fx32 sinVal, fx32 cosVal);
void MTX_RotZ33_(MtxFx33* m, fx32 sinVal, fx32 cosVal);
// Builds c I + (1 - c) axis axis^T plus the s cross-product terms. The result is a rotation only
// when the axis has unit length (4096).
void MTX_RotAxis33(MtxFx33* m, const VecFx32* axis, fx32 sinVal, fx32 cosVal);
void MTX_Concat33(const MtxFx33* a, const MtxFx33* b, MtxFx33* ab);
void MTX_MultVec33(const VecFx32* v, const MtxFx33* m, VecFx32* out);
int MTX_Inverse33(const MtxFx33* src, MtxFx33* dst);
void MTX_Transpose33_(const MtxFx33* src, MtxFx33* dst);
void MTX_ScaleApply33(const MtxFx33* src, MtxFx33* dst, fx32 sx, fx32 sy, fx32 sz);

// 4 x 3
void MTX_Identity43_(MtxFx43* m);
void MTX_Copy43To44_(const MtxFx43* src, MtxFx44* dst);
void MTX_Scale43_(MtxFx43* m, fx32 sx, fx32 sy, fx32 sz);
void MTX_RotX43_(MtxFx43* m, fx32 sinVal, fx32 cosVal);
void MTX_RotY43_(MtxFx43* m, fx32 sinVal, fx32 cosVal);
void MTX_RotZ43_(MtxFx43* m, fx32 sinVal, fx32 cosVal);
void MTX_RotAxis43(MtxFx43* m, const VecFx32* axis, fx32 sinVal, fx32 cosVal);
void MTX_Concat43(const MtxFx43* a, const MtxFx43* b, MtxFx43* ab);
void MTX_MultVec43(const VecFx32* v, const MtxFx43* m, VecFx32* out);
// The view z axis points from target toward camPos. The translation row is minus camPos dotted
// with each axis.
void MTX_LookAt(const VecFx32* camPos, const VecFx32* camUp, const VecFx32* target, MtxFx43* out);
int MTX_Inverse43(const MtxFx43* src, MtxFx43* dst);
// T becomes (x, y, z) R + T, so the translation acts before src; R is copied unchanged.
void MTX_TransApply43(const MtxFx43* src, MtxFx43* dst, fx32 x, fx32 y, fx32 z);
// Transposes only R; row 3 of dst is not written.
void MTX_Transpose43_(const MtxFx43* src, MtxFx43* dst);
void MTX_ScaleApply43(const MtxFx43* src, MtxFx43* dst, fx32 sx, fx32 sy, fx32 sz);

// 4 x 4
void MTX_Identity44_(MtxFx44* m);
void MTX_Copy44To33_(const MtxFx44* src, MtxFx33* dst);
void MTX_Copy44To43_(const MtxFx44* src, MtxFx43* dst);
void MTX_Scale44_(MtxFx44* m, fx32 sx, fx32 sy, fx32 sz);
void MTX_RotX44_(MtxFx44* m, fx32 sinVal, fx32 cosVal);
void MTX_RotY44_(MtxFx44* m, fx32 sinVal, fx32 cosVal);
void MTX_RotZ44_(MtxFx44* m, fx32 sinVal, fx32 cosVal);
void MTX_RotAxis44(MtxFx44* m, const VecFx32* axis, fx32 sinVal, fx32 cosVal);
void MTX_Concat44(const MtxFx44* a, const MtxFx44* b, MtxFx44* ab);
void MTX_MultVec44(const VecFx32* v, const MtxFx44* m, VecFx32* out);
void MTX_Translate44(MtxFx44* m, fx32 x, fx32 y, fx32 z);
// scaleW multiplies the results and is skipped at 4096 (1.0). A zero extent (r = l, t = b or n =
// f) reaches FX_Div's saturating zero-divisor case.
void MTX_OrthoW(fx32 t, fx32 b, fx32 l, fx32 r, fx32 n, fx32 f, fx32 scaleW, MtxFx44* out);
// Takes the sine and cosine of the field-of-view angle rather than the angle; their quotient is
// the cotangent.
void MTX_PerspectiveW(fx32 fovySin, fx32 fovyCos, fx32 aspect, fx32 n, fx32 f, fx32 scaleW, MtxFx44* out);
void MTX_FrustumW(fx32 t, fx32 b, fx32 l, fx32 r, fx32 n, fx32 f, fx32 scaleW, MtxFx44* out);
void MTX_Transpose44_(const MtxFx44* src, MtxFx44* dst);
void MTX_TransApply44(const MtxFx44* src, MtxFx44* dst, fx32 x, fx32 y, fx32 z);
void MTX_ScaleApply44(const MtxFx44* src, MtxFx44* dst, fx32 sx, fx32 sy, fx32 sz);
