// BillboardRenderer: static drawing of single textured sprites for track
// objects. The race scene builds the static unit quad at load, hands over
// the race camera's view matrix every frame and deletes the quad at the end;
// batch draws use client-memory arrays and the texture set in mTexture.
// Several entry points of the track objects draw nothing.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "General/Math/FxMtx.h"
#include "General/Math/FxTypes.h"
#include "General/Math/FxVec.h"
#include "RacingEngine/Common/Vector2Fx.h"

struct NTTexture;

class BillboardRenderer {
public:
    // The static unit quad: four vertices x, y, z, u, v in 16.16, a strip
    // of indices 0..3; both GL buffers stay bound.
    static void Initialize();
    // Deletes both buffers (nothing when there are none).
    static void Destroy();
    // Keeps the view matrix and derives the upright rotation: rows the
    // camera's right axis, the up axis C = B x A and the horizontal viewing
    // axis B, so a sprite follows the camera's heading and not its pitch.
    static void setCameraMatrix(const MtxFx43& m);

    static void batchRenderBegin();
    // One size x size quad (size 20.12) at position + 0.5 size along z in
    // the world x-y plane, turned by angle (65536 a turn) about the race
    // camera's viewing axis, textured with mTexture (texture 0 when null).
    // With rotate, a horizontal square 0.5 size above the position, under
    // the camera matrix (3 x 3 transposed), tilted 27.459 degrees about x
    // and turned by angle about y.
    static void batchRender(long size, const VecFx32& position, Boolean rotate, long angle);
    // As batchRender, texture coordinates from uvStart to uvEnd (20.12).
    static void batchRenderWithUV(long size, const VecFx32& position, const Vector2Fx& uvStart, const Vector2Fx& uvEnd,
                                  Boolean rotate, long angle);
    static void batchRenderEnd();
    // The float unit quad at position under the camera matrix (3 x 3
    // transposed), turned about x, y and z by the three angles (65536 a
    // turn, in that order), scaled by scale in x and y, with mTexture;
    // blending is left as it is. The data, its size and the int are not
    // read.
    static void batchRenderDisplayList(const VecFx32& position, unsigned char* data, unsigned int size, long angleX,
                                       long angleY, long angleZ, int, long scale);
    // The unit quad scaled by width and height, turned by the upright
    // rotation, at position, with the GL texture (none when 0).
    static void ImproveRender(const VecFx32& position, long width, long height, unsigned int texture);

    // Entry points of track objects that draw nothing.
    static void render(long, long, const VecFx32&, long, long, long) {}
    static void renderRotate(long, long, const VecFx32&, long) {}
    static void render2(long, long, const VecFx32&, Boolean) {}
    static void render2DisplayList(const VecFx32&, long, long, unsigned char*, unsigned int, Boolean) {}
    static void batchRenderTriangle(long, long, const VecFx32&, long, long, long, long, long) {}
    static void batchRenderQuad(long, const VecFx32&, long, long, long, long, long) {}

    static MtxFx43 mCameraMtx;
    static MtxFx43 mTrasposeCameraMtx;
    // Not owned; set by the caller before each batch draw.
    static NTTexture* mTexture;
    // Alpha level 0..31 that callers set; no draw reads it.
    static int32_t mAlpha;
    static uint32_t mOglVb, mOglIb;
    static int32_t mVertexSize, mVb_Pos_Offset, mVb_Tex_Offset;
};
