// AnimatedModel2D: loading through the sprite data manager, starting and
// advancing animations, drawing the current frame and the box queries.
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"

#include "General/Debug/Trace.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDraw.h"

namespace sprite2d {

// Shifts a pixel rect by the key frame offset and converts it to Fixed with 12 fractional bits.
// Mirroring negates and swaps the x edges so that x0 stays below x1: a rect at x 2..10 with offset
// 4 gives 6..14 unmirrored and -14..-6 mirrored. The last two fields are the alignment values, -x0
// and -y0 unmirrored and x1 and -y0 mirrored.
AnimBox localBox(const Rect2D<short>& r, int offX, int offY, bool mirrored) {
    const int32_t x0 = offX + r.x0, y0 = offY + r.y0, x1 = offX + r.x1, y1 = offY + r.y1;
    auto f = [](int32_t v) { return Fixed::fromRaw(v * 4096); };
    if (!mirrored) return {f(x0), f(y0), f(x1), f(y1), f(-x0), f(-y0)};
    return {f(-x1), f(y0), f(-x0), f(y1), f(x1), f(-y0)};
}

// fromArchive selects the archive add; otherwise the add by name is used. The manager's id is
// returned as it is, and bind treats 0 as failure.
int addReference(waf_archive* archive, const char* name, bool fromArchive) {
    AnimatedSpriteDataManager* m = AnimatedSpriteDataManager::instance();
    return fromArchive ? m->add(archive, name) : m->add(std::string(name));
}

// The entry is found through the data's name and released by id through del. The caller's pointer
// is cleared even when the name is not in the table.
void dropReference(AnimatedSpriteData*& data) {
    if (data == nullptr) return;
    AnimatedSpriteDataManager* m = AnimatedSpriteDataManager::instance();
    auto it = m->mNameTable.find(data->name);
    if (it != m->mNameTable.end()) m->del(it->second);
    data = nullptr;
}

// Unlike addReference, this raises refCount directly on an existing entry. An unknown id or an
// empty entry returns null and counts nothing.
AnimatedSpriteData* referenceById(int id) {
    AnimatedSpriteDataManager* m = AnimatedSpriteDataManager::instance();
    auto it = m->mItemTable.find(id);
    if (it == m->mItemTable.end() || it->second == nullptr) return nullptr;
    ++it->second->refCount;
    return static_cast<AnimatedSpriteData*>(it->second);
}

}  // namespace sprite2d

AnimatedModel2D::~AnimatedModel2D() { release(); }

// Every copy is traced. The copy takes its own data reference by name and gets a newly created
// controller instead of sharing other's.
AnimatedModel2D::AnimatedModel2D(const AnimatedModel2D& other) {
    trace(__FILE__, __LINE__, true, true, "you call AnimatedModel2D::AnimatedModel2DLit !");
    copyFrom(other);
}

AnimatedModel2D& AnimatedModel2D::operator=(const AnimatedModel2D& other) {
    trace(__FILE__, __LINE__, true, true, "you call AnimatedModel2D::operator= !");
    // Self-assignment is skipped, since release would drop the very data that copyFrom then reads.
    if (this != &other) {
        release();
        copyFrom(other);
    }
    return *this;
}

// Placement, output, box and alignment state are copied field by field. The playback state held in
// other's controller is not copied.
void AnimatedModel2D::copyFrom(const AnimatedModel2D& o) {
    mPosition = o.mPosition;
    mOutput = o.mOutput;
    mPrevCollisionBox = o.mPrevCollisionBox;
    mMirrored = o.mMirrored;
    mDirection = o.mDirection;
    mOwnDirection = o.mOwnDirection;
    mAlignFlags = o.mAlignFlags;
    mUnused = o.mUnused;
    mBoxDelta = o.mBoxDelta;
    mStartBox = o.mStartBox;
    mZOffsetRatio = o.mZOffsetRatio;
    mZOffsetEnabled = o.mZOffsetEnabled;
    if (o.mSpriteData == nullptr) return;
    const std::string name = o.mSpriteData->name;
    bind(sprite2d::addReference(nullptr, name.c_str(), false));
}

// An id of 0, or one missing from the table, returns false and leaves mSpriteData and mController
// untouched.
bool AnimatedModel2D::bind(int id) {
    if (id == 0) return false;
    AnimatedSpriteDataManager* m = AnimatedSpriteDataManager::instance();
    auto it = m->mItemTable.find(id);
    if (it == m->mItemTable.end()) return false;
    mSpriteData = static_cast<AnimatedSpriteData*>(it->second);
    // The controller is built over this data's animation set. Every later animation id is checked
    // against that set.
    mController = AnimationController::CreateAnimationController(mSpriteData->animationSet());
    return true;
}

