// The track selection page: moves through the display order, the track
// display with its lock and coins, name voices on a rest of 0.8 s, the
// prompt, the choice and the cup condition's popup.
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/TrackSelectScreen.h"

#include <cstdio>
#include <string>

#include "General/Audio/AudioDevice.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/Debug/Trace.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UICue.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/MenuTemplates/BubbleAnimation.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuPageControls.h"
#include "ZogKart/GameObjects/MenuTemplates/TextPlacement.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TrackPreviewScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/MainMenuSceneID.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/RaceChoiceTables.h"
#include "ZogKart/GameProcess/Popup/PopupMsg.h"

using namespace race_choice;

namespace {

const char kScreenInTrackSelectScreen[] = "TrackSelectScreen";
const char kMenuMusic[] = "QLM_MainMenu";
const char kWinTournament[] = "Win tournament to unlock.";
const char kNotAvailable[] = "This track is not available.";
const char kCupCondition[] = "\nWin The %s Cup to\nunlock this track.";
const int kGuiKeyLeftInTrackSelectScreen = 4, kGuiKeyRightInTrackSelectScreen = 8;
const unsigned kNameFontInTrackSelectScreen = 21, kConditionFont = 25, kCoinFontInTrackSelectScreen = 20;
const char kYellowInTrackSelectScreen[] = "FFFF10FF";
const char kNameOutlineInTrackSelectScreen[] = "641A8BFF";
const char kCoinOutlineInTrackSelectScreen[] = "C78107FF";

// Null when no audio device exists. Every caller checks the result before using it.
AudioDevice* audioInTrackSelectScreen() { return AudioDevice::sExists() ? AudioDevice::sInstance() : nullptr; }

unsigned colourInTrackSelectScreen(const char* text) { return XGUI::UIControl::convertColorFromString(text); }

// Reads 0 when no CoinMan record is present.
int coinsInTrackSelectScreen() {
    const CoinMan* bank = getRecord<CoinMan>();
    return bank != nullptr ? bank->current(false) : 0;
}

// Hiding is unconditional. Showing changes only a control that is not visible, so a visible
// control keeps whatever state it already has.
void setVisibleInTrackSelectScreen(XGUI::UIControl* control, bool on) {
    if (control == nullptr) return;
    if (!on) control->setState(XGUI::UI_STATE_HIDDEN);
    else if (!control->isVisible()) control->setState(XGUI::UI_STATE_NORMAL);
}

}  // namespace

namespace XGUI {

// Shared by every track page. 0 means no name sequence has been started, which CanPopupQuery
// relies on.
int TrackSelectScreen::TrackVoiceID = 0;

}  // namespace XGUI

void StopTrackVoice() {
    AudioDevice* device = audioInTrackSelectScreen();
    if (device == nullptr) return;
    device->StopSoundCue(VoiceChooseTrack, Fixed());
    device->stopPlaySequence(XGUI::TrackSelectScreen::TrackVoiceID);
}

namespace XGUI {

TrackSelectScreen::TrackSelectScreen(GameState* owner) : BaseMenu(kPageFile, owner) {}

TrackSelectScreen::~TrackSelectScreen() { delete mBubbles; }

// mEntry indexes the display order, not the track ids. This table turns the entry into the track
// id.
int TrackSelectScreen::GetTrack() const { return TrackDisplayOrder[mEntry]; }

int TrackSelectScreen::unlockFlags(int track) const {
    const UnlockManager* unlocks = getRecord<UnlockManager>();
    return unlocks != nullptr ? unlocks->GetTrackUnlockInfo(track).state : 0;
}

// Only tracks carrying the kLockExpansion bit drop out of navigation. Tracks with other lock bits
// are still offered, shown with the lock.
bool TrackSelectScreen::offered(int entry) const {
    return (unlockFlags(TrackDisplayOrder[entry]) & kLockExpansion) == 0;
}

// A zero mHintSequence means no hint prompt has been started since the page was built.
bool TrackSelectScreen::hintPlaying() const {
    return mHintSequence != 0 && audioInTrackSelectScreen() != nullptr &&
           audioInTrackSelectScreen()->isSequencePlaying(mHintSequence);
}

void TrackSelectScreen::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    delete mBubbles;
    mBubbles = new BubbleAnimation;
    mBubbles->StartAnimation();

