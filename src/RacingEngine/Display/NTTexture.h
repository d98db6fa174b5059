// NTTexture: one texture record of the race texture manager. It holds the
// archive file it was loaded from, every frame attached (render-system
// textures), the frame drawn now, and the two animations of the race: a
// flip-book that cycles whole frames and a UV scroll whose offsets the draw
// calls apply on the texture matrix.
#pragma once
#include <cstdint>
#include <vector>

#include "General/Math/Fixed.h"
#include "General/Math/FxTypes.h"
#include "General/RenderSystem/DisplayList/MaterialTexture.h"
#include "General/RenderSystem/GL/GLTexture.h"

class TextureManager;
class GLTextureManager;
struct NTPaletteInfo;
class RenderTarget;

struct NTTexture : MaterialTexture {
    enum AnimationType : int32_t { AT_None = 0, AT_FlipBook = 1, AT_UVScroll = 2 };

    // A record without an owner: it loads nothing and leaves no animator.
    NTTexture() = default;
    // An empty record of the manager, drawing through its delegate.
    explicit NTTexture(TextureManager* owner);
    ~NTTexture() override;
    NTTexture(const NTTexture&) = delete;
    NTTexture& operator=(const NTTexture&) = delete;

    // Frame 0 from the archive file; the file's bytes stay with the record.
    void loadTexture(int fileId);
    // One more frame from the archive file; the current frame stays.
    void attachTexture(int fileId);
    // Advances the flip-book or the UV scroll by dt seconds (20.12).
    void update(fx32 dt);

    unsigned int glName() const override { return mCurrentTexture != nullptr ? mCurrentTexture->glName() : 0; }
    int32_t getFileId() const { return mFileId; }
    int32_t getTextureFormat() const { return mTextureFormat; }
    int32_t getImageSize() const { return mImageSize; }
    int32_t getNumPalette() const { return mNumPalette; }
    int getNumFrames() const { return static_cast<int>(mFrames.size()); }

    // The indexed-colour video-memory interface; the game's textures are plain
    // render-system textures, so these do nothing.
    bool uploadToVram() { return false; }
    bool uploadToVram(int, int) { return false; }
    bool uploadToVramEx(int, int*, int) { return false; }
    void makeDisplayList() {}
    void uploadPalettesToVram() {}
    void uploadSpecificPaletteToVram() {}
    void updatePixelBits() {}
    void blendTexture() {}
    void blendPalette() {}
    static int getPixelMask(int bitsPerTexel);
    // The image block and palette of an indexed-colour texture. No texture
    // of this game carries the indexed-colour header these read, so both stop
    // on the header's check.
    const uint8_t* getNtxImageBlock() const;
    bool getPaletteInfo(NTPaletteInfo& info) const;
    void resetFileIdForRoadFozz() { mFileId = 0; }
    void unloadTexture();
    // Copies an indexed-colour image into the target; the textures of this
    // game carry none, so nothing is copied.
    void copyTo(RenderTarget&, int, int) const {}

    int16_t mWidth = 0;
    int16_t mHeight = 0;
    int32_t mTextureFormat = 0;
    int32_t mBitsPerTexel = 0;
    int32_t mNumPalette = 0;
    int32_t mFileId = 0;
    int32_t mImageSize = 0;
    int32_t mVramAddress = -1;
    uint32_t* mPaletteAddresses = nullptr;
    uint8_t* mFileData = nullptr;
    TextureManager* mOwner = nullptr;
    // Palette animation: set to 0 here and by nothing else in this game.
    int32_t mFrameInterval = 0;
    int32_t mLoopMode = 0;
    int32_t mScrollRange = 0;
    int32_t mScrollSpeed = 0;
    int32_t mEventNumber = 0;
    int32_t mPaletteAnimationKind = 0;
    GLTexture* mCurrentTexture = nullptr;
    std::vector<GLTexture*> mFrames;
    GLTextureManager* mDelegateTextureManager = nullptr;
    int32_t mAnimationType = AT_None;
    fx32 mFrameTime = 0;
    fx32 mFrameTimer = 0;
    uint32_t mFrameIndex = 0;
    fx32 mUScrollSpeed = 0;
    fx32 mVScrollSpeed = 0;
};