bool AnimatedModel2D::load(waf_archive* archive, const char* name, unsigned int, unsigned int) {
    // Released first, so a reload drops the old reference and controller, and a failed load leaves
    // the sprite with neither.
    release();
    return bind(sprite2d::addReference(archive, name, true));
}

bool AnimatedModel2D::load(const char* name, unsigned int, unsigned int) {
    release();
    return bind(sprite2d::addReference(nullptr, name, false));
}

bool AnimatedModel2D::loadFromID(int id, unsigned int, unsigned int) {
    release();
    // Takes the reference through referenceById, which counts directly on the entry rather than
    // through the manager's add.
    mSpriteData = sprite2d::referenceById(id);
    if (mSpriteData == nullptr) return false;
    mController = AnimationController::CreateAnimationController(mSpriteData->animationSet());
    return true;
}

void AnimatedModel2D::release() {
    // release can be called more than once: dropReference nulls mSpriteData, and mController is
    // reset after its delete.
    sprite2d::dropReference(mSpriteData);
    delete mController;
    mController = nullptr;
}

bool AnimatedModel2D::startAnimation(int id, int restart, int keepTime) {
    if (mController == nullptr) return false;
    const int current = getCurrentAnimationID();
    // Asking again for the animation already playing does nothing unless restart is set. A stopped
    // sprite reports -1, so it never matches here.
    if (id == current && restart == 0) return false;
    const AnimationSet* set = mController->animationSet();
    if (id < 0 || set == nullptr || static_cast<uint32_t>(id) >= set->animationCount || set->animations == nullptr)
        return false;
    // With keepTime, the new track continues from the current track's time; otherwise it starts at
    // 0.
    const Fixed start = keepTime != 0 ? mController->track().time : Fixed();
    if (id != current) mController->Stop();
    // 255 marks that no key frame has been chosen yet. valid 0 makes the collision box queries
    // report invalid until the next update copies fresh output.
    mOutput.keyFrameIndex = 255;
    mOutput.changed = 0;
    mOutput.valid = 0;
    AnimBox shown;
    getCurrentLocalBoxNoAlign(shown, KEYFRAME_BOX_0);
    // A box with no extent is not stored, so mStartBox keeps the last real box. update measures
    // mBoxDelta against it.
    if (!(shown.x1 == shown.x0 && shown.y1 == shown.y0)) mStartBox = shown;
    const AnimationData& anim = set->animations[id];
    AnimationTrack track;
    track.time = start;
    track.length = anim.length;
    track.playMode = static_cast<uint8_t>(anim.playMode);
    track.animationIndex = static_cast<uint8_t>(id);
    track.playing = 1;
    mController->SetTrackDesc(&track);
    // Only a forced restart without keepTime rewinds the controller's time.
    if (restart != 0 && keepTime == 0) mController->ResetTime();
    mController->mState = AnimationController::STATE_PLAYING;
    return true;
}

bool AnimatedModel2D::startAnimationByName(const char* name) {
    if (mController == nullptr || mController->animationSet() == nullptr) return false;
    // The index from the name goes through startAnimation's range check like any other id.
    return startAnimation(mController->animationSet()->GetAnimIndexByName(name), 0, 0);
}

// A sprite whose data failed to load has no controller: it neither plays,
// nor raises events, nor draws.
void AnimatedModel2D::update(Fixed dt) {
    // The output is refreshed from the controller on each update. The box queries and render read
    // this copy, not the controller.
    if (mController == nullptr) return;
    mController->AdvanceTime(dt);
    mOutput = mController->output();
    AnimBox local;
    getCurrentLocalBoxNoAlign(local, KEYFRAME_BOX_0);
    // mBoxDelta holds how far each edge of the stored start box lies from the current box 0. For
    // example, a start x0 of 10 and a current x0 of 6 give 4. The center alignment uses it.
    mBoxDelta = {mStartBox.x0 - local.x0, mStartBox.y0 - local.y0, mStartBox.x1 - local.x1,
                 mStartBox.y1 - local.y1, local.alignX,        local.alignY};
}

bool AnimatedModel2D::stop() {
    if (mController == nullptr) return false;
    mController->Stop();
    return true;
}