    // Every control is looked up by name on each entry and may come back null. Each later use
    // checks its own pointer.
    mMap = dynamic_cast<UIImage*>(FindPageControl(mDialog, "map", kScreenInTrackSelectScreen));
    mTrackName = dynamic_cast<UIStatic*>(FindPageControl(mDialog, "track_name", kScreenInTrackSelectScreen));
    mBtnLeft = FindPageControl(mDialog, "btn_left", kScreenInTrackSelectScreen);
    mBtnRight = FindPageControl(mDialog, "btn_right", kScreenInTrackSelectScreen);
    mShellLock = FindPageControl(mDialog, "shell_lock", kScreenInTrackSelectScreen);
    mUnlockCondition =
        dynamic_cast<UIStatic*>(FindPageControl(mDialog, "unlock_condition", kScreenInTrackSelectScreen));
    mCoinNum = dynamic_cast<UIStatic*>(FindPageControl(mDialog, "coin_num", kScreenInTrackSelectScreen));
    mSmallCoin = FindPageControl(mDialog, "smallCoin", kScreenInTrackSelectScreen);
    if (mTrackName != nullptr) {
        mTrackName->setFontId(kNameFontInTrackSelectScreen);
        mTrackName->setFontColor(colourInTrackSelectScreen(kYellowInTrackSelectScreen));
        mTrackName->setBorderColor(colourInTrackSelectScreen(kNameOutlineInTrackSelectScreen));
    }
    if (mBtnLeft != nullptr) mBtnLeft->shortcutKey() = kGuiKeyLeftInTrackSelectScreen;
    if (mBtnRight != nullptr) mBtnRight->shortcutKey() = kGuiKeyRightInTrackSelectScreen;
    if (mUnlockCondition != nullptr) mUnlockCondition->setFontId(kConditionFont);
    // The coin text is filled before the label's font is set, and the icon is placed only after
    // both the text and the font are in place.
    showCoins();
    if (mCoinNum != nullptr) {
        mCoinNum->setFontId(kCoinFontInTrackSelectScreen);
        mCoinNum->setFontColor(colourInTrackSelectScreen(kYellowInTrackSelectScreen));
        mCoinNum->setBorderColor(colourInTrackSelectScreen(kCoinOutlineInTrackSelectScreen));
    }
    adjustCoinIcon();

    if (audioInTrackSelectScreen() != nullptr) audioInTrackSelectScreen()->playAsSequence(VoiceChooseTrack);
    // Each visit starts at display entry 0. The arrows and track display are then refreshed from
    // it.
    mEntry = 0;
    UpdateButton();
    UpdateTrackImage();
    if (audioInTrackSelectScreen() != nullptr && !audioInTrackSelectScreen()->IsSoundCuePlaying(kMenuMusic))
        audioInTrackSelectScreen()->PlaySoundCue(kMenuMusic);
    // UpdateTrackImage just started the name countdown unless a hint was playing. Clearing it here
    // means the first track's name is not spoken on entry, only the prompt above.
    mNameVoiceDelay = 0;
}

void TrackSelectScreen::showCoins() {
    if (mCoinNum == nullptr) return;
    char text[16];
    // Sixteen bytes hold any int printed with "%i", sign and terminator included.
    std::snprintf(text, sizeof text, "%i", coinsInTrackSelectScreen());
    mCoinNum->SetText(text);
}

void TrackSelectScreen::adjustCoinIcon() { text_placement::PlaceCoinIcon(mSmallCoin, mCoinNum); }

