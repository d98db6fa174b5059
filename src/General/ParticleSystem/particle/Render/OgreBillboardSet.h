// A pool of billboards that one billboard particle renderer fills from its
// live particles each frame, draws as camera-facing textured quads in one
// batched GL draw and empties again. Geometry is computed on the CPU in
// fixed point (OgreBillboardQuad.h); one GL buffer object holds at most 40
// billboards, and billboards beyond that are not drawn that frame.
#pragma once
#include <OGRE/OgreAxisAlignedBox.h>
#include <OGRE/OgreCommon.h>

#include <list>
#include <vector>

#include "General/ParticleSystem/particle/Base/OgrePrerequisites.h"
#include "General/ParticleSystem/particle/Render/OgreBillboard.h"
#include "General/ParticleSystem/particle/Render/OgreBillboardQuad.h"
#include "RacingEngine/Common/Matrix33Fx.h"

class Camera;
struct NTTexture;

namespace Ogre {

class BillboardSet {
public:
    // Billboards drawn per frame at most; the buffer is never enlarged.
    static constexpr unsigned int kMaxDrawn = 40;
    static constexpr unsigned int kBufferBytes = kMaxDrawn * sizeof(BillboardQuad);

    using BillboardList = std::list<Billboard*>;

    // A pool of one, owned billboards.
    BillboardSet();
    // The name is not kept; with external data the set makes no billboards.
    BillboardSet(const String& name, unsigned int poolSize, bool externalData);
    BillboardSet(const BillboardSet&) = delete;
    BillboardSet& operator=(const BillboardSet&) = delete;
    // Deletes the pool and the buffer object; never the texture.
    virtual ~BillboardSet();

    // A free billboard moved to the end of the active list; the pool grows by
    // one when none is free and growth is on, else null. Width and height
    // keep what the billboard held.
    Billboard* createBillboard(const Vector3Fx& position, const Color& colour = Color::White);
    Billboard* createBillboard(long x, long y, long z, const Color& colour = Color::White);
    virtual int getNumBillboards() const { return static_cast<int>(mActiveBillboards.size()); }
    // Every active billboard back to the front of the free list, in order.
    virtual void clear();
    virtual Billboard* getBillboard(unsigned int index) const;
    virtual void removeBillboard(unsigned int index);
    virtual void removeBillboard(Billboard* billboard);

    virtual void setAutoextend(bool autoextend) { mAutoExtendPool = autoextend; }
    virtual bool getAutoextend() const { return mAutoExtendPool; }
    // Only grows (own billboards); with external data it only stores the size.
    virtual void setPoolSize(unsigned int size);
    virtual unsigned int getPoolSize() const { return static_cast<unsigned int>(mBillboardPool.size()); }