bool AnimatedModel2D::isPlaying() const {
    return mController != nullptr && mController->mState == AnimationController::STATE_PLAYING;
}

int AnimatedModel2D::getCurrentAnimationID() const {
    if (!isPlaying()) return -1;
    return mController->track().animationIndex;
}

Fixed AnimatedModel2D::getActionTime(int id) const {
    // An animation that does not exist reports a length of 0.
    if (!isAnimationExists(id)) return Fixed();
    return mController->animationSet()->animations[id].length;
}

bool AnimatedModel2D::isAnimationExists(int id) const {
    if (mController == nullptr || mController->animationSet() == nullptr) return false;
    const AnimationSet& set = *mController->animationSet();
    return id >= 0 && static_cast<uint32_t>(id) < set.animationCount && set.animations != nullptr;
}

bool AnimatedModel2D::reset(int resetTime) {
    mStartBox = AnimBox();
    mPrevCollisionBox = AnimBox();
    mBoxDelta = AnimBox();
    // resetTime needs a loaded sprite, because the controller is used here without a check.
    if (resetTime != 0) mController->ResetTime();
    mAlignFlags = 0;
    mOutput.valid = 0;
    return true;
}

void AnimatedModel2D::setAnimationPlaybackEventHandler(AnimationPlaybackEventHandler* handler) {
    // Handlers live in the controller. A handler set before a successful load, or before a reload
    // replaces the controller, is not kept.
    if (mController != nullptr) mController->mPlaybackHandler = handler;
}

void AnimatedModel2D::setAnimationSFXHandler(AnimationSFXHandler* handler) {
    if (mController != nullptr) mController->mSFXHandler = handler;
}

void AnimatedModel2D::setZOffsetRatio(const Math3D::vec2& r) {
    mZOffsetRatio = r;
    // The z offset counts as enabled when either component is non-zero.
    mZOffsetEnabled = (r.x != Fixed() || r.y != Fixed()) ? 1 : 0;
}

void AnimatedModel2D::changeDirection(eDirection d) {
    mDirection = d;
    // The sprite is mirrored whenever the requested direction differs from its own.
    mMirrored = d != mOwnDirection ? 1 : 0;
}

bool AnimatedModel2D::render(eImageLayerDefine layer, int anim, int key, int) {
    if (mSpriteData == nullptr) return false;
    int sprite = mOutput.spriteIndex, offX = mOutput.xOffset, offY = mOutput.yOffset;
    // With both anim and key given, that key frame's sprite and offset are drawn instead of the
    // current output's.
    if (anim != -1 && key != -1) {
        const AnimKeyFrame* k = mController->GetKeyFrame(static_cast<unsigned>(anim), static_cast<unsigned>(key));
        if (k == nullptr) return false;
        sprite = k->spriteIndex;
        offX = k->xOffset;
        offY = k->yOffset;
    }
    const Fixed dx = Fixed::fromRaw(offX * 4096), dy = Fixed::fromRaw(offY * 4096);
    const Math3D::vec2 at = placed();
    // A mirrored sprite subtracts the x offset, so a 5-pixel offset at x 10 draws at 5 rather than
    // 15.
    const Fixed x = at.x + (mMirrored != 0 ? -dx : dx), y = at.y + dy;
    sprite2d::display(*mSpriteData, sprite, mMirrored != 0, x, y, layer, 1);
    return true;
}

bool AnimatedModel2D::layerExistNow(eImageLayerDefine layer) const {
    if (mSpriteData == nullptr) return false;
    const SpriteInfo* info = mSpriteData->GetSpriteInfo(layer, mOutput.spriteIndex);
    // A layer exists for the current frame only when its sprite has at least one cell in that
    // layer.
    return info != nullptr && info->cellCount > 0;
}

bool AnimatedModel2D::getCurrentRenderRect(Math3D::aabb2& r) const {
    if (mSpriteData == nullptr) return false;
    const Math3D::vec2 at = placed();
    return sprite2d::renderRect(*mSpriteData, mOutput.spriteIndex, mMirrored != 0, at.x, at.y, mOutput.xOffset,
                                mOutput.yOffset, r);
}

// Only the four corners are written; alignX and alignY keep their earlier values.
bool AnimatedModel2D::getCurrentRenderRect(AnimBox& r) const {
    Math3D::aabb2 rect;
    if (!getCurrentRenderRect(rect)) return false;
    r.x0 = rect.min.x;
    r.y0 = rect.min.y;
    r.x1 = rect.max.x;
    r.y1 = rect.max.y;
    return true;
}