void TrackSelectScreen::UpdateTrackImage() {
    const int track = GetTrack();
    // The picture index is the track id modulo ETRACK_FIRST_BACKWARDS, while the name uses the
    // full id. So ids at or above that value share pictures with lower ids.
    if (mMap != nullptr) mMap->SetImage(TRACKIMAGE[track % ETRACK_FIRST_BACKWARDS], nullptr, 0xFFFFFFFF);
    if (mTrackName != nullptr) mTrackName->SetText(TRACK_NAMES[track]);
    const int flags = unlockFlags(track);
    // Any nonzero lock flag shows the lock and the condition label. Only the kLockCup bit sets the
    // label's text; other flags leave the text it already held.
    setVisibleInTrackSelectScreen(mShellLock, flags != 0);
    setVisibleInTrackSelectScreen(mUnlockCondition, flags != 0);
    if ((flags & kLockCup) != 0 && mUnlockCondition != nullptr) mUnlockCondition->SetText(kWinTournament);
    showCoins();
    // While a hint plays, no name is queued. Otherwise each move stops the current voice and
    // restarts the 0.8 s rest, so scrolling quickly speaks only the track the carousel stops on.
    if (!hintPlaying()) {
        StopTrackVoice();
        mNameVoiceDelay = kNameVoiceDelay;
    }
}

int TrackSelectScreen::GetNextTrackID() const {
    // The search steps over entries with the expansion lock. Example: at entry 14, with entry 15
    // locked and kRaceTrackCount 16, it returns -1 and the right arrow is hidden.
    for (int e = mEntry + 1; e < kRaceTrackCount; ++e)
        if (offered(e)) return e;
    return -1;
}

int TrackSelectScreen::GetPrevTrackID() const {
    for (int e = mEntry - 1; e >= 0; --e)
        if (offered(e)) return e;
    return -1;
}

void TrackSelectScreen::UpdateButton() {
    setVisibleInTrackSelectScreen(mBtnLeft, CanLeft());
    setVisibleInTrackSelectScreen(mBtnRight, CanRight());
}

void TrackSelectScreen::OnRight() {
    const int entry = GetNextTrackID();
    // With nowhere to move, nothing changes and no sound plays.
    if (entry < 0) return;
    mEntry = entry;
    UpdateTrackImage();
    UpdateButton();
    UIPlayCue("ui_move_1");
}

void TrackSelectScreen::OnLeft() {
    const int entry = GetPrevTrackID();
    if (entry < 0) return;
    mEntry = entry;
    UpdateTrackImage();
    UpdateButton();
    UIPlayCue("ui_move_1");
}

bool TrackSelectScreen::Update(Fixed dt) {
    BaseMenu::Update(dt);
    if (mBubbles != nullptr) mBubbles->Update(dt);
    // The countdown runs only while this page is the owner's current scene, so a name is never
    // spoken under another page.
    if (mNameVoiceDelay > 0 && mOwner != nullptr && mOwner->GetCurrentScene() == this) {
        // dt.raw() is compared in the same units as kNameVoiceDelay. Example: at 137 per frame,
        // 3277 leaves 126 after 23 frames, so the name starts on the 24th frame.
        if (dt.raw() < mNameVoiceDelay) {
            mNameVoiceDelay -= dt.raw();
        } else {
            mNameVoiceDelay = 0;
            StopTrackVoice();
            const int track = GetTrack();
            if (track < kRaceTrackCount && audioInTrackSelectScreen() != nullptr) {
                // Ids from ETRACK_FIRST_BACKWARDS up speak the name at the modulo index, followed
                // by ReverseSound and VoiceReverse in one sequence.
                const char* name = VoiceTrackName[track % ETRACK_FIRST_BACKWARDS];
                // The id is kept so StopTrackVoice can stop this sequence and CanPopupQuery can
                // tell it is still playing.
                TrackVoiceID = track >= ETRACK_FIRST_BACKWARDS
                                   ? audioInTrackSelectScreen()->playAsSequence({name, ReverseSound, VoiceReverse})
                                   : audioInTrackSelectScreen()->playAsSequence(name);
            }
        }
    }
    return true;
}

void TrackSelectScreen::Render() {
    if (mDialog == nullptr) return;
    BaseMenu::Render();
    if (mBubbles != nullptr) mBubbles->RenderOnPage(mDialog);
}

