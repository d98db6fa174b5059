// A bonus round lug nut: coming up (loosening or flying in), the tap test,
// drilling, falling off, and drawing turned with the rim and about itself.
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/BonusLugNut.h"

#include <GLES/gl.h>

#include "General/Audio/AudioDevice.h"
#include "General/InputSystem/InputManager.h"
#include "General/Math/Math3DBox.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "General/RenderSystem/AnimatedSprite/AnimationSet.h"
#include "General/XGUI/UIArchive.h"
#include "General/XGUI/UIImage.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/BonusTireRim.h"

namespace {
const char kMissCue[] = "lugnuts";
const char kFlyInCue[] = "sfx_tighten";
const char kRightCue[] = "ui_correct";
const char kSparkAnimation[] = "Storyboard1";
// Mirrored nuts: the places of the rim's left half.
const int kFirstMirroredPlace = 5;
// The spark picture's top left from the nut, by side.
const int kSparkRight[2] = {-30, -30};
const int kSparkLeft[2] = {-38, -32};

// Plays nothing when no audio device exists.
void play(const char* cue) {
    if (AudioDevice::sExists()) AudioDevice::sInstance()->PlaySoundCue(cue);
}

// A small pixel nudge for a few places: places 0 and 4 move 2 px left, and place 8 moves 3 px left
// and 3 px up. It is added to the home position and to the hit box centre.
Math3D::vec2 placeOffset(int place) {
    if (place == 0 || place == 4) return Math3D::vec2(Fixed(-2), Fixed(0));
    if (place == 8) return Math3D::vec2(Fixed(-3), Fixed(-3));
    return Math3D::vec2();
}

// A turn about point, on the fixed-point GL matrix (16.16).
void rotateAbout(Math3D::vec2 point, Fixed degrees) {
    // raw() << 4 turns a 20.12 value into GL's 16.16. For example, Fixed(10) has raw 40960, which
    // shifts to 655360, or 10.0. Moving to the point, turning, and moving back turns about that
    // point instead of the origin.
    glTranslatex(point.x.raw() << 4, point.y.raw() << 4, 0);
    glRotatex(degrees.raw() << 4, 0, 0, 1 << 16);
    glTranslatex(-(point.x.raw() << 4), -(point.y.raw() << 4), 0);
}
}  // namespace

// The home position is the rim's place for this nut at the rim's current swing angle, plus the
// per-place nudge.
BonusLugNut::BonusLugNut(BonusTireRim* rim, int place) : mPlace(place), mRim(rim), mPlaceOffset(placeOffset(place)) {
    const Math3D::vec2 at = rim->GetLugNutPosition(place);
    const Math3D::vec2 home(at.x + mPlaceOffset.x, at.y + mPlaceOffset.y);
    Init(rim->GetTireCenter(), home);
}

BonusLugNut::~BonusLugNut() { delete mSprite; }

void BonusLugNut::Init(Math3D::vec2 rimCentre, Math3D::vec2 home) {
    mRimCentre = rimCentre;
    mHome = home;
    mPosition = home;
    mRimAngle = Fixed();
    mOwnAngle = Fixed();
    mState = NUT_TIGHT;
    // Init can run again on a live nut, so the old sprite is freed first.
    delete mSprite;
    mSprite = new AnimatedModel2D;
    // If loading fails, mLoaded stays false and every animation and render call on the sprite is
    // skipped; only its position is still written.
    mLoaded = mSprite->load(XGUI::GetUIArchive(), MODELNAME, 1, 0);
    // Places 5 to 9 face left, fly in from the left (x = -100) and use the left spark offset.
    mMirrored = mPlace >= kFirstMirroredPlace;
    if (mLoaded && mMirrored) mSprite->changeDirection(DIRECTION_LEFT);
    placeSprite();
    startAnimation(ANIM_STILL);
    // Init drops the spark link. SetSparkAnim must be called after Init, and so after
    // construction.
    mSpark = nullptr;
    mStateTime = Fixed();
    mAppearTime = Fixed();
}

void BonusLugNut::placeSprite() {
    mSprite->mPosition.x = mPosition.x;
    mSprite->mPosition.y = mPosition.y;
}

void BonusLugNut::startAnimation(int id) {
    if (mLoaded) mSprite->startAnimation(id, 1, 0);
}

