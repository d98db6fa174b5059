// The kart selection page: carousel moves, the kart display, name voices on
// a rest of 0.8 s, the prompt, buying with coins and the choice.
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/KartSelectScreen.h"

#include <cstdio>
#include <string>

#include "General/Audio/AudioDevice.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UICue.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"
#include "ZogKart/GameObjects/MenuTemplates/BubbleAnimation.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuPageControls.h"
#include "ZogKart/GameObjects/MenuTemplates/TextPlacement.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/PageVisitRec.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/MainMenuSceneID.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/RaceChoiceTables.h"

using namespace race_choice;

namespace {

// Every FindPageControl lookup on this page passes this name along with the control name.
const char kScreen[] = "KartSelectScreen";
const char kShortPrompt[] = "h_BN_ChooseACharacter_5";
const char kFirstVisitPrompt[] = "h_BN_ChooseChrctrTRcWthUnlckMr_5";
const char MoreGoldRequired[] = "h_BN_CollectMoreCoinsToUnlock_1";
const char DoYouWantToBuyThisKart[] = "h_BN_YouHvEnghCnsTUnlck_1";
const char kDoYouWantToDoThat[] = "h_BN_DoYouWantToDoThatYesOrNo_4";
const int kGuiKeyLeft = 4, kGuiKeyRight = 8;
const unsigned kNameFont = 21, kCoinFont = 20;
const char kYellow[] = "FFFF10FF";
const char kNameOutline[] = "641A8BFF";
const char kCoinOutline[] = "C78107FF";
const char* const kStatControls[4] = {"top_speed", "acceleration", "handling", "strength"};

// Null when no audio device exists, so every caller on this page checks the result before using
// it.
AudioDevice* audio() { return AudioDevice::sExists() ? AudioDevice::sInstance() : nullptr; }

unsigned colour(const char* text) { return XGUI::UIControl::convertColorFromString(text); }

// Reads 0 when there is no coin record, so with no record every kart that has a price shows the
// "collect more coins" popup.
int coins() {
    const CoinMan* bank = getRecord<CoinMan>();
    return bank != nullptr ? bank->current(false) : 0;
}

// Hides the control when it is turned off. When it is turned on, the state is set to normal only
// if the control is hidden, so a visible control keeps its present state. A null control is
// ignored.
void setVisible(XGUI::UIControl* control, bool on) {
    if (control == nullptr) return;
    if (!on) control->setState(XGUI::UI_STATE_HIDDEN);
    else if (!control->isVisible()) control->setState(XGUI::UI_STATE_NORMAL);
}

}  // namespace

// The short prompt is stopped here too, so a kart name never plays over it. Passing -1, or any
// number outside 0 to kDriverCount-1, stops the voices and plays nothing.
void PlayKartNameVoice(int driver) {
    AudioDevice* device = audio();
    if (device == nullptr) return;
    for (const char* voice : KartVoice) device->StopSoundCue(voice, Fixed());
    device->StopSoundCue(kShortPrompt, Fixed());
    if (driver >= 0 && driver < kDriverCount) device->PlaySoundCue(KartVoice[driver]);
}

