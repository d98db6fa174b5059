// The lug-nut belt: filling the nuts with answers, the belt step with its
// wrap, the refill for a new question, the blinking and the tap look-up.
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/Converyor.h"

#include <algorithm>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "General/Debug/Trace.h"
#include "General/Math/Math3DRandom.h"
#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UIImageButton.h"
#include "RacingEngine/Common/SR_Random.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/BadWordFilter.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/UISparkAnimation.h"

namespace {

// Belt speed in pixels per second; Turn turns it into whole pixels per frame.
const Fixed CONVERYORSPEED = Fixed(70);
constexpr int LUGNUTDISTANCE = 80;
// The x of slot 0 at the start; each later slot sits one LUGNUTDISTANCE further left, so slot 4
// starts at 280 - 4 * 80 = -40.
constexpr int LUG_NUT_END_POS_X = 280;
// The text rectangle inside each slot's nut button.
const XGUI::UIRect LUGNUTSFONTRECT[Converyor::kSlotCount] = {
    {20, 3, 32, 31}, {11, 0, 35, 33}, {3, 3, 30, 34}, {1, 1, 34, 33}, {11, 0, 35, 33}};
// A belt picture that has run this far is put back.
constexpr int BELT_RESET_OFFSET = 319;
// The level that spells whole words: no word filter, no rim letters.
constexpr int WORD_LEVEL = 4;
constexpr unsigned GREY_IMAGE = 0x00CCC9FF;
constexpr unsigned GREY_TEXT = 0xCCCCCCCC;
constexpr unsigned WHITE = 0xFFFFFFFF;
const char* const BELT_CUE = "conveyorbelt";
const Fixed SPARK_DURATION = Fixed(3);
// 2048 raw is 0.5 s, so a blink lasts 3 s at half-second steps.
const Fixed SPARK_INTERVAL = Fixed::fromRaw(2048);

bool isFiltered(const std::string& text) {
    return BadWordFilter::sInstance()->isBadWord(text, static_cast<int>(text.size()));
}

// Clearing both offsets and reapplying puts the control back at its set position; moveBy only ever
// adds to the X offset.
void resetFrame(XGUI::UIControl* control) {
    control->SetCurFrameOffsetX(0);
    control->SetCurFrameOffsetY(0);
    control->ApplyAnimation();
    control->UpdateRects();
}

void moveBy(XGUI::UIControl* control, int step) {
    control->SetCurFrameOffsetX(control->GetCurFrameOffsetX() + step);
    control->ApplyAnimation();
}

// The position of a Grid child in its Grid's own coordinates.
int localX(const XGUI::UIControl* control) { return control->getBoundingBox().left; }
int localY(const XGUI::UIControl* control) { return control->getBoundingBox().top; }

}  // namespace

// Nothing is looked up or filled until Init.
Converyor::Converyor(XGUI::UIContainer* lugNuts, XGUI::UIControl* belt1, XGUI::UIControl* belt2)
    : mLugNuts(lugNuts), mBelt1(belt1), mBelt2(belt2) {}

// Nuts are made white and tappable again before the pointers are dropped, so no greyed button is
// left on the page; the spark objects are the only ones owned and deleted.
Converyor::~Converyor() {
    mLugNuts = nullptr;
    mBelt1 = nullptr;
    mBelt2 = nullptr;
    for (int k = 0; k < kSlotCount; ++k) {
        if (mNuts[k] != nullptr) enableLugnut(mNuts[k]);
        mNuts[k] = nullptr;
        mShadows[k] = nullptr;
        delete mNutSparks[k];
        delete mShadowSparks[k];
        mNutSparks[k] = nullptr;
        mShadowSparks[k] = nullptr;
    }
}