// A positive delay only parks the nut. A tight nut waits to loosen, and any other nut, such as an
// empty place, waits to fly in. Update starts the move once mStateTime passes mDelay.
void BonusLugNut::StartAppear(Fixed delay) {
    mDelay = delay;
    if (delay > Fixed()) {
        mState = mState == NUT_TIGHT ? NUT_DELAYED_LOOSEN : NUT_DELAYED_FLY_IN;
        mStateTime = Fixed();
        return;
    }
    // With no delay, the move starts at once: a tight nut loosens in place, and any other nut
    // flies in.
    if (mState == NUT_TIGHT || mState == NUT_DELAYED_LOOSEN) StartLoosen();
    else StartNormalFlyIn();
    mAppearTime = Fixed();
}

// A broken nut always flies in. It never loosens from its place.
void BonusLugNut::StartBrokenAppear(Fixed delay) {
    mDelay = delay;
    if (delay > Fixed()) {
        mState = NUT_DELAYED_BROKEN_FLY_IN;
        mStateTime = Fixed();
        return;
    }
    StartBrokenFlyIn();
    mAppearTime = Fixed();
}

void BonusLugNut::StartLoosen() {
    mPosition = mHome;
    mOwnAngle = Fixed();
    mStateTime = Fixed();
    mAppearTime = Fixed();
    mState = NUT_LOOSENING;
    placeSprite();
    play(kMissCue);
}

void BonusLugNut::StartNormalFlyIn() {
    mState = NUT_NORMAL_FLY_IN;
    // The speed is the distance over 0.5 s, so the nut reaches home as the fly time ends. For
    // example, flying from x 400 to a home x of 300 gives (300 - 400) / 0.5 = -200 px/s.
    mPosition = Math3D::vec2(Fixed(mMirrored ? kFlyInLeftX : kFlyInRightX), mHome.y);
    mFlySpeed = (mHome.x - mPosition.x) / Fixed::fromRaw(TOTALFLYTIME);
    mStateTime = Fixed();
    mAppearTime = Fixed();
    placeSprite();
    startAnimation(ANIM_STILL);
    play(kFlyInCue);
}

void BonusLugNut::StartBrokenFlyIn() {
    mState = NUT_BROKEN_FLY_IN;
    mPosition = Math3D::vec2(Fixed(mMirrored ? kFlyInLeftX : kFlyInRightX), mHome.y);
    mFlySpeed = (mHome.x - mPosition.x) / Fixed::fromRaw(TOTALFLYTIME);
    mStateTime = Fixed();
    mAppearTime = Fixed();
    placeSprite();
    // The broken nut flies with its hit animation and is drawn unturned.
    startAnimation(ANIM_BROKEN_HIT);
    play(kMissCue);
}

void BonusLugNut::StartNormalAppear() {
    mState = NUT_NORMAL_UP;
    startAnimation(mMirrored ? ANIM_NORMAL_UP_MIRRORED : ANIM_NORMAL_UP);
    mPosition = mHome;
    mOwnAngle = Fixed();
    placeSprite();
    // The spark is shown once the nut is up.
    showSpark();
}

void BonusLugNut::StartBrokenAppearAnimation() {
    mState = NUT_BROKEN_UP;
    startAnimation(mMirrored ? ANIM_BROKEN_UP_MIRRORED : ANIM_BROKEN_UP);
    mPosition = mHome;
    mOwnAngle = Fixed();
    mAppearTime = Fixed();
    placeSprite();
    showSpark();
}

void BonusLugNut::showSpark() {
    SetSparkAnimPos(mMirrored ? SIDE_LEFT : SIDE_RIGHT);
    if (mSpark == nullptr) return;
    mSpark->setState(XGUI::UIControl::STATE_NORMAL);
    mSpark->ActivateAnimation(kSparkAnimation, 1);
}

void BonusLugNut::SetSparkAnimPos(ESideDirection side) {
    if (mSpark == nullptr) return;
    const int* offset = side == SIDE_LEFT ? kSparkLeft : kSparkRight;
    // The spark's top left is the nut position plus the side's offset. A right-side nut at (200,
    // 100) puts it at (170, 70).
    mSpark->SetPos((mPosition.x + Fixed(offset[0])).toInt(), (mPosition.y + Fixed(offset[1])).toInt());
    mSpark->UpdateRects();
}

