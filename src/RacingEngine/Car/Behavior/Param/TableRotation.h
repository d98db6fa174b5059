// A turn by an angle in fx32 degrees built from the shared sine table: the
// angle taken as a 16-bit angle index (rounded, wrapped into one turn), its
// sine and cosine handed to one of the axis rotations (MTX_RotX33_,
// MTX_RotY33_, MTX_RotZ33_). The rolls of the kart's body use it.
#pragma once
#include "RacingEngine/Common/Angle.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Common/RacingMath.h"

inline Matrix33Fx gTableRotation(void (*rotate)(MtxFx33*, fx32, fx32), fx32 degrees) {
    const uint16_t i = Angle(degrees).getIndex();
    Matrix33Fx m;
    rotate(&m, gSinIdx(i), gCosIdx(i));
    return m;
}