// Children come in pairs, shadow at 2k and nut at 2k+1. The members are written only once all ten
// are found, so a page missing any one leaves every slot null and the belt unusable.
bool Converyor::lookUpSlots() {
    for (int k = 0; k < kSlotCount; ++k) {
        mNuts[k] = nullptr;
        mShadows[k] = nullptr;
    }
    if (mLugNuts == nullptr) {
        TRACE("Converyor: no \"LugNuts\" container; the belt stays still");
        return false;
    }
    XGUI::UIImageButton* nuts[kSlotCount] = {};
    XGUI::UIControl* shadows[kSlotCount] = {};
    for (int k = 0; k < kSlotCount; ++k) {
        nuts[k] = dynamic_cast<XGUI::UIImageButton*>(mLugNuts->GetControl(2 * k + 1));
        shadows[k] = mLugNuts->GetControl(2 * k);
        if (nuts[k] == nullptr || shadows[k] == nullptr) {
            TRACE("Converyor: \"LugNuts\" lacks the shadow or the nut button of slot %d; the belt stays still", k);
            return false;
        }
    }
    std::copy(nuts, nuts + kSlotCount, mNuts);
    std::copy(shadows, shadows + kSlotCount, mShadows);
    if (mBelt1 == nullptr || mBelt2 == nullptr) TRACE("Converyor: a belt picture is missing; it is not moved");
    return true;
}

void Converyor::Init(Curriculum* curriculum) {
    mCurriculum = curriculum;
    mPaused = false;
    // Both the ten controls and a curriculum are needed; without them the other calls return
    // early.
    mUsable = lookUpSlots() && mCurriculum != nullptr;
    if (mLugNuts != nullptr && mCurriculum == nullptr) TRACE("Converyor: no curriculum; the belt stays still");
    if (!mUsable) return;
    const int correctSlot = static_cast<int>(Random::sGetUInt32(4));
    const std::string correct = checkCALetterForBadWord();
    std::string answers;
    for (int k = 0; k < kSlotCount; ++k) {
        mNuts[k]->DisableFallDown();
        std::string text;
        // The last slot copies slot 0's text, which was set earlier in this loop; this branch
        // comes first, so it wins over the drawn correct slot.
        if (k == kSlotCount - 1) text = mNuts[0]->GetText();
        else if (k == correctSlot) text = correct;
        else text = drawInitWrongAnswer(k);
        answers += text;
        placeSlot(k, text);
    }
    for (int p = 0; p < kSlotCount; ++p) mSlotOrder[p] = p;
    mRefillCount = 4;
    mFlyControl = nullptr;
    // The speed goes back to the default on each Init, undoing any SetTurnSpeed.
    mTurnSpeed = CONVERYORSPEED;
}

// Draws wrong answers for slot k of the first question until one differs
// from the nuts before it and, below the word level, spells no filtered
// word with them.
std::string Converyor::drawInitWrongAnswer(int slot) {
    std::string before;
    for (int k = 0; k < slot; ++k) before += mNuts[k]->GetText();
    std::string text;
    // Only the first 64 draws are tried; the last is kept even if it fails both tests.
    for (int draw = 0; draw < kMaxWrongDraws; ++draw) {
        mCurriculum->getAnswer(text, false);
        bool repeated = false;
        for (int k = 0; k < slot; ++k) repeated = repeated || mNuts[k]->GetText() == text;
        // At the word level only repeats are rejected; below it, the text joined to the nuts
        // before it must not spell a filtered word either way round.
        if (!repeated && (mCurriculum->getLevelId() == WORD_LEVEL || !checkWALetterForBadWord(before + text)))
            return text;
    }
    TRACE("Converyor: no suitable wrong answer for slot %d in %d draws; \"%s\" is used", slot, kMaxWrongDraws,
          text.c_str());
    return text;
}

