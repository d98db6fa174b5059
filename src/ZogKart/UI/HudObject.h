// One flat picture of the heads-up display: a textured, coloured screen
// rectangle. A plain record; its creator owns it, the renderer only draws it.
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"

class HudObject {
public:
    HudObject() = default;

    // The colour word is R | G << 8 | B << 16 | A << 24: in memory R, G, B, A.
    void setColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void getColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) const;
    uint32_t getTextureId() const { return mTextureId; }

    // The OpenGL texture name; the renderer files the object under it.
    uint32_t mTextureId = 0;
    // Texture rectangle, normalised: 4096 is the texture's full width or height.
    fx32 mLeftU = 0;
    fx32 mTopV = 0;
    fx32 mRightU = 0;
    fx32 mBottomV = 0;
    // Top-left corner in screen pixels (y downwards) and depth.
    fx32 mX = 0;
    fx32 mY = 0;
    fx32 mZ = 0;
    fx32 mWidth = 0;
    fx32 mHeight = 0;
    uint32_t mColor = 0xFFFFFFFFu;
    int32_t mVisible = 1;
};
