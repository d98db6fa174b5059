// TextureAnimationManager: registration and the palette and scroll steps.
#include "RacingEngine/Display/TextureAnimationManager.h"

#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/NTTexture.h"

using TextureAnimation::UPDATE_NUM;

// An endPalette of -1 stands for the texture's last palette: with four palettes, (1, -1) gives the
// range 1..3. Both ends are only asserted, never clamped.
void AnimationConnection::setPaletteRange(int startPalette, int endPalette) {
    QZK_ASSERT_MSG(mTexture != nullptr, "mTexture");
    QZK_ASSERT_MSG(startPalette >= 0 && startPalette < mTexture->getNumPalette(),
                   "startPalette >= 0 && startPalette < mTexture->getNumPalette()");
    if (endPalette == -1) endPalette = mTexture->getNumPalette() - 1;
    QZK_ASSERT_MSG(endPalette >= 0 && endPalette < mTexture->getNumPalette(),
                   "endPalette >= 0 && endPalette < mTexture->getNumPalette()");
    mStartPalette = startPalette;
    mEndPalette = endPalette;
}

uint32_t AnimationConnection::paletteAddress(int frame) const {
    // Answers 0 for a texture without a palette table and for any frame outside 0 to the palette
    // count minus one.
    if (mTexture->mPaletteAddresses == nullptr || frame < 0 || frame >= mTexture->getNumPalette()) return 0;
    return mTexture->mPaletteAddresses[frame];
}

void AnimationConnection::reset() {
    // A connection without a list or a texture is left as it is; otherwise the cycle restarts at
    // frame 0, stepping forward, with no time carried over.
    if (mDisplayList == nullptr || mTexture == nullptr) return;
    mStep = 1;
    mTimer = 0;
    mFrame = 0;
    mDisplayList->replacePalette(mIndex, paletteAddress(0));
}

void AnimationConnection::update(fx32 dt) {
    // Kind 1 steps palettes and kind 2 scrolls; any other kind does nothing.
    if (mTexture->mPaletteAnimationKind == 1) updatePaletteAnimation(dt);
    else if (mTexture->mPaletteAnimationKind == 2) updateScrollingAnimation(dt);
}

void AnimationConnection::updatePaletteAnimation(fx32 dt) {
    const fx32 interval = mTexture->mFrameInterval;
    // A zero interval would step forever: such an animation holds its frame.
    if (interval > 0) mTimer += dt;
    // The loop uses up every whole interval in the timer, so a long dt advances several frames and
    // keeps the remainder: interval 10, timer 0 and dt 25 give two steps and leave 5.
    while (interval > 0 && mTimer >= interval) {
        mTimer -= interval;
        mFrame += mStep;
        if (mFrame > mEndPalette) {
            switch (mTexture->mLoopMode) {
                // Mode 0 wraps to the start of the range.
                case 0: mFrame = mStartPalette, mStep = 1; break;
                // Mode 1 bounces: the end frame is shown once and the cycle turns back one below
                // it, and a range of one palette stays on it. The range 1..3 runs 1, 2, 3, 2, 1,
                // 2, 3.
                case 1: mStep = -1, mFrame = mEndPalette - 1 < mStartPalette ? mStartPalette : mEndPalette - 1; break;
                // Any other mode holds the last frame.
                default: mFrame = mEndPalette; break;
            }
        } else if (mFrame < mStartPalette) {
            switch (mTexture->mLoopMode) {
                case 0: QZK_ASSERT_MSG(false, "0"); break;
                // This is the bounce again, this time at the start of the range.
                case 1: mStep = 1, mFrame = mStartPalette + 1 > mEndPalette ? mEndPalette : mStartPalette + 1; break;
                default: mFrame = mStartPalette; break;
            }
        }
    }
    // The palette is written on every call, even when no step was taken.
    mDisplayList->replacePalette(mIndex, paletteAddress(mFrame));
}

