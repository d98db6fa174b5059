// The bonus round's wrench: drilling a tapped nut, blocking taps after a
// broken one, drawn turned with the rim and the drilled nut.
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/BonusWrench.h"

#include <GLES/gl.h>

#include "General/Audio/AudioDevice.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "General/XGUI/UIArchive.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/BonusLugNut.h"

namespace {
const char kDrillCue[] = "sfx_wrench";

// Turns the GL matrix by degrees about point rather than about the origin: move there, turn round
// the z axis, move back. Shifting the raw value left by 4 takes Fixed's 12 fraction bits to GL's
// 16.16 fixed point, so 1.0 (raw 4096) becomes 65536.
void rotateAboutInBonusWrench(Math3D::vec2 point, Fixed degrees) {
    glTranslatex(point.x.raw() << 4, point.y.raw() << 4, 0);
    glRotatex(degrees.raw() << 4, 0, 0, 1 << 16);
    glTranslatex(-(point.x.raw() << 4), -(point.y.raw() << 4), 0);
}
}  // namespace

BonusWrench::BonusWrench(BonusTireRim* rim) : mSprite(new AnimatedModel2D), mRim(rim) {
    // mLoaded gates every later sprite call, so without the "Wrench" model the wrench is never
    // drawn, though its states still change.
    mLoaded = mSprite->load(XGUI::GetUIArchive(), MODELNAME, 1, 0);
    if (mLoaded) mSprite->startAnimation(ANIM_NORMAL, 1, 0);
}

BonusWrench::~BonusWrench() { delete mSprite; }

void BonusWrench::placeSprite() {
    mSprite->mPosition.x = mPosition.x;
    mSprite->mPosition.y = mPosition.y;
}

// The animation stays as it is: after a broken nut the wrench keeps that
// one.
void BonusWrench::StartDrill(const BonusLugNut* nut) {
    mState = WRENCH_DRILLING;
    mTarget = nut;
    if (nut != nullptr) mPosition = nut->GetOwnCenter();
    placeSprite();
    if (AudioDevice::sExists()) AudioDevice::sInstance()->PlaySoundCue(kDrillCue);
}

void BonusWrench::HitBrokenOne(BonusLugNut* nut) {
    mState = WRENCH_FORBID;
    mTarget = nut;
    mBlockedTime = Fixed();
    if (nut != nullptr) mPosition = nut->GetOwnCenter();
    placeSprite();
    if (mLoaded) mSprite->startAnimation(ANIM_BROKEN_HIT, 1, 0);
}

// The sprite runs in every state. The block ends on the first update once more than 1.0 s has
// passed since HitBrokenOne: at raw 68 a frame (about 1/60 s), 60 frames give 4080 and the 61st
// gives 4148 > 4096.
void BonusWrench::Update(Fixed dt) {
    if (mLoaded) mSprite->update(dt);
    if (mState != WRENCH_FORBID) return;
    mBlockedTime += dt;
    if (mBlockedTime > Fixed::fromRaw(FORBIDONTIME)) mState = WRENCH_IDLE;
}

void BonusWrench::Render() {
    // Idle draws nothing. Push and pop keep the turns away from later drawing. It turns first with
    // the rim about the tire centre, then, only while drilling, about the nut's own centre, so a
    // blocked wrench swings with the rim but does not spin.
    if (mState == WRENCH_IDLE || !mLoaded) return;
    glPushMatrix();
    if (mTarget != nullptr) {
        if (mTarget->GetAngleToTireCenter() != Fixed())
            rotateAboutInBonusWrench(mTarget->GetTireCenter(), mTarget->GetAngleToTireCenter());
        if (mState == WRENCH_DRILLING && mTarget->GetAngleToOwnCenter() != Fixed())
            rotateAboutInBonusWrench(mTarget->GetOwnCenter(), mTarget->GetAngleToOwnCenter());
    }
    mSprite->render(IMAGE_LAYER_0, -1, -1, 0);
    glPopMatrix();
}

// Draws at the sprite's place with no turning, whatever the state.
void BonusWrench::RenderTexture() {
    if (mLoaded) mSprite->render(IMAGE_LAYER_0, -1, -1, 0);
}
