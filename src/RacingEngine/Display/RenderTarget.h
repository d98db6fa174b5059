// RenderTarget: a 16-bit software picture (B5G5R5 pixels, row after row).
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "RacingEngine/Display/ColorFormats.h"

class RenderTarget {
public:
    // An owned buffer, all white.
    RenderTarget(int width, int height);
    // An owned buffer with extra rows of 0x8000 below the white picture.
    RenderTarget(int width, int height, int extraRows);
    // The given buffer; freed with the target when owns is set.
    RenderTarget(int width, int height, ColorB5G5R5* pixels, Boolean owns);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void SetPixel(int inX, int inY, const ColorB5G5R5& color);
    int getWidth() const { return mWidth; }
    int getHeight() const { return mHeight; }
    const ColorB5G5R5* getPixels() const { return mPixels; }

private:
    int32_t mWidth;
    int32_t mHeight;
    Boolean mOwnsPixels;
    ColorB5G5R5* mPixels;
};
