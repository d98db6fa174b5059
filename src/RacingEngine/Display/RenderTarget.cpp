// RenderTarget: buffers and pixel writes.
#include "RacingEngine/Display/RenderTarget.h"

#include <cstddef>

#include "General/Debug/Assert.h"

RenderTarget::RenderTarget(int width, int height) : RenderTarget(width, height, 0) {}

// The picture rows are white and the extra rows are 0x8000. A 4×2 target with 1 extra row holds 12
// pixels, of which the first 8 are white. At least one pixel is allocated, so the buffer is never
// null.
RenderTarget::RenderTarget(int width, int height, int extraRows)
    : mWidth(width), mHeight(height), mOwnsPixels(true) {
    QZK_ASSERT(width >= 0 && height >= 0 && extraRows >= 0);
    const size_t picture = size_t(width) * size_t(height);
    const size_t total = size_t(width) * (size_t(height) + size_t(extraRows));
    mPixels = new ColorB5G5R5[total > 0 ? total : 1];
    for (size_t i = 0; i < total; ++i) mPixels[i] = i < picture ? ColorB5G5R5::sWhite : ColorB5G5R5{0x8000};
}

RenderTarget::RenderTarget(int width, int height, ColorB5G5R5* pixels, Boolean owns)
    : mWidth(width), mHeight(height), mOwnsPixels(owns), mPixels(pixels) {}

RenderTarget::~RenderTarget() {
    if (mOwnsPixels) delete[] mPixels;
}

// Pixels are stored row by row. In a width of 4, (3, 1) lands at index 7. The extra rows lie
// outside the asserted range.
void RenderTarget::SetPixel(int inX, int inY, const ColorB5G5R5& color) {
    QZK_ASSERT_MSG(inX >= 0 && inX < mWidth && inY >= 0 && inY < mHeight,
                   "inX>=0 && inX<mWidth && inY>=0 && inY<mHeight");
    mPixels[size_t(inX) + size_t(inY) * size_t(mWidth)] = color;
}