void Converyor::placeSlot(int slot, const std::string& text) {
    XGUI::UIImageButton* nut = mNuts[slot];
    XGUI::UIControl* shadow = mShadows[slot];
    nut->SetText(text);
    nut->setState(XGUI::UIControl::STATE_NORMAL);
    shadow->setState(XGUI::UIControl::STATE_NORMAL);
    // Slot 2, for example, sits at 280 - 160 = 120.
    const int x = LUG_NUT_END_POS_X - LUGNUTDISTANCE * slot;
    nut->SetPos(x, localY(nut));
    nut->SetFontRenderRect(LUGNUTSFONTRECT[slot]);
    placeShadow(slot, x);
    resetFrame(nut);
    resetFrame(shadow);
    delete mNutSparks[slot];
    delete mShadowSparks[slot];
    // Fresh spark objects are made for this nut and its shadow, freeing any left from an earlier
    // Init.
    mNutSparks[slot] = new UISparkAnimation(nut);
    mShadowSparks[slot] = new UISparkAnimation(shadow);
}

// The shadow sits 3 pixels left of its nut; slot 3's nut picture lies
// differently in its button, so its shadow sits 1 pixel right.
void Converyor::placeShadow(int slot, int nutX) {
    const int dx = slot == 3 ? 1 : -3;
    mShadows[slot]->SetPos(nutX + dx, localY(mShadows[slot]));
}

bool Converyor::checkWALetterForBadWord(const std::string& text) {
    // Reading backwards too catches a word spelt the other way round, so "abc" is also tested as
    // "cba".
    std::string reversed(text.rbegin(), text.rend());
    return isFiltered(text) || isFiltered(reversed);
}

// Fetches the correct answer; below the word level it also tests the rim
// letters it completes (read round the rim from the second when they are
// five) and moves the curriculum on when they spell a filtered word.
std::string Converyor::checkCALetterForBadWord() {
    std::string answer;
    mCurriculum->getAnswer(answer, true);
    if (mCurriculum->getLevelId() == WORD_LEVEL) return answer;
    // With rim letters "abcd" and answer "e" the test string is "abcde", rotated to "bcdea". At
    // any other length it is tested as it stands. When it is filtered the curriculum moves on, yet
    // this answer is still returned and added to mRimLetters.
    std::string rim = mRimLetters + answer;
    if (rim.size() == kSlotCount) std::rotate(rim.begin(), rim.begin() + 1, rim.end());
    if (checkWALetterForBadWord(rim)) mCurriculum->nextAnswer();
    mRimLetters += answer;
    return answer;
}

std::string Converyor::GetCorrectAnswer() {
    std::string answer;
    if (mCurriculum != nullptr) mCurriculum->getAnswer(answer, true);
    return answer;
}

void Converyor::sparkAllLugnut() {
    if (!mUsable) return;
    for (int k = 0; k < kSlotCount; ++k) {
        mNutSparks[k]->StartSpark(SPARK_DURATION, SPARK_INTERVAL);
        mShadowSparks[k]->StartSpark(SPARK_DURATION, SPARK_INTERVAL);
    }
    mTurnState = TURN_SPARKING;
}

void Converyor::StartTurn(int questionIndex) {
    // Only the first question starts the belt here; later it goes back to turning through ReInit
    // or the end of a blink.
    if (questionIndex != 0 || !mUsable) return;
    if (AudioDevice::sExists()) AudioDevice::sInstance()->PlaySoundCue(BELT_CUE);
    for (int k = 0; k < kSlotCount; ++k) {
        mNutSparks[k]->stop();
        mShadowSparks[k]->stop();
        mNuts[k]->setState(XGUI::UIControl::STATE_NORMAL);
        mShadows[k]->setState(XGUI::UIControl::STATE_NORMAL);
    }
    mTurnState = TURN_TURNING;
}

void Converyor::Update(Fixed dt) {
    if (mPaused || !mUsable) return;
    // Values 1 to 3 cover turning and moving out; while sparking the belt stands still and only
    // blinks.
    if (mTurnState >= 1 && mTurnState <= TURN_MOVING_OUT) Turn(dt);
    else if (mTurnState == TURN_SPARKING) updateSparking(dt);
}

