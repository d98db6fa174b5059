// TextureManager: the race scene's texture registry. Each archive file is
// loaded once and its record shared (by reference count) with every later
// user of the same stored data; records are destroyed on their last release
// or all at once by releaseAll. Animated records join the scene's animator.
#pragma once
#include <cstdint>

#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/Display/Set.h"
#include "RacingEngine/Display/TextureAnimationManager.h"

class GLTextureManager;
class SResource;
class TextureAnimator;
class VramManager;

struct TextureInstance {
    int32_t mRefCount;
    NTTexture* mTexture;
};

class TextureManager {
public:
    static constexpr int kMaxTextures = 512;

    TextureManager();
    explicit TextureManager(TextureAnimator* animator);
    ~TextureManager();
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    // The record of an archive file, shared or newly loaded; entry (may be
    // null) gives the animation keys. Null for an invalid id and for a new
    // file once the table is full.
    NTTexture* createTexture(int fileId, const SResource* entry, int nameIndex);
    // The record of the entry's "name" element at nameIndex; null for -1.
    NTTexture* createTexture(const SResource* entry, int nameIndex);
    // Drops one reference; the last one destroys the record and moves the
    // last entry into the freed slot.
    void releaseTexture(int fileId);
    void releaseAll();

    void addTexture(NTTexture* texture);
    int getNumTextureInfo() const { return mCount; }
    int findIndexByFileId(int fileId) const;
    NTTexture* findNTTextureByFileId(int fileId) const;
    NTTexture* replaceTexture(int oldId, int newId);
    bool canReplaceOther(int fileId, int& otherId);
    void addTextureById(int fileId);
    void processNewPageTextureIds(const Set<int>&) {}
    void onVramExhausted(const Set<int>&);

    // The video-memory allocators of image data and palettes. This game
    // never creates them: without one, nothing is full or extendable and
    // every allocation answers -1.
    bool isFull() const;
    bool isExtendable() const;
    void enableExtendVram();
    void disableExtendVram();
    void setExtendVramAddress(int address);
    int allocImageData(int size);
    int allocPalette(int size);

    // Forwarded to the animation manager, which this game never creates.
    void registerAnimation(const DisplayList* list, const NTTexture* texture, int index,
                           TextureAnimation::UpdateMode mode, int startPalette, int endPalette);
    void resetAnimation(const DisplayList* list, TextureAnimation::UpdateMode mode);
    void resetAllAnimation();
    void handleEvent(TextureAnimation::Event event, unsigned int param);
    void updateAnimationTexture(fx32 dt);

    const TextureInstance& entry(int index) const { return mTextureList[index]; }
    GLTextureManager* getDelegate() const { return mDelegate; }
    TextureAnimator* getAnimator() const { return mAnimator; }

private:
    void readAnimation(NTTexture* texture, const SResource* entry, int nameIndex);

    int32_t mCount = 0;
    TextureInstance* mTextureList = nullptr;
    VramManager* mImageVram = nullptr;
    VramManager* mPaletteVram = nullptr;
    TextureAnimationManager* mAnimationManager = nullptr;
    Set<int> mNewPageTextureIds;
    Set<int> mReplaceableTextureIds;
    GLTextureManager* mDelegate = nullptr;
    TextureAnimator* mAnimator = nullptr;
};
