// The 2D sprite instance: animation time, the end event and drawing of the
// current key frame's 16 x 16 cells.
#include "General/RenderSystem/AnimatedModel2D.h"

#include <GLES/gl.h>

#include "General/RenderSystem/AnimatedModel2DRender.h"
#include "General/RenderSystem/AnimatedSpriteDataManager.h"
#include "General/RenderSystem/AnimationSet.h"
#include "General/RenderSystem/GLTexture.h"

namespace {
// Each sprite cell is a 16 x 16 pixel square, both on screen and in its texture page.
constexpr int kCell = 16;

// Whole pixels to GLfixed 16.16, so 3 becomes 196608.
GLfixed toFixed16(int v) { return static_cast<GLfixed>(v) * 65536; }
}  // namespace

AnimatedModel2D::AnimatedModel2D() = default;

AnimatedModel2D::~AnimatedModel2D() {
    // The exists() check lets a sprite be destroyed after the data manager is gone; its reference
    // is then not returned.
    if (mDataId != 0 && AnimatedSpriteDataManager::exists()) AnimatedSpriteDataManager::instance()->del(mDataId);
}

bool AnimatedModel2D::load(waf_archive* archive, const char* name, unsigned, unsigned) {
    // The old reference is dropped before the new one is taken. A failed add leaves id 0, which
    // data() and the destructor treat as nothing loaded.
    if (mDataId != 0) AnimatedSpriteDataManager::instance()->del(mDataId);
    mDataId = AnimatedSpriteDataManager::instance()->add(archive, name);
    return mDataId != 0;
}

AnimatedSpriteData* AnimatedModel2D::data() const {
    // The id is looked up again on every call, so an entry no longer in the manager's table yields
    // null rather than a stale pointer.
    if (mDataId == 0 || !AnimatedSpriteDataManager::exists()) return nullptr;
    auto& items = AnimatedSpriteDataManager::instance()->mItemTable;
    auto it = items.find(mDataId);
    return it == items.end() ? nullptr : static_cast<AnimatedSpriteData*>(it->second);
}

AnimationData* AnimatedModel2D::track() const {
    AnimatedSpriteData* d = data();
    AnimationSet* set = d != nullptr ? d->animationSet() : nullptr;
    // A negative or out-of-range animation number gives null, which makes update and render return
    // quietly.
    if (set == nullptr || mAnimation < 0 || static_cast<uint32_t>(mAnimation) >= set->animationCount) return nullptr;
    return &set->animations[static_cast<size_t>(mAnimation)];
}

void AnimatedModel2D::startAnimation(int id, int, int) {
    mAnimation = id;
    mTime = Fixed();
    mPlaying = true;
}

void AnimatedModel2D::update(Fixed dt) {
    if (!mPlaying) return;
    mTime = mTime + dt;
    AnimationData* t = track();
    // Tracks of zero or negative length never reach their end, so they play on without raising the
    // event.
    if (t == nullptr || t->length.raw() <= 0 || mTime.raw() < t->length.raw()) return;
    // The time is clamped and playing is cleared before the handler runs, so a handler that calls
    // startAnimation restarts cleanly from time 0.
    mTime = t->length;
    mPlaying = false;
    if (mHandler != nullptr) mHandler->HandleAnimationCallback(ANIMATION_PLAYBACK_EVENT_END, *t);
}

void AnimatedModel2D::render(eImageLayerDefine layer, int, int, int) {
    AnimatedSpriteData* d = data();
    AnimationData* t = track();
    if (d == nullptr || t == nullptr) return;
    AnimKeyFrame* frame = t->FindKeyFrame(mTime, nullptr);
    if (frame == nullptr) return;
    const SpriteInfo* sprite = d->GetSpriteInfo(layer, frame->spriteIndex);
    if (sprite == nullptr) return;
    AnimatedModel2DRender* batch = AnimatedModel2DRender::instance();
    // begin() reports whether this call opened the batch. Only then is it ended here, so drawing
    // into an already open batch leaves it open.
    bool opened = batch->begin();
    // x and y are fx32 with 12 fractional bits, so >> 12 drops the fraction: 0x5800 (5.5) gives 5
    // pixels.
    int left = (x >> 12) + frame->xOffset, top = (y >> 12) + frame->yOffset;
    for (int i = 0; i < sprite->cellCount; ++i) {
        const SpriteCell& c = sprite->cells[static_cast<size_t>(i)];
        GLTexture* page = d->GetLayerTexture(layer, c.page());
        // Pages of zero size are skipped because the texture coordinates below divide by the page
        // width and height.
        if (page == nullptr || page->width() == 0 || page->height() == 0) continue;
        batch->swapTexture(page->glName(), 0, Fixed());
        int x0 = left + c.destColumn * kCell, y0 = top + c.destRow * kCell;
        GLfixed xy[8] = {toFixed16(x0), toFixed16(y0), toFixed16(x0 + kCell), toFixed16(y0),
                         toFixed16(x0 + kCell), toFixed16(y0 + kCell), toFixed16(x0), toFixed16(y0 + kCell)};
        // Cell edges as 16.16 fractions of the page: source column 2 on a 128-wide page gives u0 =
        // 32*65536/128 = 16384 (0.25) and u1 = 24576 (0.375).
        GLfixed u0 = static_cast<GLfixed>((static_cast<int64_t>(c.sourceColumn()) * kCell << 16) / page->width());
        GLfixed v0 = static_cast<GLfixed>((static_cast<int64_t>(c.sourceRow) * kCell << 16) / page->height());
        GLfixed u1 = static_cast<GLfixed>((static_cast<int64_t>(c.sourceColumn() + 1) * kCell << 16) / page->width());
        GLfixed v1 = static_cast<GLfixed>((static_cast<int64_t>(c.sourceRow + 1) * kCell << 16) / page->height());
        // Corners run top-left, top-right, bottom-right, bottom-left, in the same order as xy.
        GLfixed uv[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
        batch->writeQuad(xy, uv);
    }
    if (opened) batch->end(0);
}
