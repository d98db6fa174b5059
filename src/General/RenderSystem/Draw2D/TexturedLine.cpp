// TexturedLine: the segment's length, normal and angle, its corners and cap
// points, and the three quads it draws.
#include "General/RenderSystem/Draw2D/TexturedLine.h"

#include <GLES/gl.h>

#include <cmath>

#include "General/Math/Constants.h"
#include "General/Math/GLFixed.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/GL/GLTexture.h"
#include "General/RenderSystem/GL/GLTextureManager.h"

const char* TexturedLine::texturePath = "Data/UI";

namespace {

// Rounds half away from zero before the cast truncates.
int32_t roundAwayInTexturedLine(float v) { return static_cast<int32_t>(v > 0 ? v + 0.5f : v - 0.5f); }

// Integer square root, bit by bit.
uint64_t isqrt(uint64_t v) {
    // The test bit starts at the highest power of four not above v, then the root gains one bit
    // per pass, which gives floor(sqrt(v)). For v = 10 the bit is 4, v becomes 6 and the root 4;
    // then v becomes 1 and the root 3.
    uint64_t root = 0, bit = uint64_t{1} << 62;
    while (bit > v) bit >>= 2;
    while (bit != 0) {
        if (v >= root + bit) {
            v -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return root;
}

int32_t divShift(int32_t a, int32_t b) {
    // a / b in 20.12 with a 64-bit product; b must not be 0. divShift(8192, 4096) is 8192, since
    // 2.0 / 1.0 = 2.0.
    return static_cast<int32_t>((static_cast<int64_t>(a) * 4096) / b);
}

Math3D::vec2 sub(Math3D::vec2 a, Math3D::vec2 b) { return {a.x - b.x, a.y - b.y}; }
Math3D::vec2 add(Math3D::vec2 a, Math3D::vec2 b) { return {a.x + b.x, a.y + b.y}; }

}  // namespace

// All points stay at zero and there is no texture, so Render draws nothing until a texture is set.
TexturedLine::TexturedLine() : mWidth(40), mLength(80) {}

uint32_t TexturedLine::lengthRoot(Math3D::vec2 start, Math3D::vec2 end) {
    const Fixed dx = end.x - start.x, dy = end.y - start.y;
    const uint32_t s = static_cast<uint32_t>((dx * dx + dy * dy).raw());
    // Shifting by 20 in all turns the 20.12 squared length into 32 fraction bits, so the root has
    // 16. dx 3 and dy 4 give s = 25 * 4096 and a root of 5 * 65536.
    return static_cast<uint32_t>(isqrt(static_cast<uint64_t>(s << 4) << 16));
}

TexturedLine::TexturedLine(Math3D::vec2 start, Math3D::vec2 end, Fixed width, GLTexture* texture)
    : mStart(start), mEnd(end), mWidth(width), mTexture(texture) {
    // The line holds the texture it was given: one reference more (none for
    // a texture without a GL texture). The line never gives it back.
    if (texture != nullptr) texture->AddReference();
    // Length truncates to whole pixels, so mLength holds an integer.
    mLength = Fixed(Length());
    if (mLength == Fixed() || width == Fixed() || lengthRoot(start, end) >> 4 == 0) return;
    const Math3D::vec2 normal = LineNormal();
    // The offset is half the width along the unit normal, so sides AB and CD each span the full
    // width.
    const Fixed half = Fixed::fromRaw(width.raw() / 2);
    mOffset = {normal.x * half, normal.y * half};
    mCorners[0] = sub(start, mOffset);
    mCorners[1] = add(start, mOffset);
    mCorners[2] = add(end, mOffset);
    mCorners[3] = sub(end, mOffset);
    // ratio is 2 * length / width in 20.12, and dividing a side by it gives a step of half a
    // width. Length 80 and width 40 give a ratio of 4.0, so each 80-pixel side steps 20.
    const int32_t ratio = static_cast<int32_t>((static_cast<int64_t>(2 * mLength.raw()) * 4096) / width.raw());
    // A zero ratio would divide by zero inside step, so the caps keep their defaults.
    if (ratio == 0) return;
    auto step = [ratio](Math3D::vec2 v) {
        return Math3D::vec2(Fixed::fromRaw(divShift(v.x.raw(), ratio)), Fixed::fromRaw(divShift(v.y.raw(), ratio)));
    };
    const Math3D::vec2 stepA = step(sub(mCorners[3], mCorners[0])), stepB = step(sub(mCorners[2], mCorners[1]));
    // A' and B' step in from the start corners, and C' and D' step back from the end corners, each
    // half a width along the line.
    mCaps[0] = add(mCorners[0], stepA);
    mCaps[1] = add(mCorners[1], stepB);
    mCaps[2] = sub(mCorners[2], stepB);
    mCaps[3] = sub(mCorners[3], stepA);
}

bool TexturedLine::LoadTexture(const char* name) {
    // Unlike the constructor, this takes no reference of its own; it returns false when the
    // manager returns null.
    mTexture = GLTextureManager::instance()->LoadTextureNoExpand(name, nullptr);
    return mTexture != nullptr;
}

int TexturedLine::Length() const { return static_cast<int>(lengthRoot(mStart, mEnd) >> 16); }

Math3D::vec2 TexturedLine::LineNormal() const {
    // The 16.16 root shifted right by 4 is the length in 20.12.
    const int32_t len = static_cast<int32_t>(lengthRoot(mStart, mEnd) >> 4);
    if (len == 0) return {};
    // The direction turned a quarter, divided by the length: start (0,0) and end (3,4) give (-0.8,
    // 0.6).
    return {Fixed::fromRaw(divShift((mStart.y - mEnd.y).raw(), len)),
            Fixed::fromRaw(divShift((mEnd.x - mStart.x).raw(), len))};
}

Fixed TexturedLine::LineRotationAngle() const {
    // Vertical lines, and a zero-length line, skip atan: 90 when end.y is greater than start.y,
    // else 270.
    if (mEnd.x == mStart.x) return mEnd.y > mStart.y ? Fixed(90) : Fixed(270);
    const int32_t slope = divShift((mEnd.y - mStart.y).raw(), (mEnd.x - mStart.x).raw());
    const float a = std::atan(static_cast<float>(slope) / 4096.0f);
    const int64_t a12 = roundAwayInTexturedLine(a * 4096.0f);
    // With PI in 20.12, k is 180 / π in 20.12, so (a12 * k + 2048) >> 12 is the angle in degrees
    // in 20.12, rounded.
    const int64_t k = (int64_t{180} << 24) / PI.raw();
    float deg = static_cast<float>(static_cast<int32_t>((a12 * k + 2048) >> 12)) / 4096.0f;
    // atan covers only -90 to 90, so a line pointing left gains 180. A direction of (-1, -1) gives
    // 45 + 180 = 225.
    if (mEnd.x < mStart.x) deg += 180.0f;
    return Fixed::fromRaw(roundAwayInTexturedLine(deg * 4096.0f));
}

void TexturedLine::Render() const {
    if (mTexture == nullptr || mLength == Fixed() || mWidth == Fixed()) return;
    glDisable(GL_TEXTURE_2D);
    // The modelview is reset to identity for the quads and restored after the frame is drawn.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    AnimatedModel2DRender& renderer = *AnimatedModel2DRender::instance();
    renderer.begin();
    // All three quads share the one texture, so they land in a single batch.
    renderer.swapTexture(mTexture->glName(), 1, Fixed());
    const GLfixed one = 1 << 16, half = 1 << 15;
    auto quad = [&renderer](const Math3D::vec2 (&p)[4], const GLfixed (&uv)[8]) {
        GLfixed xy[8];
        for (int i = 0; i < 4; ++i) {
            xy[2 * i] = toGLFixed(p[i].x);
            xy[2 * i + 1] = toGLFixed(p[i].y);
        }
        renderer.writeQuad(xy, uv);
    };
    const Math3D::vec2(&c)[4] = mCorners;
    const Math3D::vec2(&k)[4] = mCaps;
    // The body covers A, B, C, D with the whole texture. The start cap A, B, B', A' takes u from 0
    // to a half, and the end cap D', C', C, D takes u from a half to 1.
    quad({c[0], c[1], c[2], c[3]}, {0, 0, 0, one, one, one, one, 0});
    quad({c[0], c[1], k[1], k[0]}, {0, 0, 0, one, half, one, half, 0});
    quad({k[3], k[2], c[2], c[3]}, {half, 0, half, one, one, one, one, 0});
    renderer.end(0);
    glPopMatrix();
}