void TrackSelectScreen::OnOK(const UIControl*) {
    const int track = GetTrack();
    const UnlockManager* unlocks = getRecord<UnlockManager>();
    const int flags = unlockFlags(track);
    GameState* state = mOwner;
    // Zero flags means the track is open. The preview receives the track before it is pushed, and
    // the first MainGameState found is given the same track.
    if (flags == 0) {
        if (auto* preview = static_cast<TrackPreviewScreen*>(state->GetStaticScene(EMMS_TRACK_PREVIEW)))
            preview->SetTrackId(track);
        state->PushScene(EMMS_TRACK_PREVIEW, RA_NONE, nullptr, nullptr);
        if (MainGameState* game = GameStateSlots::FindFirst<MainGameState>()) game->SetTrack(track);
        UIPlayCue("ui_select");
        return;
    }
    // A lock without the cup bit returns with no popup and no sound.
    if ((flags & kLockCup) == 0) return;
    // A cup number outside 1..5 names no cup (the unlock settings traced it
    // when they loaded): the notice keeps its first line only.
    std::string text = kNotAvailable;
    // Cup numbers start at 1, so cup 2 formats cupNames[1] into the second part of the notice,
    // after kNotAvailable.
    const int cup = unlocks != nullptr ? unlocks->GetTrackUnlockInfo(track).cup : 0;
    if (cup >= 1 && cup <= kCupCount) {
        char line[256];
        std::snprintf(line, sizeof line, kCupCondition, cupNames[cup - 1]);
        text += line;
    }
    auto* popup = new PopupMsg(mOwner);
    popup->Show(text, PopupMsg::PT_OK, RA_UPDATE_RENDER, PopupMsg::MHA_LEFT);
}

void TrackSelectScreen::OnBack() {
    PopMenuScene(mOwner);
    UIPlayCue("ui_cancel");
}

void TrackSelectScreen::SuspendScene() {
    // Clearing the countdown means a name still pending when another page covers this one is never
    // spoken.
    mNameVoiceDelay = 0;
    StopTrackVoice();
}

// UpdateTrackImage refreshes the lock and coins, and restarts the name rest unless a hint is
// playing.
void TrackSelectScreen::ResumeScene() { UpdateTrackImage(); }

void TrackSelectScreen::ExitScene() {
    delete mBubbles;
    mBubbles = nullptr;
    StopTrackVoice();
    // The looked-up controls are cleared so nothing from this visit is used after exit. EnterScene
    // finds them again.
    mMap = nullptr;
    mTrackName = nullptr;
    mBtnLeft = mBtnRight = mShellLock = mSmallCoin = nullptr;
    mUnlockCondition = mCoinNum = nullptr;
    BaseMenu::ExitScene();
}

bool TrackSelectScreen::CanPopupQuery() {
    // CanPopupQuery is false while the last name sequence or the hint prompt is still playing.
    const bool naming = TrackVoiceID != 0 && audioInTrackSelectScreen() != nullptr &&
                        audioInTrackSelectScreen()->isSequencePlaying(TrackVoiceID);
    return !naming && !hintPlaying();
}

bool TrackSelectScreen::InputMsgHandler(const InputMessage& msg) {
    // While the hint plays, every message is swallowed, including those meant for the base
    // handler, and reported as handled.
    if (hintPlaying()) return true;
    if (msg.type == IMT_KEY_DOWN) {
        switch (msg.keys) {
            case BUTTON_B: OnBack(); break;
            case BUTTON_A: OnOK(mDialog != nullptr ? mDialog->GetFocusControl() : nullptr); break;
            case BUTTON_HINT:
                if (audioInTrackSelectScreen() != nullptr)
                    mHintSequence = audioInTrackSelectScreen()->playAsSequence(VoiceChooseTrack);
                break;
            default: break;
        }
    }
    return BaseMenu::InputMsgHandler(msg);
}

void TrackSelectScreen::EventHandler(unsigned int event, UIControl* control, void*) {
    // Only presses count, and none count while the hint prompt plays. A press on "btn_ok" or
    // "track_sel" opens the shown track.
    if (event != kUIEventPressed || control == nullptr || hintPlaying()) return;
    if (control->IsName("btn_ok") || control->IsName("track_sel")) OnOK(control);
    else if (control->IsName("btn_back")) OnBack();
    else if (control->IsName("btn_left")) OnLeft();
    else if (control->IsName("btn_right")) OnRight();
}

}  // namespace XGUI
