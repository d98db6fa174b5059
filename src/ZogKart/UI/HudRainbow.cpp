// The rainbow reward: its three timed states, the fan, picture and star
// vertices, and their draw.
#include "ZogKart/UI/HudRainbow.h"

#include "ZogKart/UI/HudLayout.h"

#include <GLES/gl.h>

#include <cstring>

#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "General/Math/GLFixed.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/Display/TextureManager.h"
#include "ZogKart/UI/HudTexCoord.h"

namespace {

// The sweep ends at a quarter turn; at 180 degrees a second that takes 0.5 s.
constexpr fx32 kQuarterTurn = 90 * 4096;  // fx32 degrees
constexpr fx32 kFullTime = 818;           // 0.2 s
constexpr fx32 kStarsTime = 2457;         // 0.6 s
constexpr fx32 kStarFrameTime = 409;      // 0.1 s

// fx32 degrees to an angle index (65536 a turn).
int angleIndex(fx32 degrees) { return static_cast<int>(static_cast<int64_t>(degrees) * 65536 / (360 * 4096)); }

}  // namespace

HudRainbow::HudRainbow() = default;

// unInit returns at once when there is no buffer, so an earlier unInit call does not lead to the
// buffer being deleted twice.
HudRainbow::~HudRainbow() { unInit(); }

void HudRainbow::init(TextureManager* tm, const SResource* resourceNode) {
    const SResource* picture = resourceNode != nullptr ? resourceNode->getResource(MemberName("rainbow")) : nullptr;
    const SResource* stars =
        resourceNode != nullptr ? resourceNode->getResource(MemberName("starsinwordbuilder")) : nullptr;
    // The rainbow's sheet is entry 2 of "textures". Without a node the file is -1 and no texture
    // is made, so render draws nothing.
    const int fileId =
        resourceNode != nullptr ? static_cast<int32_t>(resourceNode->getFileId(MemberName("textures"), 2)) : -1;
    NTTexture* texture = tm != nullptr && fileId >= 0 ? tm->createTexture(fileId, nullptr, 0) : nullptr;
    if (texture == nullptr || texture->mWidth < 1 || texture->mHeight < 1)
        TRACE("Rainbow: the rainbow texture (file %d) did not load.\n", fileId);
    auto value = [](const SResource* node, const char* name) { return HudLayoutPixel(node, name); };
    setPicture(texture, value(picture, "x"), value(picture, "y"), value(picture, "width"), value(picture, "height"),
               value(stars, "x"), value(stars, "y"));
}

