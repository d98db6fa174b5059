// TextureManager: creation, sharing, release and the animation keys of the
// texture entries.
#include "RacingEngine/Display/TextureManager.h"

#include <cstdio>

#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/VramManager.h"
#include "RacingEngine/System/ArcFileManager.h"

namespace {

// Traced both for the invalid id and for a new file refused by a full table, each time under the
// name createTexture.
void traceInvalid(int fileId) { TRACE("[%s] Invalid texture file ID %d\n", "createTexture", fileId); }

}  // namespace

// The engine's GL texture manager becomes the delegate. Without an animator, animated records join
// none.
TextureManager::TextureManager() : mDelegate(gxGetTextureManager()) {}

TextureManager::TextureManager(TextureAnimator* animator) : mDelegate(gxGetTextureManager()), mAnimator(animator) {}

TextureManager::~TextureManager() {
    // releaseAll still calls reset and clearAll on the allocators and the animation manager, so
    // they are deleted only after it; deleting a null one does nothing.
    releaseAll();
    delete mImageVram;
    delete mPaletteVram;
    delete mAnimationManager;
}

int TextureManager::findIndexByFileId(int fileId) const {
    // A linear search of the used part of the table. Ids match through
    // ArcFileManager::isTwoFileSame, so two ids the archive treats as one file find the same
    // entry. The first match wins and -1 means none; with no table, mCount is 0 and the loop does
    // not run.
    for (int i = 0; i < mCount; ++i)
        if (bool(ArcFileManager::isTwoFileSame(mTextureList[i].mTexture->getFileId(), fileId))) return i;
    return -1;
}

NTTexture* TextureManager::findNTTextureByFileId(int fileId) const {
    const int i = findIndexByFileId(fileId);
    return i >= 0 ? mTextureList[i].mTexture : nullptr;
}

NTTexture* TextureManager::createTexture(int fileId, const SResource* entry, int nameIndex) {
    if (fileId == FileId::INVALID_ID) {
        traceInvalid(fileId);
        return nullptr;
    }
    // The zeroed 512-entry table is allocated on first use, and again after releaseAll has freed
    // it.
    if (mTextureList == nullptr) mTextureList = new TextureInstance[kMaxTextures]();
    const int found = findIndexByFileId(fileId);
    if (found >= 0) {
        // A shared record only gains a reference: entry and nameIndex are not read again, so the
        // animation keys from the first creation stay.
        ++mTextureList[found].mRefCount;
        return mTextureList[found].mTexture;
    }
    // The table has a fixed capacity: a new file beyond it is refused.
    if (mCount >= kMaxTextures) {
        traceInvalid(fileId);
        return nullptr;
    }
    NTTexture* texture = new NTTexture(this);
    texture->loadTexture(fileId);
    if (entry != nullptr) readAnimation(texture, entry, nameIndex);
    // A new record starts with one reference and goes at the end of the used part.
    mTextureList[mCount] = TextureInstance{1, texture};
    ++mCount;
    return texture;
}

void TextureManager::readAnimation(NTTexture* texture, const SResource* entry, int nameIndex) {
    // Nothing is read unless "enableanime" is present and equal to 1. Each later key is optional,
    // and an absent key leaves the record's value as it was.
    if (!entry->hasMember(MemberName("enableanime")) || entry->getInt32(MemberName("enableanime")) != 1) return;
    if (entry->hasMember(MemberName("animationtype")))
        texture->mAnimationType = entry->getInt32(MemberName("animationtype"));
    if (entry->hasMember(MemberName("animationframetime")))
        texture->mFrameTime = entry->getFx32(MemberName("animationframetime"));
    if (entry->hasMember(MemberName("uscrollspeed")))
        texture->mUScrollSpeed = entry->getFx32(MemberName("uscrollspeed"));
    if (entry->hasMember(MemberName("vscrollspeed")))
        texture->mVScrollSpeed = entry->getFx32(MemberName("vscrollspeed"));
    if (texture->mPaletteAnimationKind == 1) {
        SArray<FileId> names = entry->getFileIdArray(MemberName("name"));
        // A palette-stepping record takes the next "name" element as its attached texture: with
        // names {A, B} and nameIndex 0, B is attached. A last element or an invalid next id
        // attaches nothing.
        if (nameIndex + 1 < names.getLength() && names[nameIndex + 1] != FileId::INVALID_ID)
            texture->attachTexture(names[nameIndex + 1]);
    }
    // The animator's set keeps one copy of each record.
    if (mAnimator != nullptr) mAnimator->AddAnimeTexture(texture);
}