void Converyor::updateSparking(Fixed dt) {
    if (!mUsable) return;
    for (int k = 0; k < kSlotCount; ++k) {
        mNutSparks[k]->Update(dt);
        mShadowSparks[k]->Update(dt);
    }
    // The belt starts turning again as soon as any nut's blink ends; its elapsed time is set back
    // to zero.
    for (int k = 0; k < kSlotCount; ++k) {
        if (!mNutSparks[k]->IsSparkJustFinish()) continue;
        mNutSparks[k]->SetElapsedTime(Fixed(0));
        mShadowSparks[k]->SetElapsedTime(Fixed(0));
        mNuts[k]->setState(XGUI::UIControl::STATE_NORMAL);
        mShadows[k]->setState(XGUI::UIControl::STATE_NORMAL);
        mTurnState = TURN_TURNING;
    }
}

void Converyor::Turn(Fixed dt) {
    if (!mUsable) return;
    // Fixed has 12 fraction bits, so dividing the raw product by 4096 keeps whole pixels: 70 px/s
    // over a frame of raw 68 (about 1/60 s) gives raw 4760, a 1-pixel step, and the rest is
    // dropped, not carried to the next frame.
    const int step = (mTurnSpeed * dt).raw() / 4096;
    for (int p = 0; p < kSlotCount; ++p) {
        moveBy(mNuts[mSlotOrder[p]], step);
        moveBy(mShadows[mSlotOrder[p]], step);
    }
    moveBelt(mBelt1, step);
    moveBelt(mBelt2, step);
    // Only the leading nut, at belt position 0, is tested; once it is wholly off screen it is
    // wrapped.
    if (mNuts[mSlotOrder[0]]->IsAllOutOfWindow()) wrap();
}

void Converyor::moveBelt(XGUI::UIControl* belt, int step) {
    if (belt == nullptr) return;
    moveBy(belt, step);
    // A picture whose offset passes 319 goes back to 0, e.g. 318 plus a step of 2 gives 320 and
    // then 0.
    if (belt->GetCurFrameOffsetX() > BELT_RESET_OFFSET) resetFrame(belt);
}

void Converyor::wrap() {
    // The wrapped slot is placed and filled while still at position 0; the rotation afterwards
    // makes it position 4.
    const int slot = mSlotOrder[0];
    ReInitLugNutPos(slot);
    if (mTurnState == TURN_MOVING_OUT) ReInit(slot);
    else SetNextAnswer(slot);
    SortIndex();
}

// Rotating left by one turns {2,3,4,0,1} into {3,4,0,1,2}, so the old leader becomes the leftmost
// nut.
void Converyor::SortIndex() { std::rotate(mSlotOrder, mSlotOrder + 1, mSlotOrder + kSlotCount); }

// The wrapped nut goes one nut distance left of the leftmost nut (belt
// position 4), with its shadow.
void Converyor::ReInitLugNutPos(int slot) {
    const XGUI::UIControl* leftmost = mNuts[mSlotOrder[kSlotCount - 1]];
    // The leftmost nut's frame offset is added because it has moved since it was placed: placed at
    // -40 with offset 75 it stands at 35, so the wrapped nut is set at -45 and its offset cleared.
    const int x = localX(leftmost) + leftmost->GetCurFrameOffsetX() - LUGNUTDISTANCE;
    XGUI::UIImageButton* nut = mNuts[slot];
    nut->SetPos(x, localY(nut));
    resetFrame(nut);
    placeShadow(slot, x);
    resetFrame(mShadows[slot]);
}

void Converyor::SetNextAnswer(int slot) {
    XGUI::UIImageButton* source = mNuts[mSlotOrder[1]];
    XGUI::UIImageButton* nut = mNuts[slot];
    nut->SetText(source->GetText());
    if (source->isEnabled()) enableLugnut(nut);
    else grayOutWrongLugnut(nut);
}

