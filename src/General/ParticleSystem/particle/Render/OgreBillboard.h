// One billboard of a billboard set: a camera-facing quad centred on a
// particle, with the particle's size, direction and colour. The set's pool
// owns them; the renderer fills one per live particle each frame.
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"
#include "RacingEngine/Common/Color.h"
#include "RacingEngine/Common/Vector3Fx.h"

namespace Ogre {

class BillboardSet;

// How the quads face: the view plane, along their own direction, or across
// the common direction.
enum BillboardType : int32_t {
    BBT_POINT = 0,
    BBT_ORIENTED_SELF = 1,
    BBT_PERPENDICULAR_COMMON = 2,
};

// The point of the quad that lies on the billboard's position. Stored and
// copied; the drawing always centres the quad.
enum BillboardOrigin : int32_t {
    BBO_TOP_LEFT = 0,
    BBO_TOP_CENTER = 1,
    BBO_TOP_RIGHT = 2,
    BBO_CENTER_LEFT = 3,
    BBO_CENTER = 4,
    BBO_CENTER_RIGHT = 5,
    BBO_BOTTOM_LEFT = 6,
    BBO_BOTTOM_CENTER = 7,
    BBO_BOTTOM_RIGHT = 8,
};

// Whether a particle's rotation would turn the vertices or the texture
// coordinates. Stored and copied; the drawing never turns a quad.
enum BillboardRotationType : int32_t {
    BBR_VERTEX = 0,
    BBR_TEXCOORD = 1,
};

class Billboard {
public:
    bool mOwnDimensions = false;  // always false here: the renderer writes the sizes
    uint16_t mTexcoordIndex = 0;
    fx32 mWidth = 0;       // size factor along the quad's X axis
    fx32 mHeight = 0;      // size factor along its Y axis
    Vector3Fx mPosition;   // centre in the particle system's local space
    Vector3Fx mDirection;  // the particle's direction, for oriented_self
    BillboardSet* mParentSet = nullptr;
    Color mColour = Color::White;
    fx32 mRotation = 0;  // kept, not drawn
};

}  // namespace Ogre