    virtual void setBillboardOrigin(BillboardOrigin origin) { mOriginType = origin; }
    virtual BillboardOrigin getBillboardOrigin() const { return mOriginType; }
    virtual void setBillboardRotationType(BillboardRotationType rotationType) { mRotationType = rotationType; }
    virtual BillboardRotationType getBillboardRotationType() const { return mRotationType; }
    // Stored only: each billboard carries its own size.
    virtual void setDefaultDimensions(fx32 width, fx32 height);
    virtual void setDefaultWidth(fx32 width) { mDefaultWidth = width; }
    virtual fx32 getDefaultWidth() const { return mDefaultWidth; }
    virtual void setDefaultHeight(fx32 height) { mDefaultHeight = height; }
    virtual fx32 getDefaultHeight() const { return mDefaultHeight; }
    virtual void _notifyCurrentCamera(::Camera*) {}
    virtual const AxisAlignedBox& getBoundingBox() const { return mAABB; }
    virtual fx32 getBoundingRadius() const { return mBoundingRadius; }
    // Draws the active billboards (at most 40); nothing at all, not one GL
    // call, when none is active, when the set has no texture or no camera is
    // current.
    virtual void render();
    virtual void getWorldTransforms(Matrix4*) const {}
    virtual bool getCullIndividually() const { return mCullIndividual; }
    virtual void setCullIndividually(bool cullIndividual) { mCullIndividual = cullIndividual; }
    virtual void setCommonDirection(const Vector3Fx& vec) { mFacing.commonDirection = vec; }
    virtual const Vector3Fx& getCommonDirection() const { return mFacing.commonDirection; }
    virtual void setCommonUpVector(const Vector3Fx& vec) { mFacing.commonUpVector = vec; }
    virtual const Vector3Fx& getCommonUpVector() const { return mFacing.commonUpVector; }
    virtual void setUseAccurateFacing(bool acc) { mAccurateFacing = acc; }
    virtual bool getUseAccurateFacing() const { return mAccurateFacing; }
    // The box of the active positions widened by the larger default size.
    virtual void _updateBounds();
    virtual void setBillboardsInWorldSpace(bool ws) { mWorldSpace = ws; }
    virtual bool getBillboardsInWorldSpace() const { return mWorldSpace; }
    // A null rectangle list or a count of 0 gives the one whole cell.
    virtual void setTextureCoords(const TRect<long>* coords, unsigned short numCoords);
    // stacks x slices cells (0 counts as 1), stack by stack.
    virtual void setTextureStacksAndSlices(unsigned char stacks, unsigned char slices);
    virtual const TRect<long>* getTextureCoords(unsigned short* oNumCoords) const;

    void setBillboardType(BillboardType bbt) { mFacing.type = bbt; }
    BillboardType getBillboardType() const { return mFacing.type; }
    // The texture the material's base name selects (OgreParticleTextures.h);
    // a name that selects none leaves the set without a texture.
    void setTexture(const String& materialName);
    ::NTTexture* getTexture() const { return mTexture; }
    void setBounds(const AxisAlignedBox& box, fx32 radius);
    void setAutoUpdate(bool autoUpdate) { mAutoUpdate = autoUpdate; }
    // The quad's extent around its position for the current origin, 4.12.
    void getParametricOffsets(short& left, short& right, short& top, short& bottom) const;
    fx32 getSquaredViewDepth(const ::Camera*) const { return 0; }
    void beginBillboards() {}
    void endBillboards() {}
    void renderBBTPoint() {}
    void renderBBTSelf() {}

    // The particle system's placement for the next render(), written by the
    // renderer.
    Vector3Fx mWorldPosition;
    Matrix33Fx mWorldRotation;
    Vector3Fx mLocalOffset;

protected:
    // Grows the pool to size with new billboards; only called to grow.
    virtual void increasePool(unsigned int size);
    void _createBuffers() {}
    void _destroyBuffers() { mBuffersCreated = false; }

    AxisAlignedBox mAABB;
    fx32 mBoundingRadius = 0;
    BillboardOrigin mOriginType = BBO_CENTER;
    BillboardRotationType mRotationType = BBR_TEXCOORD;
    fx32 mDefaultWidth = 4096;
    fx32 mDefaultHeight = 4096;
    bool mAutoExtendPool = true;
    bool mAccurateFacing = false;
    bool mWorldSpace = false;
    BillboardList mActiveBillboards;
    BillboardList mFreeBillboards;
    std::vector<Billboard*> mBillboardPool;
    bool mCullIndividual = false;
    std::vector<TRect<long>> mTextureCoords;
    ::NTTexture* mTexture = nullptr;  // the race scene's, never released here
    BillboardFacing mFacing;
    bool mBuffersCreated = false;
    unsigned int mPoolSize = 0;
    bool mExternalData = false;
    bool mAutoUpdate = true;
    unsigned int mVertexBuffer = 0;
    unsigned char mStaging[kBufferBytes] = {};

private:
    void createVertexBuffer();
    // Uploads up to 40 quads; the number uploaded.
    unsigned int uploadQuads(const BillboardPlacement& place);
    // Brings the GL port's record of bindings and client arrays up to date.
    void recordDrawState() const;
};

}  // namespace Ogre
