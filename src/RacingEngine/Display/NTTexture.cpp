// NTTexture: loading frames from the engine data archive, advancing the
// animations and releasing the frames.
#include "RacingEngine/Display/NTTexture.h"

#include "General/Debug/Assert.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/System/ArcFileManager.h"

namespace {

// The whole file of an id through the delegate, named by the archive; null
// when it cannot be read or decoded, the file then named on the output, so
// that the caller's stop comes after the name of what stopped it.
GLTexture* loadFrame(GLTextureManager* delegate, int fileId, const uint8_t* bytes, int32_t size) {
    if (ArcFileManager::read(fileId, const_cast<uint8_t*>(bytes)) != size) {
        ArcFileManager::reportUnusable(fileId, "cannot be read");
        return nullptr;
    }
    const char* name = ArcFileManager::filename(fileId);
    if (name == nullptr) {
        ArcFileManager::reportUnusable(fileId, "has no name");
        return nullptr;
    }
    GLTexture* texture = delegate->LoadTextureFromMemory(bytes, static_cast<size_t>(size), name);
    if (texture == nullptr) ArcFileManager::reportUnusable(fileId, "is not a picture that can be decoded");
    return texture;
}

// The file's size; an empty one is named before the caller stops on it.
int32_t frameSize(int fileId) {
    const int32_t size = ArcFileManager::size(fileId);
    if (size <= 0) ArcFileManager::reportUnusable(fileId, "is empty");
    return size;
}

}  // namespace

NTTexture::NTTexture(TextureManager* owner) : mOwner(owner) {
    QZK_ASSERT_MSG(owner != nullptr, "owner");
    mDelegateTextureManager = owner->getDelegate();
    QZK_ASSERT_MSG(mDelegateTextureManager != nullptr, "mDelegateTextureManager");
}

NTTexture::~NTTexture() {
    // An animated record leaves the animator with its last reference, so the
    // animator never advances a destroyed record.
    if (mOwner != nullptr && mOwner->getAnimator() != nullptr) mOwner->getAnimator()->RemoveAnimeTexture(this);
    unloadTexture();
    delete[] mPaletteAddresses;
    if (!mFrames.empty()) {
        QZK_ASSERT_MSG(mDelegateTextureManager != nullptr, "mDelegateTextureManager");
        for (GLTexture* t : mFrames) mDelegateTextureManager->ReleaseTexture(t);
    }
    mFrames.clear();
    mCurrentTexture = nullptr;
}

void NTTexture::loadTexture(int fileId) {
    mFileId = fileId;
    const int32_t fileSize = frameSize(fileId);
    QZK_ASSERT_MSG(fileSize > 0, "fileSize != 0");
    QZK_ASSERT_MSG(mFileData == nullptr, "mFileData == __null && \"mFileData should be NULL when load.\\n\"");
    mFileData = new uint8_t[static_cast<size_t>(fileSize)];
    mCurrentTexture = loadFrame(mDelegateTextureManager, fileId, mFileData, fileSize);
    QZK_ASSERT_MSG(mCurrentTexture != nullptr, "mCurrentTexture");
    // The size the heads-up display reads its texture coordinates against.
    mWidth = static_cast<int16_t>(mCurrentTexture->width());
    mHeight = static_cast<int16_t>(mCurrentTexture->height());
    mFrames.push_back(mCurrentTexture);
    mFrameIndex = 0;
    mFrameTimer = 0;
}

void NTTexture::attachTexture(int fileId) {
    const int32_t fileSize = frameSize(fileId);
    QZK_ASSERT_MSG(fileSize > 0, "FileSize != 0");
    std::vector<uint8_t> buffer(static_cast<size_t>(fileSize));
    GLTexture* frame = loadFrame(mDelegateTextureManager, fileId, buffer.data(), fileSize);
    QZK_ASSERT_MSG(frame != nullptr, "NewTex");
    mFrames.push_back(frame);
}

void NTTexture::update(fx32 dt) {
    if (mAnimationType == AT_FlipBook) {
        mFrameTimer += dt;
        if (mFrameTimer < mFrameTime || mFrames.empty()) return;
        // The time past the frame time is dropped: the next period starts now.
        mFrameTimer = 0;
        mFrameIndex = (mFrameIndex + 1) % static_cast<uint32_t>(mFrames.size());
        mCurrentTexture = mFrames[mFrameIndex];
    } else if (mAnimationType == AT_UVScroll) {
        // The offsets are not wrapped into one texture; their sum wraps at 32 bits.
        uOffset = Fixed::fromRaw(fx32(uint32_t(uOffset.raw()) + uint32_t(gMulFx32(mUScrollSpeed, dt))));
        vOffset = Fixed::fromRaw(fx32(uint32_t(vOffset.raw()) + uint32_t(gMulFx32(mVScrollSpeed, dt))));
    }
}

const uint8_t* NTTexture::getNtxImageBlock() const {
    QZK_ASSERT_MSG(false, "bool(header->validateOk())");
    return nullptr;
}

bool NTTexture::getPaletteInfo(NTPaletteInfo&) const {
    QZK_ASSERT_MSG(false, "bool(header->validateOk())");
    return false;
}

int NTTexture::getPixelMask(int bitsPerTexel) {
    switch (bitsPerTexel) {
        case 2: return 3;
        case 4: return 15;
        case 8: return 255;
        default: return 0;
    }
}

void NTTexture::unloadTexture() {
    delete[] mFileData;
    mFileData = nullptr;
}