NTTexture* TextureManager::createTexture(const SResource* entry, int nameIndex) {
    QZK_ASSERT_MSG(entry != nullptr, "configPtr");
    SArray<FileId> names = entry->getFileIdArray(MemberName("name"));
    // An index outside the list or an invalid id gives null quietly; only a valid id that still
    // fails to load prints and asserts.
    if (nameIndex < 0 || nameIndex >= names.getLength()) return nullptr;
    const int fileId = names[nameIndex];
    if (fileId == FileId::INVALID_ID) return nullptr;
    NTTexture* texture = createTexture(fileId, entry, nameIndex);
    if (texture == nullptr) {
        std::printf("Error occurs when loading texture from config resource!");
        QZK_ASSERT_MSG(false, "0");
    }
    return texture;
}

void TextureManager::releaseTexture(int fileId) {
    const int i = findIndexByFileId(fileId);
    if (i < 0) return;
    // Records added by addTexture hold 0 references, so their first release also destroys them.
    if (--mTextureList[i].mRefCount > 0) return;
    mTextureList[i].mRefCount = 0;
    delete mTextureList[i].mTexture;
    mTextureList[i].mTexture = nullptr;
    --mCount;
    // The last entry fills the freed slot, so indices do not stay stable across releases. With
    // three entries, releasing index 0 moves entry 2 to index 0 and leaves two.
    if (i != mCount) {
        mTextureList[i] = mTextureList[mCount];
        mTextureList[mCount] = TextureInstance{0, nullptr};
    }
}

void TextureManager::releaseAll() {
    // Every record is destroyed whatever its count, and then the table itself is freed.
    for (int i = 0; i < mCount; ++i) {
        mTextureList[i].mRefCount = 0;
        delete mTextureList[i].mTexture;
    }
    delete[] mTextureList;
    mTextureList = nullptr;
    mCount = 0;
    if (mImageVram != nullptr) mImageVram->reset();
    if (mPaletteVram != nullptr) mPaletteVram->reset();
    if (mAnimationManager != nullptr) mAnimationManager->clearAll();
    mNewPageTextureIds.clear();
    mReplaceableTextureIds.clear();
}

void TextureManager::addTexture(NTTexture* texture) {
    if (mTextureList == nullptr) mTextureList = new TextureInstance[kMaxTextures]();
    // Entries added here carry no reference and are not checked against loaded files; once the
    // table is full, the texture is not stored.
    if (mCount >= kMaxTextures) return;
    mTextureList[mCount++] = TextureInstance{0, texture};
}

NTTexture* TextureManager::replaceTexture(int oldId, int newId) {
    QZK_ASSERT_MSG(mTextureList != nullptr, "mTextureList");
    NTTexture* previous = findNTTextureByFileId(oldId);
    // When the old file is not loaded, or is the same file, the new one is only acquired and
    // nothing is released, so the same id ends with one more reference.
    if (previous == nullptr) return createTexture(newId, nullptr, 0);
    if (oldId == newId) return createTexture(newId, nullptr, 0);
    // This is read before the acquisition, since acquiring always makes the new file findable.
    const bool wasLoaded = findIndexByFileId(newId) >= 0;
    NTTexture* current = createTexture(newId, nullptr, 0);
    // Format, image size and palette count are asserted only for a newly loaded file.
    if (current != nullptr && !wasLoaded) {
        QZK_ASSERT_MSG(previous->getTextureFormat() == current->getTextureFormat(),
                       "preTexture->getTextureFormat() == currentTexture->getTextureFormat()");
        QZK_ASSERT_MSG(previous->getImageSize() == current->getImageSize(),
                       "preTexture->getImageSize() == currentTexture->getImageSize()");
        QZK_ASSERT_MSG(previous->getNumPalette() == current->getNumPalette(),
                       "preTexture->getNumPalette() == currentTexture->getNumPalette()");
    }
    // The new file is acquired before the old one is released. If the archive treats the two ids
    // as one file, the shared count goes up and then down, and the record survives instead of
    // being destroyed and loaded again.
    releaseTexture(oldId);
    return current;
}