void AnimationConnection::updateScrollingAnimation(fx32 dt) {
    const fx32 interval = mTexture->mFrameInterval;
    const fx32 extent = gMulFx32(mTexture->mHeight, mTexture->mScrollRange);
    const int32_t speed = mTexture->mScrollSpeed;
    // Only the size of the speed sets the step; its sign picks how the row is counted below.
    const int32_t step = speed < 0 ? -speed : speed;
    // A zero interval or extent gives no scroll (no endless loop, no
    // division) and lets no time pile up.
    if (interval <= 0 || extent <= 0) return;
    mTimer += dt;
    while (mTimer >= interval) {
        mTimer -= interval;
        // The 64-bit sum keeps frame plus step from overflowing before the modulo: extent 64,
        // frame 60 and step 8 give 68 % 64 = 4.
        mFrame = int32_t((int64_t(mFrame) + step) % extent);
    }
    // A positive speed counts rows down from the extent, a negative one up from 0.
    const int32_t row = speed > 0 ? extent - mFrame : mFrame;
    // Bytes in one texel row: 4 bits per texel and a width of 64 give 32 bytes.
    const int32_t rowBytes = mTexture->mBitsPerTexel * mTexture->mWidth / 8;
    mDisplayList->scrollingTexture(mIndex, uint32_t(mTexture->mVramAddress + row * rowBytes));
}

void AnimationConnection::handleEvent(TextureAnimation::Event event, unsigned int) {
    // Only event 0 steps the frame, and only for a texture whose event number is 0; the parameter
    // is not used.
    if (mTexture->mEventNumber != event || event != 0) return;
    // Events step through all of the texture's palettes, not through the range set for timed
    // stepping; with fewer than two palettes nothing moves.
    const int count = mTexture->getNumPalette();
    if (count < 2) return;
    mFrame += mStep;
    // The loop modes match the timed step, with 0 and count - 1 as the ends.
    if (mFrame >= count) {
        switch (mTexture->mLoopMode) {
            case 0: mFrame = 0, mStep = 1; break;
            case 1: mStep = -1, mFrame = count - 2; break;
            default: mFrame = count - 1; break;
        }
    } else if (mFrame < 0) {
        switch (mTexture->mLoopMode) {
            case 0: QZK_ASSERT_MSG(false, "0"); break;
            case 1: mStep = 1, mFrame = 1; break;
            default: mFrame = 0; break;
        }
    }
    mDisplayList->replacePalette(mIndex, paletteAddress(mFrame));
}

void AnimationConnection::handleCountDown() {}

void TextureAnimationManager::registerAnimation(const DisplayList* list, const NTTexture* texture, int index,
                                                TextureAnimation::UpdateMode mode, int startPalette,
                                                int endPalette) {
    auto c = std::make_unique<AnimationConnection>();
    c->mDisplayList = list;
    c->mTexture = texture;
    c->mIndex = index;
    // Only palette-stepping textures get a range; the others keep 0..0.
    if (texture != nullptr && texture->mPaletteAnimationKind == 1) c->setPaletteRange(startPalette, endPalette);
    QZK_ASSERT_MSG(mode >= 0 && mode < UPDATE_NUM, "updateMode >= 0 && updateMode < TextureAnimation::UPDATE_NUM");
    // The mode also indexes the list array, which is why it is asserted first. mCount counts
    // connections across both lists.
    mLists[mode].push_back(std::move(c));
    ++mCount;
}

void TextureAnimationManager::update(fx32 dt) {
    // Only connections registered for time are advanced here; event connections move only through
    // handleEvent.
    for (auto& c : mLists[TextureAnimation::UPDATE_TIME]) c->update(dt);
}

void TextureAnimationManager::handleEvent(TextureAnimation::Event event, unsigned int param) {
    for (auto& c : mLists[TextureAnimation::UPDATE_EVENT]) c->handleEvent(event, param);
}

void TextureAnimationManager::reset() {
    TRACE("TextureAnimationManager::reset()!\n");
    for (auto& list : mLists)
        for (auto& c : list) c->reset();
}

// Connections are matched by list pointer, within the given mode only.
void TextureAnimationManager::resetAnimation(const DisplayList* list, TextureAnimation::UpdateMode mode) {
    QZK_ASSERT_MSG(mode >= 0 && mode < UPDATE_NUM, "updateMode >= 0 && updateMode < TextureAnimation::UPDATE_NUM");
    for (auto& c : mLists[mode])
        if (c->mDisplayList == list) c->reset();
}

void TextureAnimationManager::clearAll() {
    mCount = 0;
    // Clearing the vectors destroys every connection.
    for (auto& list : mLists) list.clear();
}
