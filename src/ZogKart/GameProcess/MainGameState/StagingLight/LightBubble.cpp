// A light bubble's looks, its tap test and its blinking.
#include "ZogKart/GameProcess/MainGameState/StagingLight/LightBubble.h"

#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/UISparkAnimation.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/WASignalAnimation.h"

namespace {

const Fixed kAnswerBlink = Fixed::fromRaw(6144);  // 1.5 s
const Fixed kWholeBlink = Fixed::fromRaw(11059);  // 2.7 s
const Fixed kBlinkPeriod = Fixed::fromRaw(1024);  // 0.25 s
const unsigned int kWhite = 0xFFFFFFFFu;

// Both helpers skip a missing control, which keeps that part of the bubble inert.
void setPicture(XGUI::UIImage* image, const char* path) {
    if (image != nullptr) image->SetImage(path, nullptr, kWhite);
}

void setState(XGUI::UIControl* control, int state) {
    if (control != nullptr) control->setState(state);
}

// v / 2 rounded down (towards minus infinity).
int floorHalf(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

}  // namespace

LightBubble::LightBubble(XGUI::UIImage* circle, XGUI::UIImage* light, XGUI::UIStatic* letter)
    : mCircleImage(circle), mLightImage(light), mLetterLabel(letter) {
    mWrongSign = new WASignalAnimation;
    // The wrong sign sits at the circle image's centre; without a circle image it is never placed.
    if (mCircleImage != nullptr)
        mWrongSign->SetPosition(mCircleImage->GetPosX() + mCircleImage->GetWidth() / 2,
                                mCircleImage->GetPosY() + mCircleImage->GetHeight() / 2);
    mLightSpark = new UISparkAnimation(mLightImage);
    mCircleSpark = new UISparkAnimation(mCircleImage);
    mLetterSpark = new UISparkAnimation(mLetterLabel);
    // The bubble starts disabled with its letter hidden, though mEnabled begins at 1;
    // StartShowChar or Show enables it again.
    Hide();
}

LightBubble::~LightBubble() {
    delete mWrongSign;
    delete mLightSpark;
    delete mCircleSpark;
    delete mLetterSpark;
}

void LightBubble::setText(char c) {
    if (mLetterLabel != nullptr) mLetterLabel->SetText(std::string(1, c));
}

std::string LightBubble::getText() const { return mLetterLabel != nullptr ? mLetterLabel->GetText() : std::string(); }

void LightBubble::StartShowChar() {
    mEnabled = 1;
    mBubbleState = STATE_ANSWERABLE;
    setState(mLetterLabel, XGUI::UIControl::STATE_NORMAL);
    setPicture(mLightImage, NORMALLIGHTTEXTURE);
}

bool LightBubble::IsClick(const XGUI::UIPoint& p) const {
    // Only an answerable bubble takes a tap, so once OnAnswer has moved its state on, further taps
    // on it miss.
    return mBubbleState == STATE_ANSWERABLE && mCircleImage != nullptr && mCircleImage->ContainsPoint(p);
}

void LightBubble::OnAnswer() {
    // A right answer goes through ShowCA into STATE_RIGHT_SHOWN; a wrong one blinks the wrong sign
    // for 1.5 s at a 0.25 s period. Either way the bubble leaves STATE_ANSWERABLE.
    if (mIsCorrect != 0) {
        ShowCA();
        setPicture(mCircleImage, CORRECTCIRCLETEXTURE);
        return;
    }
    mBubbleState = STATE_ANSWERED_WRONG;
    mWrongSign->StartSpark(kAnswerBlink, kBlinkPeriod);
    setPicture(mCircleImage, WRONGCIRCLETEXTURE);
}

void LightBubble::ShowCA() {
    mBubbleState = STATE_RIGHT_SHOWN;
    setPicture(mLightImage, CORRECTLIGHTTEXTURE);
    mLightSpark->StartSpark(kAnswerBlink, kBlinkPeriod);
    mLetterSpark->StartSpark(kAnswerBlink, kBlinkPeriod);
}

void LightBubble::Show() {
    mEnabled = 1;
    setState(mLetterLabel, XGUI::UIControl::STATE_NORMAL);
}

void LightBubble::Hide() {
    mEnabled = 0;
    mWrongSign->Hide();
    setState(mLetterLabel, XGUI::UIControl::STATE_HIDDEN);
    // Hide leaves the bubble state alone, as Show does, so a shown bubble is valid again only if
    // it was still answerable.
    if (mCircleImage != nullptr) mCircleImage->SetText("");
    if (mLightImage != nullptr) mLightImage->SetText("");
}

void LightBubble::StartSparkTheWholeBubble() { mCircleSpark->StartSpark(kWholeBlink, kBlinkPeriod); }

bool LightBubble::IsWholeSparkJustFinish() const { return mCircleSpark->IsSparkJustFinish(); }

bool LightBubble::IsSparkJustFinish() const {
    // The spark checked is the one OnAnswer starts for this bubble: the light's for the right
    // bubble, the wrong sign's otherwise.
    return mIsCorrect != 0 ? mLightSpark->IsSparkJustFinish() : mWrongSign->IsSparkJustFinish();
}

void LightBubble::Update(Fixed dt) {
    // All four animations advance every frame, whatever the bubble's state.
    mWrongSign->Update(dt);
    mLightSpark->Update(dt);
    mCircleSpark->Update(dt);
    mLetterSpark->Update(dt);
}

void LightBubble::Render() const {
    if (mIsCorrect == 0) mWrongSign->Render();
}

XGUI::UIPoint LightBubble::GetCircleCenterPos() const {
    if (mCircleImage == nullptr) return {};
    const XGUI::UIRect box = mCircleImage->GetRealBox();
    // x rounds a half up and y a half down: a box 10..49 across gives x = floorHalf(60) = 30, and
    // 20..59 down gives y = floorHalf(78) = 39.
    return {floorHalf(box.left + box.right + 1), floorHalf(box.top + box.bottom - 1)};
}
