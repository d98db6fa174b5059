// The garage round's shared objects: building them over the page, running
// and drawing them, coins and the hint letter.
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/RovaDararObjectsContainer.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstdio>

#include "General/Audio/AudioDevice.h"
#include "General/Base/Singleton.h"
#include "General/Debug/Trace.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UIDialog.h"
#include "General/XGUI/UIImageButton.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Cyo.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/UISparkAnimation.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/Converyor.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/JellyFishShieldMovement.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/TireRim.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/Wrench.h"

namespace {
// These are the font id, fill colour and border colour of the coin label, applied once in
// setUpLabels.
const unsigned kCoinFont = 25;
const unsigned kCoinColour = 0xFF10FFFF;
const unsigned kCoinBorder = 0xFF0781C7;
// This is the animation each decoration control loops from setup onward.
const char kDecorationAnimation[] = "loop2";
const fx32 kHintBlinkPeriod = 819;  // 0.2 s
// This is the number of pixels added to the measured word width before the board is scaled.
const fx32 kBoardMargin = 18;
const fx32 kJellyfishOpacity = 49152;  // 0.75 in 16.16
using Managers = Singleton<CurriculumManager, Tag_Singleton_Manual>;
}  // namespace

// Init builds everything; the hint and try counters are set only afterwards, so they start at
// false and 0 whatever Init did.
RovaDararObjectsContainer::RovaDararObjectsContainer(XGUI::UIDialog* page) : mPage(page) {
    Init();
    mHintAllowed = false;
    mWrongTries = 0;
    mFirstTryCount = 0;
}

// A null page and a missing name both give null with a trace; callers hand that null on to the
// play objects.
XGUI::UIControl* RovaDararObjectsContainer::control(const char* name) const {
    XGUI::UIControl* found = mPage != nullptr ? mPage->GetControl(name) : nullptr;
    if (found == nullptr) TRACE("RovaDararObjectsContainer: the page has no control \"%s\"", name);
    return found;
}

// A missing control gives null with no second trace; only a control of the wrong kind is traced
// here.
template <class T>
static T* as(XGUI::UIControl* control, const char* name) {
    T* typed = dynamic_cast<T*>(control);
    if (control != nullptr && typed == nullptr)
        TRACE("RovaDararObjectsContainer: control \"%s\" is not of the kind the round needs", name);
    return typed;
}

// initCyo must run before isCyoReady is asked. A ready custom curriculum is used as it is, while
// the garage curriculum is reset first. Without a manager, mCurriculum stays null and mCyoMode
// stays false.
void RovaDararObjectsContainer::chooseCurriculum() {
    CurriculumManager* manager = Managers::exists() ? Managers::instance() : nullptr;
    if (manager == nullptr) {
        TRACE("RovaDararObjectsContainer: no curriculum manager; the round has no questions");
        return;
    }
    manager->initCyo();
    mCyoMode = manager->isCyoReady() && manager->GetCyoCurriculum() != nullptr;
    if (mCyoMode) {
        mCurriculum = manager->GetCyoCurriculum();
        return;
    }
    mCurriculum = manager->GetCurriculum(GADGET_GARAGE);
    if (mCurriculum != nullptr) mCurriculum->reset();
}

// The curriculum is chosen first because widenBoard needs mCyoMode and mCurriculum. The conveyor
// is built before the jellyfish, which takes it. The labels come before the spark, which is built
// over the hint letter label.
void RovaDararObjectsContainer::Init() {
    chooseCurriculum();
    mQuestionIndex = 0;
    mTireRim = new TireRim(as<XGUI::UIContainer>(control("LugNutSpaces"), "LugNutSpaces"));
    mTireRim->SetLugNutRadius(kLugNutRadius);
    mTireRim->ReInit();
    mConveyor = new Converyor(as<XGUI::UIContainer>(control("LugNuts"), "LugNuts"), control("belt1"), control("belt2"));
    mJellyFish = new JellyFishShieldMovement();
    mJellyFish->SetConvoryorRef(mConveyor);
    mWrench = new Wrench(control("wrench"));
    setUpLabels();
    if (mCyoMode) widenBoard();
    mHintSpark = new UISparkAnimation(mHintLetterLabel);
}

void RovaDararObjectsContainer::setUpLabels() {
    mCoinLabel = as<XGUI::UIStatic>(control("coinNum"), "coinNum");
    if (mCoinLabel != nullptr) {
        mCoinLabel->setFontId(kCoinFont);
        mCoinLabel->setFontColor(kCoinColour);
        mCoinLabel->setBorderColor(kCoinBorder);
        mCoinLabel->SetText("0");
    }
    mCoinsEarned = 0;
    mFlyNut = as<XGUI::UIImageButton>(control("fly_lugNut"), "fly_lugNut");
    if (mFlyNut != nullptr) mFlyNut->DisableFallDown();
    mQuestionLabel = as<XGUI::UIStatic>(control("HintText"), "HintText");
    mAnswerLabels[0] = as<XGUI::UIStatic>(control("CorrectText"), "CorrectText");
    mAnswerLabels[1] = as<XGUI::UIStatic>(control("CorrectText2"), "CorrectText2");
    // The hint letter is the same control as the first answer label.
    mHintLetterLabel = mAnswerLabels[0];
    const char* names[2] = {"yg", "yg_2"};
    for (int i = 0; i < 2; ++i) {
        mDecorations[i] = control(names[i]);
        if (mDecorations[i] != nullptr) mDecorations[i]->ActivateAnimation(kDecorationAnimation, 1);
    }
}

