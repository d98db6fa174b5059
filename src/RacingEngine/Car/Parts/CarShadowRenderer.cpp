// CarShadowRenderer: no projected shadow is emitted.
#include "RacingEngine/Car/Parts/CarShadowRenderer.h"

void gEmitShadowQuadsDL(GXDLInfo*, const VecFx32*, int, const VecFx32&, int) {}

void CarShadowRenderer::sRenderDL(GXDLInfo*, const VecFx32*, int, const VecFx32&, Boolean) {}
