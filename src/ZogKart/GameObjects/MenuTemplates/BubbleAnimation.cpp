// The rising bubble: placement, rise, wait and restart, and drawing.
#include "ZogKart/GameObjects/MenuTemplates/BubbleAnimation.h"

#include <cstdint>

#include "General/Debug/Trace.h"
#include "General/Math/Math3DRandom.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "General/XGUI/UIArchive.h"
#include "General/XGUI/UICue.h"
#include "General/XGUI/UIDialog.h"

BubbleAnimation::BubbleAnimation() : mSprite(new AnimatedModel2D) {
    mLoaded = mSprite->load(XGUI::GetUIArchive(), MODELNAME, 1, 0);
    if (!mLoaded) TRACE("BubbleAnimation: sprite \"%s\" not loaded; the bubble is not drawn", MODELNAME);
}

BubbleAnimation::~BubbleAnimation() { delete mSprite; }

Fixed BubbleAnimation::x() const { return mSprite->mPosition.x; }
Fixed BubbleAnimation::y() const { return mSprite->mPosition.y; }

void BubbleAnimation::RandomBubbleOut() {
    // x is a random whole pixel from 50 to 270, turned into raw fixed point.
    mSprite->mPosition.x = Fixed::fromRaw(Math3D::Random_Int(START_X_MIN, START_X_MAX) * 4096);
    mSprite->mPosition.y = Fixed::fromRaw(START_Y);
    if (mLoaded) mSprite->startAnimation(0, 0, 0);
}

void BubbleAnimation::StartAnimation() {
    RandomBubbleOut();
    mWaited = Fixed();
    XGUI::UIPlayCue("amb_bubbles");
}

// y falls as the bubble rises, so the bubble is done once it is above GONE_Y.
bool BubbleAnimation::IsFinish() const { return mSprite->mPosition.y.raw() < GONE_Y; }

void BubbleAnimation::BubbleOut(Fixed dt) {
    // 64-bit so that large steps do not overflow: a 1 s dt times BUBBLESPEED exceeds 32 bits. A dt
    // of raw 68 gives (68 × 1433600 + 2048) >> 12 = 23800, about 5.8 pixels.
    const int64_t step = (static_cast<int64_t>(dt.raw()) * BUBBLESPEED + 2048) >> 12;
    mSprite->mPosition.y = mSprite->mPosition.y - Fixed::fromRaw(static_cast<int32_t>(step));
}

void BubbleAnimation::Update(Fixed dt) {
    // The wait only builds up while the bubble is out of sight, and once it passes 10 s the bubble
    // restarts.
    if (IsFinish()) {
        mWaited = mWaited + dt;
        if (mWaited.raw() > WAIT_TIME) StartAnimation();
    } else {
        BubbleOut(dt);
    }
    if (mLoaded) mSprite->update(dt);
}

void BubbleAnimation::Render() {
    if (mLoaded) mSprite->render(IMAGE_LAYER_0, -1, -1, 0);
}

void BubbleAnimation::RenderOnPage(XGUI::UIDialog* page) {
    if (page == nullptr) return;
    page->BeginRender();
    Render();
    page->EndRender();
}