// An up nut checks the touch only while the wrench allows taps and the jellyfish took no tap this
// frame.
bool BonusLugNut::IsHit() {
    if (mRim->IsHitForbid() || !IsUp()) return false;
    const TouchScreen& touch = InputManager::instance()->getTouchScreen();
    if (!touch.isPointerHit() || mRim->IsJellyFishClicked()) return false;
    const Point2D<int> at = touch.getPointerPosition();
    if (ContainsPoint(Fixed(at.x), Fixed(at.y), false)) return true;
    // Each up nut runs this check, so with two nuts up, one tap outside both plays the miss cue
    // twice.
    play(kMissCue);
    return false;
}

bool BonusLugNut::ContainsPoint(Fixed x, Fixed y, bool spriteBox) const {
    if (spriteBox) {
        AnimBox box{};
        if (!mLoaded || !mSprite->getCurrentCollisionBoxNoAlign(box, KEYFRAME_BOX_0)) return false;
        // The inequalities are strict, so a point on the box edge misses.
        return x > box.x0 && x < box.x1 && y > box.y0 && y < box.y1;
    }
    const Math3D::vec2 at = mRim->GetLugNutPosition(mPlace);
    const Fixed cx = at.x + mPlaceOffset.x;
    const Fixed cy = at.y + mPlaceOffset.y;
    const Fixed halfWidth = Fixed(RANGEWIDTH / 2);
    const Fixed halfHeight = Fixed(RANGEHEIGHT / 2);
    // For a centre at (100, 50), a hit needs x in (70, 130) and y in (30, 70), with both ends
    // excluded.
    return x > cx - halfWidth && x < cx + halfWidth && y > cy - halfHeight && y < cy + halfHeight;
}

void BonusLugNut::StartDrill() {
    mState = NUT_DRILLING;
    mStateTime = Fixed();
    startAnimation(ANIM_STILL);
    mPosition = mHome;
    placeSprite();
    mAppearTime = Fixed();
    // The wrench starts on this nut, the rim counts the hit and pays its coins, and the correct
    // cue plays.
    mRim->StartWrenchDrill(this);
    mRim->AddRoundHitNum();
    play(kRightCue);
}

void BonusLugNut::Update(Fixed dt) {
    // The rim angle is copied each frame so Render turns the nut with the swing.
    mRimAngle = mRim->GetCurAngle();
    if (mLoaded) mSprite->update(dt);
    if (mSpark != nullptr) mSpark->Update(dt);
    // The tap is handled before the state step. A broken nut hands itself to the wrench and waits
    // in NUT_BROKEN_HIT; a normal up nut is drilled.
    if (IsHit()) {
        if (mState == NUT_BROKEN_UP) {
            mRim->HitBrokenOne(this);
            mState = NUT_BROKEN_HIT;
            startAnimation(ANIM_BROKEN_HIT);
        } else {
            StartDrill();
        }
    }
    switch (mState) {
        case NUT_NORMAL_UP:
        // An up nut only counts toward its 3.0 s stay.
        case NUT_BROKEN_UP: mAppearTime += dt; break;
        case NUT_LOOSENING: Loosen(dt); break;
        case NUT_NORMAL_FLY_IN:
        case NUT_BROKEN_FLY_IN: FlyIn(dt); break;
        case NUT_FALLING: FallDown(dt); break;
        case NUT_DRILLING: Drill(dt); break;
        case NUT_DELAYED_LOOSEN:
        case NUT_DELAYED_FLY_IN:
        case NUT_DELAYED_BROKEN_FLY_IN:
            mStateTime += dt;
            // The delay must be strictly exceeded. It is then cleared so a later StartAppear
            // starts from zero.
            if (mStateTime > mDelay) {
                mDelay = Fixed();
                if (mState == NUT_DELAYED_LOOSEN) StartLoosen();
                else if (mState == NUT_DELAYED_FLY_IN) StartNormalFlyIn();
                else StartBrokenFlyIn();
                mAppearTime = Fixed();
            }
            break;
        case NUT_BROKEN_HIT:
            // A hit broken nut waits until the wrench lifts its tap block, then falls.
            if (!mRim->IsHitForbid()) StartFallDown();
            break;
        default: break;
    }
    // Loosening and flying in also add to mAppearTime, and StartNormalAppear does not reset it. So
    // a normal nut stays up about 2.5 s after its 0.5 s entry, while a broken nut restarts the
    // count on landing. StartFallDown ignores tight, drilling and empty nuts.
    if (mAppearTime >= Fixed::fromRaw(TOTALAPPEARTIME)) StartFallDown();
}