namespace XGUI {

KartSelectScreen::KartSelectScreen(GameState* owner) : BaseMenu(kPageFile, owner) {}

// mBubbles is owned by the page and is created again on each entry.
KartSelectScreen::~KartSelectScreen() { delete mBubbles; }

// Takes a carousel position, not a driver type, and maps it through KartCarouselOrder. It returns
// 0, meaning no lock bits, when the position is out of range or there is no unlock record.
int KartSelectScreen::unlockFlags(int position) const {
    const UnlockManager* unlocks = getRecord<UnlockManager>();
    if (unlocks == nullptr || position < 0 || position >= kCarouselCount) return 0;
    return unlocks->GetKartUnlockInfo(KartCarouselOrder[position]).state;
}

// Uses the same position mapping as unlockFlags. The price is 0 when the position is out of range
// or there is no unlock record.
int KartSelectScreen::unlockPrice(int position) const {
    const UnlockManager* unlocks = getRecord<UnlockManager>();
    if (unlocks == nullptr || position < 0 || position >= kCarouselCount) return 0;
    return unlocks->GetKartUnlockInfo(KartCarouselOrder[position]).price;
}

// Only the kLockExpansion bit takes a position off the carousel. A kart locked only by price is
// still shown, and choosing it opens the buying popup.
bool KartSelectScreen::offered(int position) const { return (unlockFlags(position) & kLockExpansion) == 0; }

// Only a prompt started as a tracked sequence counts here. A short prompt played with PlaySoundCue
// leaves mPromptSequence untouched, so it does not count.
bool KartSelectScreen::promptPlaying() const {
    return mPromptSequence != 0 && audio() != nullptr && audio()->isSequencePlaying(mPromptSequence);
}

bool KartSelectScreen::popupVoicePlaying() const {
    return mPopupVoiceSequence != 0 && audio() != nullptr && audio()->isSequencePlaying(mPopupVoiceSequence);
}

void KartSelectScreen::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    // Deletes any animation left by an earlier entry before making a new one.
    delete mBubbles;
    mBubbles = new BubbleAnimation;
    mBubbles->StartAnimation();

    // Any of these controls may be missing from the page file, so each later use checks for null.
    mKart = dynamic_cast<UIImage*>(FindPageControl(mDialog, "kart", kScreen));
    mKartName = dynamic_cast<UIStatic*>(FindPageControl(mDialog, "kart_name", kScreen));
    for (int i = 0; i < 4; ++i) mStats[i] = dynamic_cast<UIImage*>(FindPageControl(mDialog, kStatControls[i], kScreen));
    mSmallCoin = FindPageControl(mDialog, "smallCoin", kScreen);
    mLockPrice = dynamic_cast<UIImage*>(FindPageControl(mDialog, "character_lock_200", kScreen));
    mBtnLeft = FindPageControl(mDialog, "btn_left", kScreen);
    mBtnRight = FindPageControl(mDialog, "btn_right", kScreen);
    mShellLock = FindPageControl(mDialog, "shell_lock", kScreen);
    mCoinNum = dynamic_cast<UIStatic*>(FindPageControl(mDialog, "coin_num", kScreen));
    if (mKartName != nullptr) mKartName->setFontId(kNameFont);
    if (mBtnLeft != nullptr) mBtnLeft->shortcutKey() = kGuiKeyLeft;
    if (mBtnRight != nullptr) mBtnRight->shortcutKey() = kGuiKeyRight;

    // Setting both positions to 0 means the UpdateKartImage call below finds no change of
    // position, so it does not start a name voice on entry.
    mCurPosition = 0;
    mLastVoicedPosition = 0;
    mPositionCount = kCarouselCount;

    showCoins();
    adjustCoinIcon();

    UpdateButton();
    UpdateKartImage();
    UpdateInformation();

    // When a visit record exists and visit() reports the first visit, the long prompt is tracked
    // in mPromptSequence, and input is blocked until it ends. Otherwise only the short cue plays,
    // untracked, and input stays open.
    if (mSuppressPrompt == 0) {
        PageVisitRec* visits = getRecord<PageVisitRec>();
        const bool first = visits != nullptr && visits->visit(PageVisitRec::VISIT_KART_SELECTION);
        if (audio() != nullptr) {
            if (first) mPromptSequence = audio()->playAsSequence(kFirstVisitPrompt);
            else audio()->PlaySoundCue(kShortPrompt);
        }
    }
    mNameVoiceDelay = 0;
    // The flag is cleared after one use, so only the next entry after the main menu state sets it
    // is silent.
    mSuppressPrompt = 0;
}

void KartSelectScreen::showCoins() {
    if (mCoinNum == nullptr) return;
    char text[16];
    // 16 bytes hold any int written with %i, sign included.
    std::snprintf(text, sizeof text, "%i", coins());
    mCoinNum->SetText(text);
    mCoinNum->setFontId(kCoinFont);
    mCoinNum->setFontColor(colour(kYellow));
    mCoinNum->setBorderColor(colour(kCoinOutline));
}