// Sheet coordinates are normalised so that 4096 is a full texture side; with no loaded texture the
// sizes passed are 0. mRw and mRh also step between the star frames, so each star frame is the
// size of the picture.
void HudRainbow::setPicture(NTTexture* texture, int x, int y, int width, int height, int starX, int starY) {
    mTexture = texture;
    const int tw = textureLoaded() ? texture->mWidth : 0;
    const int th = textureLoaded() ? texture->mHeight : 0;
    mRu = hudTexCoord(x, tw);
    mRv = hudTexCoord(y, th);
    mRw = hudTexCoord(width, tw);
    mRh = hudTexCoord(height, th);
    mSu = hudTexCoord(starX, tw);
    mSv = hudTexCoord(starY, th);
    mWidth = width * 4096;
    mHeight = height * 4096;
    mStarFrame = 0;
    std::memset(mVertices, 0, sizeof mVertices);
    // The buffer is made once and reused by later calls. It is sized for all kMaxVertices
    // vertices, 400 bytes, which render overwrites whole. Unbinding it and clearing the cache
    // keeps GLPort's state in step with OpenGL.
    if (mVertexBuffer == 0) {
        GLuint name = 0;
        glGenBuffers(1, &name);
        glBindBuffer(GL_ARRAY_BUFFER, name);
        glBufferData(GL_ARRAY_BUFFER, sizeof mVertices, mVertices, GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        GLPort::GGLState.vertexBuffer = 0;
        mVertexBuffer = name;
    }
}

// The cached binding is cleared only when it names this buffer.
void HudRainbow::unInit() {
    if (mVertexBuffer == 0) return;
    GLuint name = mVertexBuffer;
    glDeleteBuffers(1, &name);
    if (GLPort::GGLState.vertexBuffer == mVertexBuffer) GLPort::GGLState.vertexBuffer = 0;
    mVertexBuffer = 0;
}

bool HudRainbow::textureLoaded() const { return mTexture != nullptr && mTexture->mWidth > 0 && mTexture->mHeight > 0; }

// Column 2, the z value, is skipped; i must be below kMaxVertices.
void HudRainbow::getVertex(int i, fx32& x, fx32& y, fx32& u, fx32& v) const {
    x = mVertices[i][0];
    y = mVertices[i][1];
    u = mVertices[i][3];
    v = mVertices[i][4];
}

void HudRainbow::update(fx32 dt, fx32 sx, fx32 sy) {
    // Timing goes first, so a state change made this frame already picks the geometry below.
    advance(dt);
    // The rectangle is centred on sx and stands on sy, reaching mHeight upwards because screen y
    // grows downwards.
    const fx32 l = sx - mWidth / 2;
    const fx32 r = sx + mWidth / 2;
    const fx32 t = sy - mHeight;
    const fx32 b = sy;
    // Star frames sit in a 2 by 2 grid starting at (mSu, mSv): frame 1 is one picture width right,
    // frame 2 one height down, frame 3 both.
    const fx32 fu = mSu + (mStarFrame % 2) * mRw;
    const fx32 fv = mSv + (mStarFrame / 2) * mRh;
    switch (mState) {
        case kFull:
            buildQuad(0, l, t, r, b, mRu, mRv);
            // The stars' quad follows the picture's quad in the buffer, so it is drawn over it.
            buildQuad(6, l, t, r, b, fu, fv);
            mVertexCount = 12;
            break;
        case kStars:
            buildQuad(0, l, t, r, b, fu, fv);
            mVertexCount = 6;
            break;
        case kSweep: buildFan(sx, sy); break;
        default: break;
    }
}

// 180 degrees a second for the sweep; the full picture and the stars end when
// their timer exceeds its bound.
void HudRainbow::advance(fx32 dt) {
    switch (mState) {
        case kOff: return;
        case kSweep: {
            // step is dt in units of 1/32768 s, and the assertion keeps dt under 2 s. Multiplying
            // by 23592960 (180 times 4096 times 32) and shifting out 2^20 with rounding gives 180
            // fx32 degrees per second: a dt of 68 gives a step of 544 and 12240, about 3 degrees.
            const int64_t step = static_cast<int64_t>(static_cast<double>(dt) / 4096.0 * 32768.0);
            QZK_ASSERT(step >= 0 && step <= 65535);
            mAngle += static_cast<fx32>((step * 23592960 + 524288) >> 20);
            // Reaching the quarter turn resets the angle, so the next show opens from nothing, and
            // starts the full picture's timers from 0.
            if (mAngle >= kQuarterTurn) {
                mAngle = 0;
                mState = kFull;
                mPhaseTimer = 0;
                mStarTimer = 0;
            }
            return;
        }
        case kFull:
            mPhaseTimer += dt;
            if (mPhaseTimer > kFullTime) {
                mState = kStars;
                mPhaseTimer = 0;
            }
            starStep(dt);
            return;
        case kStars:
            mPhaseTimer += dt;
            if (mPhaseTimer > kStarsTime) {
                mState = kOff;
                mPhaseTimer = 0;
            }
            starStep(dt);
            return;
        default: QZK_ASSERT(false);
    }
}

void HudRainbow::starStep(fx32 dt) {
    mStarTimer += dt;
    // The frame advances once the timer passes 0.1 s, and the time over that is dropped; frames
    // cycle from 0 to 3.
    if (mStarTimer <= kStarFrameTime) return;
    mStarTimer = 0;
    mStarFrame = (mStarFrame + 1) % 4;
}

// A fan from the middle of the bottom edge: up to the top edge while the
// wedge is narrower than the picture (3 vertices), past the top corners
// down the sides after (5 vertices).
void HudRainbow::buildFan(fx32 sx, fx32 sy) {
    const fx32 halfW = mWidth / 2;
    const fx32 l = sx - halfW;
    const fx32 r = sx + halfW;
    const fx32 t = sy - mHeight;
    const fx32 b = sy;
    // advance has already turned any angle of a quarter turn or more into a state change, so the
    // angles seen here stay below 90 degrees.
    const int index = angleIndex(mAngle);
    const fx32 tangent = gDivFx32(gSinIdx(index), gCosIdx(index));
    const fx32 ratio = gDivFx32(halfW, mHeight);
    const fx32 midU = mRu + mRw / 2;
    put(0, sx, b, midU, mRv + mRh);
    // The ray at mAngle from upright meets the top edge while its tangent is at most half the
    // width over the height. For a 64 by 32 picture that ratio is 1, so at 45 degrees d is 32 px
    // and the ray reaches the corners. At 60 degrees it meets the sides about 18.5 px above the
    // bottom.
    if (tangent <= ratio) {
        const fx32 d = gMulFx32(tangent, mHeight);
        const fx32 du = gMulFx32(gDivFx32(d, mWidth), mRw);
        put(1, sx - d, t, midU - du, mRv);
        put(2, sx + d, t, midU + du, mRv);
        mVertexCount = 3;
        return;
    }
    const fx32 k = gMulFx32(halfW, gDivFx32(4096, tangent));
    // The side vertex lies mHeight - k below the top, so its v is that share of the picture's
    // texture height.
    const fx32 sideV = mRv + gMulFx32(gDivFx32(mHeight - k, mHeight), mRh);
    put(1, l, b - k, mRu, sideV);
    put(2, l, t, mRu, mRv);
    put(3, r, t, mRu + mRw, mRv);
    put(4, r, b - k, mRu + mRw, sideV);
    mVertexCount = 5;
}

// Two triangles (L,T) (L,B) (R,B), (L,T) (R,B) (R,T) over one picture-sized
// texture rectangle from (u, v).
void HudRainbow::buildQuad(int first, fx32 l, fx32 t, fx32 r, fx32 b, fx32 u, fx32 v) {
    put(first + 0, l, t, u, v);
    put(first + 1, l, b, u, v + mRh);
    put(first + 2, r, b, u + mRw, v + mRh);
    put(first + 3, l, t, u, v);
    put(first + 4, r, b, u + mRw, v + mRh);
    put(first + 5, r, t, u + mRw, v);
}

void HudRainbow::put(int i, fx32 x, fx32 y, fx32 u, fx32 v) {
    mVertices[i][0] = x;
    mVertices[i][1] = y;
    mVertices[i][2] = 0;
    mVertices[i][3] = u;
    mVertices[i][4] = v;
}

// The filters are saved, set to nearest and restored on the rainbow's own
// texture, so that no other texture is left changed.
void HudRainbow::render() {
    if (mState == kOff || mVertexBuffer == 0 || !textureLoaded() || mTexture->glName() == 0) return;
    // The sweep's vertices form a fan; the full picture and the stars are separate triangles.
    const GLenum primitive = mState == kSweep ? GL_TRIANGLE_FAN : GL_TRIANGLES;
    glDisableClientState(GL_COLOR_ARRAY);
    // Each OpenGL state change is mirrored in GLPort::GGLState so its cache matches the real
    // state.
    GLPort::GGLState.colorArray = 0;
    glDisableClientState(GL_NORMAL_ARRAY);
    GLPort::GGLState.normalArray = 0;
    glDisableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    GLPort::GGLState.vertexArray = 1;
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    GLPort::GGLState.texCoordArray = 1;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    GLPort::GGLState.indexBuffer = 0;
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    GLPort::GGLState.vertexBuffer = mVertexBuffer;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, mTexture->glName());
    GLPort::GGLState.texture = mTexture->glName();
    GLint minFilter = GL_NEAREST, magFilter = GL_NEAREST;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    int32_t image[kMaxVertices][5];
    for (int i = 0; i < kMaxVertices; ++i)
        for (int c = 0; c < 5; ++c) image[i][c] = toGLFixed(mVertices[i][c]);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof image, image);
    // The stride of 20 bytes is five 4-byte values; texture coordinates start at byte 12, after x,
    // y and z.
    glVertexPointer(3, GL_FIXED, kVertexBytes, reinterpret_cast<const void*>(0));
    glTexCoordPointer(2, GL_FIXED, kVertexBytes, reinterpret_cast<const void*>(12));
    glDrawArrays(primitive, 0, mVertexCount);
    // GL_TEXTURE_2D stays enabled and the rainbow's texture stays bound; the cache records that
    // binding.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    GLPort::GGLState.vertexBuffer = 0;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
}
