// IBillboardRenderInterface: what the billboard service asks of a sprite on
// every draw: its centre in world space, its size, its GL texture name and
// its texture rectangle.
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"
#include "General/Math/FxVec.h"

// Width then height, world units.
struct BillboardScale {
    fx32 width, height;
};

// The texture coordinates of the corner drawn top-left, then bottom-right.
struct BillboardUV {
    fx32 uStart, vStart, uEnd, vEnd;
};

class IBillboardRenderInterface {
public:
    virtual ~IBillboardRenderInterface() = default;
    virtual VecFx32 GetPosition() const = 0;
    virtual BillboardScale GetScale() const = 0;
    // 0 binds no texture.
    virtual uint32_t GetTextureId() const = 0;
    virtual BillboardUV GetTextureUV() const = 0;
};