void Converyor::ReInit(int slot) {
    // During a refill the nut refilled when the count equals mAnswerPosition gets the right
    // answer, e.g. mAnswerPosition 2 makes the third refilled nut correct; the others get wrong
    // answers.
    const std::string text = mRefillCount == mAnswerPosition ? checkCALetterForBadWord() : drawRefillWrongAnswer();
    XGUI::UIImageButton* nut = mNuts[slot];
    nut->SetText(text);
    enableLugnut(nut);
    nut->setState(XGUI::UIControl::STATE_NORMAL);
    mShadows[slot]->setState(XGUI::UIControl::STATE_NORMAL);
    ++mRefillCount;
    // After the fourth refill the belt goes back to plain turning, and wrapped nuts then take
    // SetNextAnswer instead.
    if (mRefillCount > 3) mTurnState = TURN_TURNING;
}

// Draws a wrong answer for a refill: the first draw at the word level, else
// one that repeats none of the nuts refilled before it for this question and
// spells no filtered word with them. Those nuts are the ones the belt has
// wrapped since the refill began, the nearest at belt position 4.
std::string Converyor::drawRefillWrongAnswer() {
    std::string text;
    mCurriculum->getAnswer(text, false);
    if (mCurriculum->getLevelId() == WORD_LEVEL) return text;
    std::vector<std::string> refilled;
    std::string before;
    // ReInit runs before SortIndex, so the wrapped slot is still at position 0 and the nuts
    // already refilled sit at the last mRefillCount positions; with a count of 2 they are
    // positions 3 and 4.
    for (int p = kSlotCount - mRefillCount; p < kSlotCount; ++p) {
        refilled.push_back(mNuts[mSlotOrder[p]]->GetText());
        before += refilled.back();
    }
    // Unlike the first fill, the first draw is also tested here, and 64 draws in all are tried.
    for (int draw = 1;; ++draw) {
        const bool repeated = std::find(refilled.begin(), refilled.end(), text) != refilled.end();
        if (!repeated && !checkWALetterForBadWord(before + text)) return text;
        if (draw == kMaxWrongDraws) break;
        mCurriculum->getAnswer(text, false);
    }
    TRACE("Converyor: no suitable wrong answer for the refill in %d draws; \"%s\" is used", kMaxWrongDraws,
          text.c_str());
    return text;
}

XGUI::UIImageButton* Converyor::GetClickedLugNut() {
    if (!mUsable) return nullptr;
    // Greyed nuts are disabled and so skipped; the first match in slot order wins.
    for (XGUI::UIImageButton* nut : mNuts)
        if (nut->IsClicked() && nut->isEnabled()) return nut;
    return nullptr;
}

void Converyor::grayOutWrongLugnut(XGUI::UIImageButton* nut) {
    if (nut == nullptr) return;
    // Disabling keeps taps off; GREY_IMAGE tints the picture and the other three setters colour
    // the text in each button state.
    nut->disable();
    nut->SetNormalColor(GREY_IMAGE);
    nut->setNormalColor(GREY_TEXT);
    nut->setPressedColor(GREY_TEXT);
    nut->setFocusColor(GREY_TEXT);
}

void Converyor::enableLugnut(XGUI::UIImageButton* nut) {
    if (nut == nullptr) return;
    nut->enable();
    nut->SetNormalColor(WHITE);
    nut->setNormalColor(WHITE);
    nut->setPressedColor(WHITE);
    nut->setFocusColor(WHITE);
}

int Converyor::slotOf(const XGUI::UIControl* nut) const {
    // A null or unknown control gives -1.
    for (int k = 0; k < kSlotCount; ++k)
        if (nut != nullptr && mNuts[k] == nut) return k;
    return -1;
}

