// Vector functions of the fixed-point library on the plain records VecFx32
// and VecFx16: sums, dot and cross products, scaled adds, lengths,
// distances and normalisation. Outputs may alias inputs.
#pragma once
#include <cstdint>
#include "General/Math/FxTypes.h"

struct VecFx32 {
    fx32 x, y, z;
};

struct VecFx16 {
    fx16 x, y, z;
};

void VEC_Add(const VecFx32* a, const VecFx32* b, VecFx32* out);
void VEC_Subtract(const VecFx32* a, const VecFx32* b, VecFx32* out);
fx32 VEC_DotProduct(const VecFx32* a, const VecFx32* b);
void VEC_CrossProduct(const VecFx32* a, const VecFx32* b, VecFx32* out);
void VEC_MultAdd(fx32 s, const VecFx32* a, const VecFx32* b, VecFx32* out);
void VEC_MultSubtract(fx32 s, const VecFx32* a, const VecFx32* b, VecFx32* out);
fx32 VEC_Mag(const VecFx32* a);
fx32 VEC_Distance(const VecFx32* a, const VecFx32* b);
void VEC_Normalize(const VecFx32* a, VecFx32* out);

void VEC_Fx16Add(const VecFx16* a, const VecFx16* b, VecFx16* out);
void VEC_Fx16Subtract(const VecFx16* a, const VecFx16* b, VecFx16* out);
fx32 VEC_Fx16DotProduct(const VecFx16* a, const VecFx16* b);
void VEC_Fx16CrossProduct(const VecFx16* a, const VecFx16* b, VecFx16* out);
fx32 VEC_Fx16Mag(const VecFx16* a);
fx32 VEC_Fx16Distance(const VecFx16* a, const VecFx16* b);
void VEC_Fx16Normalize(const VecFx16* a, VecFx16* out);
