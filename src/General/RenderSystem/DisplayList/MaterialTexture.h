// MaterialTexture: what drawing a display-list material needs of its texture,
// the GL name of the frame shown now and the scroll that the draw call applies
// on the texture matrix. The texture records of the race's texture manager
// implement it.
#pragma once
#include "General/Math/Fixed.h"

struct MaterialTexture {
    virtual ~MaterialTexture() = default;
    // The GL name of the frame drawn now, 0 when there is none.
    virtual unsigned int glName() const = 0;

    // Accumulated scroll in whole texture widths and heights.
    Fixed uOffset;
    Fixed vOffset;
};