bool AnimatedModel2D::getCurrentLocalBoxNoAlign(AnimBox& box, eKeyFrameBoxIndex i) {
    // Requires a controller. Its animation set is stored in mOutput before the box is read through
    // it.
    mOutput.mHostAnimationSet = mController->animationSet();
    box = sprite2d::localBox(mOutput.getKeyFrameBox(i), mOutput.xOffset, mOutput.yOffset, mMirrored != 0);
    return true;
}

bool AnimatedModel2D::getCurrentCollisionBoxNoAlign(AnimBox& box, eKeyFrameBoxIndex i) const {
    // Same box as the local one, moved to the position, with both alignment values cleared.
    box = sprite2d::localBox(mOutput.getKeyFrameBox(i), mOutput.xOffset, mOutput.yOffset, mMirrored != 0);
    box.x0 += mPosition.x;
    box.x1 += mPosition.x;
    box.y0 += mPosition.y;
    box.y1 += mPosition.y;
    box.alignX = Fixed();
    box.alignY = Fixed();
    return true;
}

bool AnimatedModel2D::getCurrentBoxNoAlign(AnimBox& box, eKeyFrameBoxIndex i, int refresh) {
    // refresh takes the controller's latest output first. Without it, the output copied by the
    // last update is used.
    if (refresh != 0) mOutput = mController->output();
    getCurrentLocalBoxNoAlign(box, i);
    box.x0 += mPosition.x;
    box.x1 += mPosition.x;
    box.y0 += mPosition.y;
    box.y1 += mPosition.y;
    return true;
}

bool AnimatedModel2D::getBox(AnimBox& box, int anim, int key, int mirrored, eKeyFrameBoxIndex i) const {
    if (mController == nullptr || anim < 0 || key < 0) return false;
    const AnimKeyFrame* k = mController->GetKeyFrame(static_cast<unsigned>(anim), static_cast<unsigned>(key));
    if (k == nullptr) return false;
    // Reads the box of any key frame, using the mirroring passed in rather than the sprite's own,
    // and ignoring the current output.
    box = sprite2d::localBox(mController->animationSet()->GetBoxData(k->boxIndex[i]), k->xOffset, k->yOffset,
                             mirrored != 0);
    box.x0 += mPosition.x;
    box.x1 += mPosition.x;
    box.y0 += mPosition.y;
    box.y1 += mPosition.y;
    return true;
}

bool AnimatedModel2D::getCurrentLocalCollisionBox(AnimBox& box) {
    box = sprite2d::localBox(mOutput.getKeyFrameBox(KEYFRAME_BOX_0), mOutput.xOffset, mOutput.yOffset, mMirrored != 0);
    auto shiftX = [&box](Fixed d) { box.x0 += d; box.x1 += d; };
    auto shiftY = [&box](Fixed d) { box.y0 += d; box.y1 += d; };
    const AnimBox& prev = mPrevCollisionBox;
    // Each edge flag shifts the box so that edge stays where the previous box had it: with
    // ALIGN_LEFT, a previous x0 of 8 and a new x0 of 5 give a shift of 3. The center flags shift
    // by the mean of mBoxDelta's two edge deltas.
    if (mAlignFlags & ALIGN_LEFT) shiftX(prev.x0 - box.x0);
    if (mAlignFlags & ALIGN_TOP) shiftY(prev.y0 - box.y0);
    if (mAlignFlags & ALIGN_RIGHT) shiftX(prev.x1 - box.x1);
    if (mAlignFlags & ALIGN_BOTTOM) shiftY(prev.y1 - box.y1);
    if (mAlignFlags & ALIGN_CENTER_X) shiftX(Fixed::fromRaw((mBoxDelta.x0 + mBoxDelta.x1).raw() / 2));
    if (mAlignFlags & ALIGN_CENTER_Y) shiftY(Fixed::fromRaw((mBoxDelta.y0 + mBoxDelta.y1).raw() / 2));
    // Stored on every call, so a second call in the same frame aligns against the box it just
    // produced.
    mPrevCollisionBox = box;
    return mOutput.valid != 0;
}

bool AnimatedModel2D::getCurrentCollisionBox(AnimBox& box) {
    const bool valid = getCurrentLocalCollisionBox(box);
    // The position is added after alignment, so mPrevCollisionBox stays in local coordinates.
    box.x0 += mPosition.x;
    box.x1 += mPosition.x;
    box.y0 += mPosition.y;
    box.y1 += mPosition.y;
    return valid;
}