bool TextureManager::canReplaceOther(int fileId, int& otherId) {
    if (mReplaceableTextureIds.empty()) return false;
    const NTTexture* mine = findNTTextureByFileId(fileId);
    Set<int> kept;
    bool found = false;
    // Ids whose records are gone are dropped from the set during the walk. The first compatible id
    // in the set's order wins, compatible meaning the same image size, palette count and format.
    // When fileId itself is not loaded nothing matches, but pruning still happens; otherId is
    // written only on success.
    for (int id : mReplaceableTextureIds) {
        const NTTexture* other = findNTTextureByFileId(id);
        if (other == nullptr) continue;
        kept.addValue(id);
        if (!found && mine != nullptr && other->getImageSize() == mine->getImageSize() &&
            other->getNumPalette() == mine->getNumPalette() && other->getTextureFormat() == mine->getTextureFormat()) {
            otherId = id;
            found = true;
        }
    }
    mReplaceableTextureIds = kept;
    return found;
}

void TextureManager::addTextureById(int fileId) {
    Set<int> ids = mNewPageTextureIds;
    ids.addValue(fileId);
}

void TextureManager::onVramExhausted(const Set<int>&) {
    TRACE("VRAM REALLOCATED!\n");
    // The given set is not used; every record is released.
    releaseAll();
}

bool TextureManager::isFull() const { return mImageVram != nullptr && mImageVram->isFull(); }

bool TextureManager::isExtendable() const { return mImageVram != nullptr && mImageVram->isExtendable(); }

void TextureManager::enableExtendVram() {
    if (mImageVram != nullptr) mImageVram->enableExtendVram();
}

void TextureManager::disableExtendVram() {
    if (mImageVram != nullptr) mImageVram->disableExtendVram();
}

void TextureManager::setExtendVramAddress(int address) {
    if (mImageVram != nullptr) mImageVram->setExtendVramAddress(address);
}

int TextureManager::allocImageData(int size) { return mImageVram != nullptr ? mImageVram->allocMemory(size) : -1; }

int TextureManager::allocPalette(int size) { return mPaletteVram != nullptr ? mPaletteVram->allocMemory(size) : -1; }

void TextureManager::registerAnimation(const DisplayList* list, const NTTexture* texture, int index,
                                       TextureAnimation::UpdateMode mode, int startPalette, int endPalette) {
    // Only textures with an animation kind of 1 or more are registered, and a null texture is
    // ignored.
    if (mAnimationManager != nullptr && texture != nullptr && texture->mPaletteAnimationKind >= 1)
        mAnimationManager->registerAnimation(list, texture, index, mode, startPalette, endPalette);
}

void TextureManager::resetAnimation(const DisplayList* list, TextureAnimation::UpdateMode mode) {
    if (mAnimationManager != nullptr) mAnimationManager->resetAnimation(list, mode);
}

void TextureManager::resetAllAnimation() {
    if (mAnimationManager != nullptr) mAnimationManager->reset();
}

void TextureManager::handleEvent(TextureAnimation::Event event, unsigned int param) {
    if (mAnimationManager != nullptr) mAnimationManager->handleEvent(event, param);
}

void TextureManager::updateAnimationTexture(fx32 dt) {
    if (mAnimationManager != nullptr) mAnimationManager->update(dt);
}
