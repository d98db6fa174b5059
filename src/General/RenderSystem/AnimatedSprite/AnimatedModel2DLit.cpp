// AnimatedModel2DLit: loading, playback and drawing of the lighter sprite
// instance; drawing flushes without clamping.
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2DLit.h"

#include "General/Debug/Trace.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDraw.h"

AnimatedModel2DLit::~AnimatedModel2DLit() { release(); }

AnimatedModel2DLit::AnimatedModel2DLit(const AnimatedModel2DLit& other) {
    trace(__FILE__, __LINE__, true, true, "you call AnimatedModel2DLit::AnimatedModel2DLit !");
    copyFrom(other);
}

AnimatedModel2DLit& AnimatedModel2DLit::operator=(const AnimatedModel2DLit& o) {
    trace(__FILE__, __LINE__, true, true, "you call AnimatedModel2DLit::operator= !");
    if (this != &o) copyFrom(o);
    return *this;
}

// Release comes first so the old data reference and controller are not leaked. The controller is
// not copied, so the copy starts with a fresh one while mOutput holds the source's last frame
// until its own update yields a valid output.
void AnimatedModel2DLit::copyFrom(const AnimatedModel2DLit& o) {
    release();
    mPosition = o.mPosition;
    mOutput = o.mOutput;
    mMirrored = o.mMirrored;
    mDirection = o.mDirection;
    mOwnDirection = o.mOwnDirection;
    mZOffsetRatio = o.mZOffsetRatio;
    mZOffsetEnabled = o.mZOffsetEnabled;
    // The name is copied before a new reference is taken by it, and bind gives this instance its
    // own controller.
    if (o.mSpriteData != nullptr) {
        const std::string name = o.mSpriteData->name;
        bind(sprite2d::referenceById(sprite2d::addReference(nullptr, name.c_str(), false)));
        // referenceById took a second reference; keep one.
        if (mSpriteData != nullptr) --mSpriteData->refCount;
    }
}

// Callers release first, because bind overwrites mController without deleting it. With null data
// it stores null and returns false with no controller, so every other method returns early. A
// non-null controller thus always comes with non-null sprite data, which render relies on.
bool AnimatedModel2DLit::bind(AnimatedSpriteData* data) {
    mSpriteData = data;
    if (data == nullptr) return false;
    mController = AnimationController::CreateAnimationController(data->animationSet());
    return true;
}

// addReference counts one reference and referenceById a second, so the decrement leaves one,
// matching the single dropReference in release. An id of 0 means loading failed.
bool AnimatedModel2DLit::load(waf_archive* archive, const char* name) {
    release();
    const int id = sprite2d::addReference(archive, name, true);
    if (id == 0) return false;
    if (!bind(sprite2d::referenceById(id))) return false;
    --mSpriteData->refCount;
    return true;
}

bool AnimatedModel2DLit::load(const char* name) {
    release();
    const int id = sprite2d::addReference(nullptr, name, false);
    if (id == 0) return false;
    if (!bind(sprite2d::referenceById(id))) return false;
    --mSpriteData->refCount;
    return true;
}

// No addReference here, so the reference taken by referenceById is the one kept and no decrement
// follows.
bool AnimatedModel2DLit::loadFromID(int id) {
    release();
    return bind(sprite2d::referenceById(id));
}

// Handlers set on the controller go with it, so they must be set again after each load or copy.
void AnimatedModel2DLit::release() {
    sprite2d::dropReference(mSpriteData);
    delete mController;
    mController = nullptr;
}

// The current id counts only while the track plays, so a stopped track restarts even its own id.
// Example: with 3 playing, startAnimation(3, 0) returns false and changes nothing, while
// startAnimation(3, 1) rebuilds the track.
bool AnimatedModel2DLit::startAnimation(int id, int restart) {
    if (mController == nullptr) return false;
    const int current = mController->track().playing != 0 ? mController->track().animationIndex : -1;
    if (id == current && restart == 0) return false;
    const AnimationSet* set = mController->animationSet();
    if (id < 0 || set == nullptr || static_cast<uint32_t>(id) >= set->animationCount || set->animations == nullptr)
        return false;
    // Clearing valid makes render with anim -1 draw nothing until update copies a valid output for
    // the new track.
    mOutput.valid = 0;
    mOutput.changed = 0;
    mOutput.keyFrameIndex = 255;
    const AnimationData& anim = set->animations[id];
    AnimationTrack track;
    track.length = anim.length;
    track.playMode = static_cast<uint8_t>(anim.playMode);
    track.animationIndex = static_cast<uint8_t>(id);
    track.playing = 1;
    mController->SetTrackDesc(&track);
    return true;
}

