// The jellyfish display's catch effect: the bubbles rising to the word's
// cloud, the answer's mark and pulsing word, the jellyfish's flight into
// the player's bottle and the bottle's swell.
#include "General/Debug/Assert.h"
#include "RacingEngine/Common/RacingMath.h"
#include "ZogKart/UI/HudObject.h"
#include "ZogKart/UI/Hud_JellyFish.h"

namespace {

constexpr fx32 kBubbleTime = 409;   // 0.1 s between the bubbles
constexpr fx32 kWrongTime = 2458;   // 0.6 s of a wrong answer's pulse
constexpr fx32 kEndingTime = 1638;  // 0.4 s before the effect ends
constexpr float kWordScaleRate = 2.2f;
constexpr float kWordScaleLow = 1.0f;
constexpr float kWordScaleHigh = 1.5f;
constexpr float kModelStartScale = 50.0f;
constexpr float kModelShrink = 45.0f;  // from 50 to 5 over the flight
constexpr float kBottleGrowth = 0.8f;  // scale units a second
constexpr size_t kShortWord = 4;       // letters that fit the little cloud

Vector2Fx pixels(int x, int y) { return {x * 4096, y * 4096}; }

}  // namespace

HudObject* Hud_JellyFish::cloudForWord() const { return mWord.size() <= kShortWord ? mLittleCloud : mBigCloud; }

void Hud_JellyFish::hideCatchPictures() {
    for (HudObject* picture :
         {mCorrectMark, mWrongMark, mLittleCloud, mBigCloud, mBubbles[0], mBubbles[1], mBubbles[2]})
        if (picture != nullptr) picture->mVisible = 0;
}

// Short words put the bubbles at fixed places; longer ones reach for the
// big cloud, the second bubble half way to the third.
void Hud_JellyFish::startJellyFishCatchEffect(const std::string& word, ANSWER_TYPE type, const Vector2Fx&) {
    mCatchState = kIdle;
    mCatchTimer = 0;
    hideCatchPictures();
    mWord = word;
    mAnswerType = type;
    mCatchState = kFirstBubble;
    mCatchTimer = 0;
    HudObject* first = mBubbles[0];
    HudObject* second = mBubbles[1];
    HudObject* third = mBubbles[2];
    if (first == nullptr || second == nullptr || third == nullptr) return;
    first->mX = 142 * 4096;
    first->mY = 80 * 4096;
    first->mZ = 0;
    first->mVisible = 1;
    if (word.size() <= kShortWord) {
        second->mX = 123 * 4096;
        second->mY = 64 * 4096;
        third->mX = 115 * 4096;
        third->mY = 40 * 4096;
        return;
    }
    const Vector2Fx at = pixels(mAnswerPos.x - 44, mAnswerPos.y + 32);
    third->mX = at.x - third->mWidth / 2;
    third->mY = at.y - third->mHeight / 2;
    second->mX = gMulFx32(fxa::add32(first->mX, third->mX), 2048);
    second->mY = gMulFx32(fxa::add32(first->mY, third->mY), 2048);
}

void Hud_JellyFish::startJellyFishAnsweringEffect(int right, const Vector2Fx& from) {
    for (HudObject* picture : {mBubbles[0], mBubbles[1], mBubbles[2], cloudForWord()})
        if (picture != nullptr) picture->mVisible = 1;
    mCatchState = kAnswering;
    mWordScale = 1.0f;
    mWordScaleRate = kWordScaleRate;
    mAnsweredRight = right;
    mCatchTimer = 0;
    if (right == 0) {
        if (mWrongMark != nullptr) mWrongMark->mVisible = 1;
        return;
    }
    if (mCorrectMark != nullptr) mCorrectMark->mVisible = 1;
    startJellyFishFlyEffect(from);
    showRainbow();
}

// The model starts fifty times its size and shrinks to five by the end.
void Hud_JellyFish::startJellyFishFlyEffect(const Vector2Fx& from) {
    const Vector2Fx to = pixels(mCountPos[0].x, mCountPos[0].y);
    mFlight.start(from, to, kFlightSpeed);
    mModelScale = kModelStartScale;
    const float seconds = gFx32ToFloat(gDivFx32(from.distance(to), kFlightSpeed));
    // A flight onto the count itself ends at the next update: nothing to shrink.
    mModelShrinkRate = seconds > 0.0f ? kModelShrink / seconds : 0.0f;
}

void Hud_JellyFish::disableJellyFishCatchEffect() {
    mCatchState = kIdle;
    mCatchTimer = 0;
    hideCatchPictures();
}

void Hud_JellyFish::updateCatchEffect(fx32 dt) {
    switch (mCatchState) {
        case kIdle:
        case kWaiting: return;
        case kFirstBubble:
        case kSecondBubble:
        case kThirdBubble: {
            mCatchTimer += dt;
            if (mCatchTimer <= kBubbleTime) return;
            mCatchTimer = 0;
            HudObject* shown = mCatchState == kThirdBubble ? cloudForWord() : mBubbles[mCatchState];
            ++mCatchState;
            if (shown != nullptr) shown->mVisible = 1;
            return;
        }
        case kAnswering:
        case kEnding: endAnswering(dt); return;
        default: QZK_ASSERT_MSG(false, "false");
    }
}

void Hud_JellyFish::updateWordScale(fx32 dt) {
    mWordScale += gFx32ToFloat(dt) * mWordScaleRate;
    if (mWordScale >= kWordScaleHigh) {
        mWordScale = kWordScaleHigh;
        mWordScaleRate = -kWordScaleRate;
    } else if (mWordScale < kWordScaleLow) {
        mWordScale = kWordScaleLow;
        mWordScaleRate = kWordScaleRate;
    }
}

// A wrong answer pulses 0.6 s, a right one until the flight lands; then
// 0.4 s more, the bottle swelling after a right one, and the bottle back
// to its size.
void Hud_JellyFish::endAnswering(fx32 dt) {
    mCatchTimer += dt;
    updateWordScale(dt);
    if (mCatchState == kAnswering) {
        if (mAnsweredRight == 0) {
            if (mCatchTimer < kWrongTime) return;
            mCatchState = kEnding;
            mCatchTimer = 0;
            return;
        }
        if (!mFlight.isFinished()) return;
        mCatchTimer = 0;
        mCatchState = kEnding;
        recalBottleHudObjectByScale(mBottleScale, 1.0f);
        mBottleScale = 1.0f;
        return;
    }
    if (mAnsweredRight != 0) {
        const float grown = mBottleScale + gFx32ToFloat(dt) * kBottleGrowth;
        recalBottleHudObjectByScale(mBottleScale, grown);
        mBottleScale = grown;
    }
    if (mCatchTimer < kEndingTime) return;
    mCatchState = kIdle;
    mCatchTimer = 0;
    hideCatchPictures();
    if (mAnsweredRight == 0) return;
    recalBottleHudObjectByScale(mBottleScale, 1.0f);
    mBottleScale = 1.0f;
}