void Converyor::adjustShadow(XGUI::UIImageButton* nut, bool raised) {
    const int slot = slotOf(nut);
    if (slot < 0) return;
    auto* shadow = dynamic_cast<XGUI::UIStatic*>(mShadows[slot]);
    if (shadow == nullptr) return;
    // 2048 raw is 0.5, so a nut that is not raised gets a half-size shadow; only UIStatic shadows
    // are scaled.
    const Fixed scale = raised ? Fixed(1) : Fixed::fromRaw(2048);
    shadow->setScale(scale, scale);
}

void Converyor::HideFlyControl() {
    if (mFlyControl == nullptr) return;
    mFlyControl->setState(XGUI::UIControl::STATE_HIDDEN);
    const int slot = slotOf(mFlyControl);
    // The shadow is hidden only when the fly control is one of the belt nuts.
    if (slot >= 0) mShadows[slot]->setState(XGUI::UIControl::STATE_HIDDEN);
}

void Converyor::StartMoveOut() {
    // Moves the curriculum to the next question and draws the refill count at which ReInit places
    // the right answer; the count restarts at 0.
    mTurnState = TURN_MOVING_OUT;
    if (mCurriculum != nullptr) {
        mCurriculum->setAnswerComplete(false);
        mCurriculum->nextAnswer();
    }
    mAnswerPosition = static_cast<int>(Random::sGetUInt32(4));
    mRefillCount = 0;
}

void Converyor::PauseTurn() {
    // The belt sound stops at once, and mPaused makes Update do nothing.
    if (AudioDevice::sExists()) AudioDevice::sInstance()->StopSoundCueImmediately(std::string(BELT_CUE));
    mPaused = true;
}

void Converyor::UnPause() {
    mPaused = false;
    if (!AudioDevice::sExists()) return;
    AudioDevice* audio = AudioDevice::sInstance();
    // The cue is started only when it is not already playing, so it never sounds twice.
    if (!audio->IsSoundCuePlaying(BELT_CUE)) audio->PlaySoundCue(BELT_CUE);
}

XGUI::UIControl* Converyor::GetCorrectAnswerVisible() {
    const int slot = correctVisibleSlot();
    return slot < 0 ? nullptr : mNuts[slot];
}

XGUI::UIControl* Converyor::GetCorrectAnswerShadow() {
    const int slot = correctVisibleSlot();
    return slot < 0 ? nullptr : mShadows[slot];
}

int Converyor::correctVisibleSlot() {
    if (!mUsable) return -1;
    // Only nuts wholly on screen count; the first in slot order whose text the curriculum accepts
    // wins.
    for (int k = 0; k < kSlotCount; ++k)
        if (mNuts[k]->IsAllInWindow() && mCurriculum->isAnswerCorrect(mNuts[k]->GetText(), true)) return k;
    return -1;
}

// One of the nuts at belt positions 2 to 4 (the three left of the two
// leading nuts, which are about to leave the screen) that is at least partly
// on screen, shown and not greyed out, drawn with Math3D::Random_Int; null
// when none is.
XGUI::UIControl* Converyor::GenerateShieldControl() {
    if (!mUsable) return nullptr;
    // Belt positions 2 to 4 give at most three candidates, which is the array's size.
    XGUI::UIImageButton* candidates[3] = {};
    int count = 0;
    for (int p = 2; p < kSlotCount; ++p) {
        XGUI::UIImageButton* nut = mNuts[mSlotOrder[p]];
        if (nut->isEnabled() && nut->getState() != XGUI::UIControl::STATE_HIDDEN &&
            nut->getState() != XGUI::UIControl::STATE_DISABLED && !nut->IsAllOutOfWindow())
            candidates[count++] = nut;
    }
    if (count == 0) return nullptr;
    return candidates[Math3D::Random_Int(0, count - 1)];
}

void Converyor::ReInitBeltPos(XGUI::UIControl* control) {
    // Clearing the frame offset puts the control back where it was set.
    if (control != nullptr) resetFrame(control);
}
