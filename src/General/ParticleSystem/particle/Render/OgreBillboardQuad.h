// The geometry of one billboard as the GL vertex buffer takes it: two
// independent triangles, six 24-byte vertices (x, y, z and u, v in 16.16
// fixed point, then red, green, blue, alpha bytes), 144 bytes in all. It is
// computed on the CPU in 20.12 fixed point in view space, without GL, from
// the billboard, the way quads face and the placement of the frame.
#pragma once
#include <cstdint>

#include "General/Math/FxMtx.h"
#include "General/ParticleSystem/particle/Render/OgreBillboard.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Common/Vector3Fx.h"

// A copy of the 4 x 4 matrix with its translation row cleared.
void MTX_OnlyRotate(const MtxFx44* src, MtxFx44* dst);

namespace Ogre {

struct BillboardVertex {
    int32_t x, y, z;  // 16.16
    int32_t u, v;     // 16.16: 0 or 0x10000
    uint8_t r, g, b, a;
};

struct BillboardQuad {
    BillboardVertex vertices[6];
};

static_assert(sizeof(BillboardVertex) == 24, "a vertex is 24 bytes");
static_assert(sizeof(BillboardQuad) == 144, "a billboard is 144 bytes");

// How the quads of a set face.
struct BillboardFacing {
    BillboardType type = BBT_POINT;
    Vector3Fx commonDirection = Vector3Fx::UNIT_Z;
    Vector3Fx commonUpVector = Vector3Fx::UNIT_Y;
};

// Where the frame's billboards go: the particle system's world placement
// (row vectors: (position + offset) x rotation + world position) and the
// camera's view matrix.
struct BillboardPlacement {
    Vector3Fx worldPosition;
    Matrix33Fx worldRotation;
    Vector3Fx localOffset;
    MtxFx44 view;
};

// The centre of the billboard in view space.
Vector3Fx billboardCentre(const Billboard& b, const BillboardPlacement& place);

// The quad's two half axes in view space before scaling by the billboard's
// size: (-0.5, 0, 0) and (0, 0.5, 0) for point quads, unit vectors for the
// other two types, zero for any other type.
void billboardAxes(const Billboard& b, const BillboardFacing& facing, const BillboardPlacement& place,
                   const Vector3Fx& centre, Vector3Fx& x, Vector3Fx& y);

// The six vertices: corners C0 = P - X + Y, C1 = P - X - Y, C2 = P + X - Y,
// C3 = P + X + Y drawn as (C0, C1, C2) and (C0, C2, C3), with X and Y scaled
// by the billboard's width and height.
BillboardQuad makeBillboardQuad(const Billboard& b, const BillboardFacing& facing, const BillboardPlacement& place);

}  // namespace Ogre