// Call this after showCoins, because the icon is placed next to the coin text as it now stands.
void KartSelectScreen::adjustCoinIcon() { text_placement::PlaceCoinIcon(mSmallCoin, mCoinNum); }

void KartSelectScreen::SetValue(UIImage* image, int value) {
    // A value of 3 selects VALUEIMAGE[2]. A value outside 1 to 5 leaves the picture as it was.
    if (image == nullptr || value < 1 || value > 5) return;
    image->SetImage(VALUEIMAGE[value - 1], nullptr, 0xFFFFFFFF);
}

void KartSelectScreen::UpdateInformation() {
    // KARTINFORMATION rows are indexed by carousel position, like the picture tables, not by
    // driver type.
    for (int i = 0; i < 4; ++i) SetValue(mStats[i], KARTINFORMATION[mCurPosition][i]);
}

void KartSelectScreen::UpdateKartImage() {
    if (mKart != nullptr) mKart->SetImage(KARTIMAGE[mCurPosition], nullptr, 0xFFFFFFFF);
    if (mKartName != nullptr) {
        mKartName->SetText(KARTNAMEIMAGE[mCurPosition]);
        mKartName->setFontColor(colour(kYellow));
        mKartName->setBorderColor(colour(kNameOutline));
        mKartName->SetPos(mKartName->GetPosX(), KARTNAMEPOSY[mCurPosition]);
        mKartName->UpdateRects();
    }
    // "hide" runs first so a lock from the kart shown before is cleared. "showLock" then runs only
    // when the new kart has any lock bit set.
    if (mDialog != nullptr) mDialog->ActiveAnimation("hide", false);
    if (unlockFlags(mCurPosition) != 0) {
        if (mShellLock != nullptr) mShellLock->setState(UI_STATE_NORMAL);
        if (mLockPrice != nullptr) {
            char name[96];
            // KARTLOCKIMAGE is a format string that takes the price, so the lock picture name
            // carries the kart's price.
            std::snprintf(name, sizeof name, KARTLOCKIMAGE, unlockPrice(mCurPosition));
            mLockPrice->SetImage(name, nullptr, 0xFFFFFFFF);
        }
        if (mDialog != nullptr) mDialog->ActiveAnimation("showLock", false);
        // The lock cue plays each time the carousel arrives on a locked kart.
        UIPlayCue("ui_clamlock");
    } else if (mShellLock != nullptr) {
        mShellLock->setState(UI_STATE_HIDDEN);
    }
    // Any move stops the name now playing and restarts the countdown. Moving again before it runs
    // out starts it over, so only the kart the carousel rests on is spoken.
    if (mCurPosition != mLastVoicedPosition) {
        PlayKartNameVoice(-1);
        mLastVoicedPosition = mCurPosition;
        mNameVoiceDelay = kNameVoiceDelay;
    }
}

int KartSelectScreen::GetNextDriverType(int* position) const {
    // Scans upward from the current position and skips any position that is not offered. When
    // nothing is found, *position is left untouched.
    for (int p = mCurPosition + 1; p < mPositionCount; ++p) {
        if (!offered(p)) continue;
        if (position != nullptr) *position = p;
        return KartCarouselOrder[p];
    }
    return -1;
}

int KartSelectScreen::GetPrevDriverType(int* position) const {
    // Scans downward in the same way as GetNextDriverType.
    for (int p = mCurPosition - 1; p >= 0; --p) {
        if (!offered(p)) continue;
        if (position != nullptr) *position = p;
        return KartCarouselOrder[p];
    }
    return -1;
}

int KartSelectScreen::GetDriverType() const { return KartCarouselOrder[mCurPosition]; }

void KartSelectScreen::UpdateButton() {
    // An arrow is hidden when no offered kart lies that way, so at either end of the carousel only
    // one arrow shows.
    setVisible(mBtnLeft, GetPrevDriverType(nullptr) >= 0);
    setVisible(mBtnRight, GetNextDriverType(nullptr) >= 0);
}

void KartSelectScreen::OnRight() {
    int position = -1;
    // The position does not change at the end of the carousel, and no cue plays.
    if (GetNextDriverType(&position) < 0) return;
    mCurPosition = position;
    UpdateKartImage();
    UpdateButton();
    UpdateInformation();
    UIPlayCue("ui_transition");
}

