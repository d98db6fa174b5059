// CarShadowRenderer: the entry points of the kart's projected shadow into a
// display list. Karts draw no projected shadow, so both leave the list as
// it is.
#pragma once
#include "General/Math/Boolean.h"
#include "RacingEngine/Common/Vector3Fx.h"

struct GXDLInfo;

void gEmitShadowQuadsDL(GXDLInfo* dl, const VecFx32* points, int count, const VecFx32& light, int mode);

class CarShadowRenderer {
public:
    static void sRenderDL(GXDLInfo* dl, const VecFx32* points, int count, const VecFx32& light, Boolean flag);
};
