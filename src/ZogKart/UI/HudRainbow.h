// The rainbow reward of the heads-up display: over the player's kart a wedge
// opens upwards like a fan until the whole picture shows (0.5 s), the
// picture stays with twinkling stars (0.2 s), then the stars alone (0.6 s).
// It draws from its own small vertex buffer, not through the batch.
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"

class SResource;
class TextureManager;
struct NTTexture;

class HudRainbow {
public:
    enum State { kOff = 0, kSweep = 1, kFull = 2, kStars = 3 };
    static constexpr int kMaxVertices = 20;
    static constexpr int kVertexBytes = 20;

    HudRainbow();
    ~HudRainbow();
    HudRainbow(const HudRainbow&) = delete;
    HudRainbow& operator=(const HudRainbow&) = delete;

    // From "textures"[2], "rainbow" and "starsinwordbuilder" of the layout's
    // resource node; a sheet that did not load is traced and never drawn.
    void init(TextureManager* tm, const SResource* resourceNode);
    // The same from values already read: the picture's rectangle and the star
    // sheet's origin in texture pixels. Makes the vertex buffer.
    void setPicture(NTTexture* texture, int x, int y, int width, int height, int starX, int starY);
    void unInit();
    // From off or a finished sweep the fan opens from nothing; during a
    // sweep it keeps sweeping.
    void show() { mState = kSweep; }
    // Off; the angle and timers keep their values.
    void reset() { mState = kOff; }
    // Timing, then the vertices around the kart's screen point (sx, sy):
    // the middle of the picture's bottom edge.
    void update(fx32 dt, fx32 sx, fx32 sy);
    // Inside the display's pixel projection.
    void render();

    int getState() const { return mState; }
    fx32 getAngle() const { return mAngle; }
    int getStarFrame() const { return mStarFrame; }
    int getVertexCount() const { return mVertexCount; }
    // Vertex i's x, y, u, v as fx32.
    void getVertex(int i, fx32& x, fx32& y, fx32& u, fx32& v) const;
    uint32_t vertexBuffer() const { return mVertexBuffer; }

private:
    void advance(fx32 dt);
    void starStep(fx32 dt);
    void buildFan(fx32 sx, fx32 sy);
    void buildQuad(int first, fx32 l, fx32 t, fx32 r, fx32 b, fx32 u, fx32 v);
    void put(int i, fx32 x, fx32 y, fx32 u, fx32 v);
    bool textureLoaded() const;

    int mState = kOff;
    fx32 mAngle = 0;
    fx32 mPhaseTimer = 0;
    fx32 mStarTimer = 0;
    int mStarFrame = 0;
    fx32 mVertices[kMaxVertices][5] = {};
    int mVertexCount = 0;
    uint32_t mVertexBuffer = 0;
    NTTexture* mTexture = nullptr;
    fx32 mRu = 0, mRv = 0, mRw = 0, mRh = 0;
    fx32 mSu = 0, mSv = 0;
    fx32 mWidth = 0, mHeight = 0;
};