void KartSelectScreen::OnLeft() {
    int position = -1;
    // Same steps as OnRight, in the other direction.
    if (GetPrevDriverType(&position) < 0) return;
    mCurPosition = position;
    UpdateKartImage();
    UpdateButton();
    UpdateInformation();
    UIPlayCue("ui_transition");
}

bool KartSelectScreen::Update(Fixed dt) {
    BaseMenu::Update(dt);
    if (mBubbles != nullptr) mBubbles->Update(dt);
    // The countdown runs only while this page is the top scene. SuspendScene also clears it. With
    // a frame of 68 raw units (about 1/60 s), 3277 runs down to 13 after 48 frames, and the name
    // is spoken on the 49th frame.
    if (mNameVoiceDelay > 0 && mOwner != nullptr && mOwner->GetCurrentScene() == this) {
        if (dt.raw() < mNameVoiceDelay) {
            mNameVoiceDelay -= dt.raw();
        } else {
            mNameVoiceDelay = 0;
            PlayKartNameVoice(GetDriverType());
        }
    }
    return true;
}

void KartSelectScreen::Render() {
    // Without a page, neither the menu nor the bubbles are drawn.
    if (mDialog == nullptr) return;
    BaseMenu::Render();
    if (mBubbles != nullptr) mBubbles->RenderOnPage(mDialog);
}

void KartSelectScreen::OnOK(const UIControl*) {
    const int driver = GetDriverType();
    const int flags = unlockFlags(mCurPosition);
    GameState* state = mOwner;
    // Only the kLockPrice bit sends the choice to the buying popup. Any other lock bit still lets
    // the kart be chosen.
    if ((flags & kLockPrice) == 0) {
        // Quick race leads to the track page. Tournament leads to the cup page.
        state->PushScene(mEnterMode == EKSM_TOURNAMENT ? EMMS_TOURNAMENT_CUP : EMMS_TRACK_SELECT, RA_NONE, nullptr,
                         nullptr);
        if (MainGameState* game = GameStateSlots::FindFirst<MainGameState>())
            game->SetKart(CarDriverInfo::DriverType(driver));
        UIPlayCue("ui_select");
        return;
    }
    using Me = KartSelectScreen;
    auto* popup = new PopupMsg(mOwner);
    // This handler lets the popup refuse to close while its voice sequence is still playing.
    popup->mButtonEvent.add(new EventDelegate<Me, PopupMsg::ButtonEventArgs>(this, &Me::OnDecideCanPopupClose));
    // kartNames is indexed by driver type. The price and coin check use the carousel position.
    const std::string name = kartNames[driver];
    // Equal coins and price count as enough. With 200 coins and a price of 200, the yes/no popup
    // opens.
    if (coins() < unlockPrice(mCurPosition)) {
        popup->mShowEvent.add(new EventDelegate<Me, PopupMsgEventArgs>(this, &Me::OnMoreGoldRequired));
        popup->Show("Collect more coins to unlock\n" + name + ".", PopupMsg::PT_OK, RA_UPDATE_RENDER,
                    PopupMsg::MHA_LEFT);
    } else {
        popup->mYesEvent.add(new EventDelegate<Me, PopupMsgEventArgs>(this, &Me::OnIWantThisKart));
        popup->mShowEvent.add(new EventDelegate<Me, PopupMsgEventArgs>(this, &Me::OnQueryDoYouWantToBuyThisKart));
        popup->Show("You have enough coins to unlock\n" + name + ".\nDo you want to do that?", PopupMsg::PT_YES_NO,
                    RA_UPDATE_RENDER, PopupMsg::MHA_LEFT);
    }
}

void KartSelectScreen::OnMoreGoldRequired(PopupMsgEventArgs&) {
    // Storing the sequence here is what keeps the popup open until the voice ends.
    if (audio() != nullptr)
        mPopupVoiceSequence = audio()->playAsSequence({MoreGoldRequired, KartVoice[GetDriverType()]});
}