// Only a valid output is copied, so mOutput keeps the last frame when the controller yields none.
bool AnimatedModel2DLit::update(Fixed dt) {
    if (mController == nullptr) return false;
    mController->AdvanceTime(dt);
    if (mController->output().valid != 0) mOutput = mController->output();
    return true;
}

bool AnimatedModel2DLit::stop() {
    if (mController == nullptr) return false;
    mController->Stop();
    return true;
}

bool AnimatedModel2DLit::isPlaying() const {
    return mController != nullptr && mController->mState == AnimationController::STATE_PLAYING;
}

int AnimatedModel2DLit::getCurrentAnimationID() const {
    if (mController == nullptr || mController->track().playing == 0) return -1;
    return mController->track().animationIndex;
}

bool AnimatedModel2DLit::reset() {
    if (mController == nullptr) return false;
    mController->ResetTime();
    return true;
}

bool AnimatedModel2DLit::setAnimationPlaybackEventHandler(AnimationPlaybackEventHandler* handler) {
    if (mController == nullptr) return false;
    mController->mPlaybackHandler = handler;
    return true;
}

bool AnimatedModel2DLit::setAnimationSFXHandler(AnimationSFXHandler* handler) {
    if (mController == nullptr) return false;
    mController->mSFXHandler = handler;
    return true;
}

void AnimatedModel2DLit::setZOffsetRatio(const Math3D::vec2& r) {
    mZOffsetRatio = r;
    mZOffsetEnabled = (r.x != Fixed() || r.y != Fixed()) ? 1 : 0;
}

// Any direction other than the own one mirrors, so with the default right, up and down mirror as
// well as left.
void AnimatedModel2DLit::changeDirection(eDirection d) {
    mDirection = d;
    mMirrored = d != mOwnDirection ? 1 : 0;
}

// With anim or key at -1 the current output is drawn; otherwise the given key frame is drawn at
// the current placement. Offsets are whole pixels scaled into 20.12 by 4096: an offset of 3 gives
// raw 12288, which is 3.0.
bool AnimatedModel2DLit::render(int anim, int key, eImageLayerDefine layer) {
    if (mController == nullptr) return false;
    int sprite = mOutput.spriteIndex, offX = mOutput.xOffset, offY = mOutput.yOffset;
    Fixed dx = Fixed::fromRaw(offX * 4096);
    if (anim == -1 || key == -1) {
        // An invalid output is skipped only when anim is -1; with anim set and key -1 the current
        // output is still drawn.
        if (mOutput.valid == 0 && anim == -1) return true;
        // Mirroring negates the x offset, so 3 becomes -3.
        if (mMirrored != 0) dx = -dx;
    } else {
        const AnimKeyFrame* k = mController->GetKeyFrame(static_cast<unsigned>(anim), static_cast<unsigned>(key));
        if (k == nullptr) return false;
        sprite = k->spriteIndex;
        offY = k->yOffset;
        dx = Fixed::fromRaw(k->xOffset * 4096);
    }
    const Math3D::vec2 at = placed();
    sprite2d::display(*mSpriteData, sprite, mMirrored != 0, at.x + dx, at.y + Fixed::fromRaw(offY * 4096), layer, 0);
    return true;
}

// The mirrored argument is used instead of the instance's own mirroring, and the box moves by
// mPosition's x and y only, without the z offset that render adds through placed.
bool AnimatedModel2DLit::getBox(AnimBox& box, int anim, int key, int mirrored, eKeyFrameBoxIndex i) const {
    if (mController == nullptr || anim < 0 || key < 0) return false;
    const AnimKeyFrame* k = mController->GetKeyFrame(static_cast<unsigned>(anim), static_cast<unsigned>(key));
    if (k == nullptr) return false;
    box = sprite2d::localBox(mController->animationSet()->GetBoxData(k->boxIndex[i]), k->xOffset, k->yOffset,
                             mirrored != 0);
    box.x0 += mPosition.x;
    box.x1 += mPosition.x;
    box.y0 += mPosition.y;
    box.y1 += mPosition.y;
    return true;
}

bool AnimatedModel2DLit::getCurrentRenderRect(Math3D::aabb2& r) const {
    if (mController == nullptr) return false;
    const Math3D::vec2 at = placed();
    return sprite2d::renderRect(*mSpriteData, mOutput.spriteIndex, mMirrored != 0, at.x, at.y, mOutput.xOffset,
                                mOutput.yOffset, r);
}