// A long custom word widens the board behind the question to the wider of
// the word and its blanks, in the question label's font.
void RovaDararObjectsContainer::widenBoard() {
    if (mCurriculum == nullptr) return;
    std::string word;
    mCurriculum->getCAWord(word);
    // A word of 8 letters leaves the board as it is; a word of 9 letters or more widens it.
    if (word.size() <= kBoardWordLength) return;
    auto* board = as<XGUI::UIStatic>(control("rovadarar_garageu_zt"), "rovadarar_garageu_zt");
    if (mQuestionLabel == nullptr || board == nullptr || board->GetWidth() <= 0 || !XFontManager::exists()) return;
    mQuestionLabel->SetText(word);
    const int font = static_cast<int>(mQuestionLabel->getFontId());
    const std::string blanks(word.size(), '_');
    // Blanks are measured as well because the board has to fit whichever of the word and its
    // underscores is wider in this font.
    const int width = std::max(XFontManager::instance()->getStringWidth(font, word.c_str()),
                               XFontManager::instance()->getStringWidth(font, blanks.c_str()));
    // The x scale is (width + 18) / board width in 20.12, and y stays at one; for example, a
    // 182-pixel word on a 100-pixel board gives 200 * 4096 / 100 = 8192, which is twice the width.
    board->setScale(
        Fixed::fromRaw(static_cast<fx32>((static_cast<int64_t>(width) + kBoardMargin) * 4096 / board->GetWidth())),
        Fixed::fromRaw(4096));
    board->UpdateRects();
    if (mFlyNut != nullptr) mFlyNut->setState(XGUI::UI_STATE_HIDDEN);
}

// The fly nut is a page control and is only hidden, not deleted; the custom curriculum is handed
// back to its manager, and mCurriculum is dropped, never deleted.
RovaDararObjectsContainer::~RovaDararObjectsContainer() {
    if (mFlyNut != nullptr) mFlyNut->setState(XGUI::UI_STATE_HIDDEN);
    mFlyNut = nullptr;
    if (mCyoMode && Managers::exists()) Managers::instance()->destroyCyo();
    mCurriculum = nullptr;
    delete mJellyFish;
    delete mTireRim;
    delete mWrench;
    delete mConveyor;
    delete mHintSpark;
}

// The hint spark advances here only in custom-word mode while the letter is shown.
void RovaDararObjectsContainer::Update(Fixed dt) {
    mConveyor->Update(dt);
    mWrench->Update(dt);
    mJellyFish->Update(dt);
    mTireRim->Update(dt);
    mSoundPlayer.update(dt);
    if (mCyoMode && mHintLetterShown) mHintSpark->Update(dt);
}

void RovaDararObjectsContainer::UpdateSoundPlayer(Fixed dt) { mSoundPlayer.update(dt); }

// The current texture filters and blend state are saved, set to nearest filtering and blending for
// the jellyfish, and restored afterwards; in 16.16, 65536 is one, so the jellyfish is drawn with
// full colour and the stored opacity, and the colour is left opaque white afterwards.
void RovaDararObjectsContainer::Render() {
    GLint minFilter = GL_LINEAR;
    GLint magFilter = GL_LINEAR;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    const GLboolean blending = glIsEnabled(GL_BLEND);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glEnable(GL_BLEND);
    glColor4x(65536, 65536, 65536, kJellyfishOpacity);
    mJellyFish->Render();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    if (!blending) glDisable(GL_BLEND);
    glColor4x(65536, 65536, 65536, 65536);
}

// Only a UIStatic tapped nut has text to judge; its text goes to the curriculum with the second
// argument true.
bool RovaDararObjectsContainer::IsClicedCorrect() {
    auto* nut = dynamic_cast<XGUI::UIStatic*>(mTappedNut);
    if (nut == nullptr || mCurriculum == nullptr) return false;
    return mCurriculum->isAnswerCorrect(nut->GetText(), true);
}

// The 16-byte buffer holds any int in decimal. Coins are counted and banked even when the label is
// missing, and the sound plays only when an audio device exists.
void RovaDararObjectsContainer::AddCoin(int n) {
    mCoinsEarned += n;
    if (mCoinLabel != nullptr) {
        char text[16];
        std::snprintf(text, sizeof text, "%i", mCoinsEarned);
        mCoinLabel->SetText(text);
    }
    PlayerProfile* profile = GetGameServices().playerProfile;
    CoinMan* coins = profile != nullptr ? profile->getRecord<CoinMan>() : nullptr;
    if (coins != nullptr) coins->collect(n);
    if (AudioDevice::sExists()) AudioDevice::sInstance()->PlaySoundCue("imp_coin");
}

// Showing starts an endless blink with the stored period; hiding stops it and sets the label to
// its normal state, so the letter ends up visible and steady.
void RovaDararObjectsContainer::showHintLetter(bool show) {
    if (!mCyoMode) return;
    mHintLetterShown = show;
    if (show) {
        mHintSpark->StartSpark(Fixed::fromRaw(UISparkAnimation::kEndless), Fixed::fromRaw(kHintBlinkPeriod));
        return;
    }
    mHintSpark->stop();
    if (mHintLetterLabel != nullptr) mHintLetterLabel->setState(XGUI::UI_STATE_NORMAL);
}

// Unlike Update, this advances the spark whatever the mode and whether or not the letter is shown.
void RovaDararObjectsContainer::scaleHintLetter(Fixed dt) { mHintSpark->Update(dt); }
