// TexturedLine: a thick textured 2D line segment: one quad over the whole
// segment and two end caps, half a width long each, showing the left and
// the right half of the texture; drawn through the 2D batch renderer.
#pragma once
#include <cstdint>

#include "General/Math/Fixed.h"
#include "General/Math/Math3DVector.h"

class GLTexture;

class TexturedLine {
public:
    static const char* texturePath;

    TexturedLine();
    // A line of zero length or zero width keeps every point at 0 and draws
    // nothing. A texture with a GL texture gains a reference that the line
    // keeps: it outlives its loader's release.
    TexturedLine(Math3D::vec2 start, Math3D::vec2 end, Fixed width, GLTexture* texture);

    bool LoadTexture(const char* name);
    int Length() const;
    Math3D::vec2 LineNormal() const;
    Fixed LineRotationAngle() const;
    void Render() const;

    // The length of end - start in 16.16, from the squared length in 20.12.
    static uint32_t lengthRoot(Math3D::vec2 start, Math3D::vec2 end);

    Math3D::vec2 mStart, mEnd;
    Fixed mWidth;
    Fixed mLength;
    Fixed mUnused[3];
    GLTexture* mTexture = nullptr;
    Math3D::vec2 mOffset;
    // Corners A, B, C, D and cap points A', B', C', D'.
    Math3D::vec2 mCorners[4];
    Math3D::vec2 mCaps[4];
};
