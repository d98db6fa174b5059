// Angles and trigonometry of the fixed-point library: the sine/cosine and
// arc tangent tables, the 32.32 sine and cosine of fx32 radians, the arc
// functions returning 16-bit angle indices (0x10000 per turn) or radians,
// and the framework's degree functions over the quarter-degree table.
#pragma once
#include <cstdint>
#include "General/Math/Fixed.h"
#include "General/Math/FxTypes.h"

// 4096 (sine, cosine) pairs: entry i (angle index i << 4) has its sine at
// [2 i] and its cosine at [2 i + 1], 4096 = 1.0.
extern const fx16 FX_SinCosTable_[4096 * 2];
// Arc tangent of i / 128 for i = 0 ... 128, in fx32 radians.
extern const fx16 FX_AtanTable_[129];
// The same arc tangents as angle indices.
extern const uint16_t FX_AtanIdxTable_[129];
// Sine with 16 fraction bits at every quarter degree from 0 to 89.75.
extern const int32_t sin_table[360];

fx64c FX_SinFx64c(fx32 rad);
fx64c FX_CosFx64c(fx32 rad);

uint16_t FX_AsinIdx(fx32 x);
uint16_t FX_AcosIdx(fx32 x);
fx32 FX_Atan(fx32 x);
fx32 FX_Atan2(fx32 y, fx32 x);
uint16_t FX_AtanIdx(fx32 x);
uint16_t FX_Atan2Idx(fx32 y, fx32 x);

// Degrees with 16 fraction bits in, sine/cosine with 16 fraction bits out.
int32_t sin_(int32_t a);
int32_t cos_(int32_t a);

// Fixed degrees in, Fixed results out.
Fixed sin_degree(Fixed d);
Fixed cos_degree(Fixed d);
Fixed tan_degree(Fixed d);
Fixed cot_degree(Fixed d);