void KartSelectScreen::OnQueryDoYouWantToBuyThisKart(PopupMsgEventArgs&) {
    if (audio() != nullptr)
        mPopupVoiceSequence =
            audio()->playAsSequence({DoYouWantToBuyThisKart, KartVoice[GetDriverType()], kDoYouWantToDoThat});
}

void KartSelectScreen::OnDecideCanPopupClose(PopupMsg::ButtonEventArgs& args) {
    // Setting cancel keeps the popup open for as long as the popup voice sequence is playing.
    if (popupVoicePlaying()) args.cancel = true;
}

void KartSelectScreen::OnIWantThisKart(PopupMsgEventArgs&) {
    // UpdateKartImage then redraws the lock for the kart's new unlock state. The position has not
    // changed, so no name countdown starts.
    if (UnlockManager* unlocks = getRecord<UnlockManager>()) unlocks->UnlockKart(GetDriverType());
    UpdateKartImage();
    if (mCoinNum != nullptr) {
        char text[16];
        // Only the number is rewritten. The font and colours set by showCoins on entry stay in
        // place.
        std::snprintf(text, sizeof text, "%i", coins());
        mCoinNum->SetText(text);
    }
    if (audio() != nullptr) audio()->playAsSequence({"h_SX_CoinKaChing_6", "ui_unlocking"});
}

void KartSelectScreen::OnBack() {
    // GameExit runs before the scene is popped.
    GameExit();
    PopMenuScene(mOwner);
    UIPlayCue("ui_cancel");
}

// A name still waiting is dropped and is not spoken when the page comes back.
void KartSelectScreen::SuspendScene() { mNameVoiceDelay = 0; }

void KartSelectScreen::ResumeScene() {
    // The sequence is not stored, so this prompt does not block input.
    if (audio() != nullptr) audio()->playAsSequence(kShortPrompt);
}

void KartSelectScreen::ExitScene() {
    delete mBubbles;
    mBubbles = nullptr;
    // Any name voice and the short prompt are stopped as the page closes.
    PlayKartNameVoice(-1);
    // The first visit's prompt is the page's own: it ends with the page.
    if (audio() != nullptr && mPromptSequence != 0) audio()->stopPlaySequence(mPromptSequence);
    mPromptSequence = 0;
    // The control pointers are cleared because they point into the page, which BaseMenu::ExitScene
    // tears down.
    mKart = nullptr;
    mKartName = nullptr;
    for (UIImage*& stat : mStats) stat = nullptr;
    mSmallCoin = mBtnLeft = mBtnRight = mShellLock = nullptr;
    mLockPrice = nullptr;
    mCoinNum = nullptr;
    BaseMenu::ExitScene();
}

bool KartSelectScreen::CanPopupQuery() { return !promptPlaying(); }

bool KartSelectScreen::InputMsgHandler(const InputMessage& msg) {
    // While the tracked prompt plays, every input message is swallowed, and the base menu never
    // sees it.
    if (promptPlaying()) return true;
    if (msg.type == IMT_KEY_DOWN) {
        switch (msg.keys) {
            case BUTTON_B: OnBack(); break;
            case BUTTON_A: OnOK(mDialog != nullptr ? mDialog->GetFocusControl() : nullptr); break;
            case BUTTON_HINT:
                // Unlike the ResumeScene prompt, this one is tracked, so input is blocked until it
                // ends.
                if (audio() != nullptr) mPromptSequence = audio()->playAsSequence(kShortPrompt);
                break;
            default: break;
        }
    }
    // After the page's own keys are handled, the message still goes to the base menu.
    return BaseMenu::InputMsgHandler(msg);
}

void KartSelectScreen::EventHandler(unsigned int event, UIControl* control, void*) {
    // Only presses are handled here, and none while the tracked prompt is playing.
    if (event != kUIEventPressed || control == nullptr || promptPlaying()) return;
    if (control->IsName("btn_ok") || control->IsName("kart_sel")) OnOK(control);
    else if (control->IsName("btn_back")) OnBack();
    else if (control->IsName("btn_left")) OnLeft();
    else if (control->IsName("btn_right")) OnRight();
}

}  // namespace XGUI