void BonusLugNut::Loosen(Fixed dt) {
    mStateTime += dt;
    mAppearTime += dt;
    // The nut spins linearly to 360 degrees over 0.5 s; at 0.25 s it is at 180 degrees.
    mOwnAngle = Fixed(LOOSENANGLE) * mStateTime / Fixed::fromRaw(LOOSENTIME);
    if (mStateTime > Fixed::fromRaw(LOOSENTIME)) {
        mOwnAngle = Fixed();
        StartNormalAppear();
    }
}

void BonusLugNut::FlyIn(Fixed dt) {
    mAppearTime += dt;
    mPosition.x += mFlySpeed * dt;
    mStateTime += dt;
    placeSprite();
    // The nut is not snapped home here; StartNormalAppear and StartBrokenAppearAnimation place it
    // there.
    if (mStateTime > Fixed::fromRaw(TOTALFLYTIME)) {
        mStateTime = Fixed();
        if (mState == NUT_NORMAL_FLY_IN) StartNormalAppear();
        else StartBrokenAppearAnimation();
    }
}

// The fall ends below the screen by half the sprite's height; a frame
// without a picture has no height.
void BonusLugNut::FallDown(Fixed dt) {
    // FALLDOWNSPEED's raw value is 500.0, so the nut drops 500 px per second.
    mPosition.y += Fixed::fromRaw(FALLDOWNSPEED) * dt;
    placeSprite();
    Math3D::aabb2 rect{};
    if (!mLoaded || !mSprite->getCurrentRenderRect(rect)) rect = Math3D::aabb2{};
    const Fixed half = Fixed::fromRaw((rect.max.y - rect.min.y).raw() / 2);
    // The nut empties once its y passes 240 plus half its height. With no picture, that is 240
    // itself.
    if (mPosition.y > Fixed(kScreenHeight) + half) mState = NUT_EMPTY;
}

void BonusLugNut::Drill(Fixed dt) {
    mStateTime += dt;
    // The nut turns -60 degrees over 0.2 s in dt-sized shares, so it may end slightly past that
    // before the reset.
    mOwnAngle += Fixed(TOTALDRILLANGLE) * dt / Fixed::fromRaw(TOTALDRILLTIME);
    if (mStateTime > Fixed::fromRaw(TOTALDRILLTIME)) {
        mState = NUT_TIGHT;
        mOwnAngle = Fixed();
        // The nut becomes tight again, which counts as finished for the sub-round, and the wrench
        // is released.
        mRim->EndWrenchDrill();
    }
}

void BonusLugNut::StartFallDown() {
    // Tight, drilling and empty nuts never fall, so the 3.0 s check can't pull back a tightened
    // nut.
    if (mState == NUT_TIGHT || mState == NUT_DRILLING || mState == NUT_EMPTY) return;
    mState = NUT_FALLING;
    mStateTime = Fixed();
    // The fall starts from the rim's place at the current swing angle, without the per-place
    // nudge.
    mPosition = mRim->GetLugNutPosition(mPlace);
    placeSprite();
    mAppearTime = Fixed();
    if (mSpark != nullptr) mSpark->setState(XGUI::UIControl::STATE_HIDDEN);
}

void BonusLugNut::Render() {
    if (mState == NUT_EMPTY) return;
    glPushMatrix();
    // Falling and normal fly-in nuts are drawn unturned at their own position. A broken fly-in nut
    // is drawn unturned and without a spark. Every other state turns with the rim about its centre
    // and about its own home.
    if (mState != NUT_FALLING && mState != NUT_NORMAL_FLY_IN) {
        if (mState == NUT_BROKEN_FLY_IN) {
            if (mLoaded) mSprite->render(IMAGE_LAYER_0, -1, -1, 0);
            glPopMatrix();
            return;
        }
        if (mRimAngle != Fixed()) rotateAbout(mRimCentre, mRimAngle);
        if (mOwnAngle != Fixed()) rotateAbout(mHome, mOwnAngle);
    }
    if (IsUp() && mSpark != nullptr) {
        // The spark is visible only for this draw and is hidden again right after.
        mSpark->setState(XGUI::UIControl::STATE_NORMAL);
        mSpark->Render();
        mSpark->setState(XGUI::UIControl::STATE_HIDDEN);
    }
    if (mLoaded) mSprite->render(IMAGE_LAYER_0, -1, -1, 0);
    glPopMatrix();
}
